/*
 * Delegates to each service's own reset, which clears its static fields.
 */
#include "game_services/statics.h"

#include "game_services/input.h"
#include "game_services/sound_manager.h"

namespace atelier {

void resetGameServiceStatics() {
    Input::reset();
    SoundManager::reset();
}

}  // namespace atelier
