// Particle billboards: one quad per live particle of an emitter, in world space, turned to face the
// camera and sorted farthest first so that blended particles compose. Size and colour are the
// particle's own, which the emitter moves over its life.
#pragma once
#include <vector>

#include "engine/render/batch_vertex.h"
#include "engine/scene/particle_emitter.h"

namespace atelier {

// `view` is the camera's world-to-camera matrix; each particle's colour is multiplied by `tint`
// (the material's colour). Particles of size 0 or less are left out.
std::vector<BatchVertex> buildParticleQuads(const ParticleEmitter& emitter, const Mat4& view, Color tint);

}  // namespace atelier
