/*
 * Registers the input and sound components by name; a type's string must match what scenes ask
 * for.
 */
#include "game_services/register_types.h"

#include "engine/scene/type_registry.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"

namespace atelier {

void registerGameServiceTypes(TypeRegistry& registry) {
    registry.add<Input>("Input");
    registry.add<SoundManager>("SoundManager");
}

}  // namespace atelier
