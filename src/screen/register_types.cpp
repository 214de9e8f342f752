#include "screen/register_types.h"

#include "engine/scene/type_registry.h"
#include "screen/input.h"
#include "screen/sound_manager.h"

namespace atelier {

void registerScreenTypes(TypeRegistry& registry) {
    registry.add<Input>("Input");
    registry.add<SoundManager>("SoundManager");
}

}  // namespace atelier
