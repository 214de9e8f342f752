// The screen control's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerScreenTypes(TypeRegistry& registry);

}  // namespace atelier
