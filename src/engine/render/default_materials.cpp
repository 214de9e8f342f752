/*
 * Picks one of four shared materials by the renderer's dynamic type, so classes derived from the
 * sprite, text or particle types match as well, and whatever matches none gets the lit one.
 */
#include "engine/render/default_materials.h"

#include "engine/scene/particle_emitter.h"
#include "engine/scene/text_label.h"

namespace atelier {

const Material& defaultMaterial(const Renderer& renderer) {
    // All four are built on the first call.
    static const Material lit("Atelier/Lit", "Default Lit");
    static const Material sprite("Atelier/Sprite", "Default Sprite");
    static const Material text("Atelier/Text", "Default Text");
    static const Material particle("Atelier/Particle", "Default Particle");
    if (dynamic_cast<const SpriteRenderer*>(&renderer)) return sprite;
    if (dynamic_cast<const TextLabel*>(&renderer)) return text;
    if (dynamic_cast<const ParticleEmitter*>(&renderer)) return particle;
    return lit;
}

}  // namespace atelier
