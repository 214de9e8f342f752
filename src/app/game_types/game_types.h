// Every component type of the game, under the names the scene file uses: the one place that knows
// every game folder. The program and the gameplay tests call this before the scene loads.
#pragma once

namespace atelier {

class TypeRegistry;
void registerGameTypes(TypeRegistry& registry);

}  // namespace atelier
