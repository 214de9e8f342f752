// The doll viewer's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerViewerTypes(TypeRegistry& registry);

}  // namespace atelier
