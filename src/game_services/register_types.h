// The component types of the services every game folder shares (the input wrapper and the sounds),
// under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerGameServiceTypes(TypeRegistry& registry);

}  // namespace atelier
