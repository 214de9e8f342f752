// The rewards' component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerRewardsTypes(TypeRegistry& registry);

}  // namespace atelier
