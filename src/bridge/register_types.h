// The native bridge's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerBridgeTypes(TypeRegistry& registry);

}  // namespace atelier
