/*
 * Starts the particle burst if the object and its emitter exist, and asks for the coins sound
 * whether or not they do.
 */
#include "game_services/credit_feedback.h"

#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/sound_manager.h"

namespace atelier {

void playCreditFeedback(Scene& scene) {
    if (SceneObject* plusici = scene.find("Plusici"))
        if (auto* particles = plusici->getComponent<ParticleEmitter>()) particles->play();
    SoundManager::PlayPoeni();
}

}  // namespace atelier
