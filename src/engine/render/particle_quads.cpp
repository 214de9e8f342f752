/*
 * Turns an emitter's particles into camera-facing quads, four vertices each. Those with a positive
 * size are first paired with their view depth and sorted, then expanded in that order along the
 * camera's axes, so the vertex order is also the blending order.
 */
#include "engine/render/particle_quads.h"

#include <algorithm>

namespace atelier {
namespace {

struct Ordered {
    // Points into the emitter's own list, so that list must not change while the quads are built.
    const Particle* particle;
    float depth;
};

Vec4 multiply(Color a, Color b) {
    return a.vec() * b.vec();
}

}  // namespace

std::vector<BatchVertex> buildParticleQuads(const ParticleEmitter& emitter, const Mat4& view, Color tint) {
    std::vector<Ordered> order;
    order.reserve(emitter.particles().size());
    for (const Particle& p : emitter.particles())
        if (p.size > 0) order.push_back({&p, (view * Vec4(p.position, 1.0f)).z});
    // Larger z is farther away: depths 2, 5, 3 come out as 5, 3, 2.
    std::stable_sort(order.begin(), order.end(),
                     [](const Ordered& a, const Ordered& b) { return a.depth > b.depth; });

    // The camera's right and up axes in world space: the first two rows of the view rotation.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    std::vector<BatchVertex> out;
    out.reserve(order.size() * 4);
    for (const Ordered& o : order) {
        const Particle& p = *o.particle;
        // Size is the full edge, so a particle of size 2 reaches 1 each way from its position.
        const Vec3 r = right * (p.size * 0.5f);
        const Vec3 u = up * (p.size * 0.5f);
        const Vec4 color = multiply(p.color, tint);
        out.push_back({p.position - r - u, {0, 0}, color});
        out.push_back({p.position + r - u, {1, 0}, color});
        out.push_back({p.position + r + u, {1, 1}, color});
        out.push_back({p.position - r + u, {0, 1}, color});
    }
    return out;
}

}  // namespace atelier
