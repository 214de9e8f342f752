// The dressing code's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;

void registerDressingTypes(TypeRegistry& registry);

}  // namespace atelier
