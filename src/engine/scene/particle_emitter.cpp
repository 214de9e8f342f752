/*
 * Throws out bursts of particles and moves, resizes and recolours them until they expire. play,
 * also called by awake when playOnAwake is set, emits one burst; animate then ages the living
 * particles but adds none. After emission a particle no longer follows the object.
 */
#include "engine/scene/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Zero would stay zero through the shifts, so it marks a generator not yet seeded; changing seed
// after the first draw has no effect. The low 24 bits fit a float exactly, so the result is from 0
// up to, but not including, 1.
float ParticleEmitter::random01() {
    // xorshift32: small, fast, and the same sequence on every machine.
    if (state_ == 0) state_ = seed ? seed : 1;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xFFFFFF) / float(0x1000000);
}

void ParticleEmitter::awake() {
    if (playOnAwake) play();
}

void ParticleEmitter::emit(int count) {
    Vec3 origin = object().position();
    Vec3 up = object().up();
    // A cross product with the y axis almost vanishes when up lies close to it, so the x axis is
    // used there.
    Vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    Vec3 other = glm::cross(up, side);
    // spread is measured from up to the cone's edge: 90 covers a half sphere, with about half the
    // particles within 60 degrees of up, and 180 covers all directions.
    float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    // A full emitter drops the rest of the burst: with 90 of 100 alive, emit(20) adds 10.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around `up`, spread evenly over the cap's area.
        float cosAngle = 1 - random01() * (1 - std::cos(maxAngle));
        float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
        float turn = random01() * 6.2831853f;
        Vec3 direction = up * cosAngle + (side * std::cos(turn) + other * std::sin(turn)) * sinAngle;
        Particle p;
        // Each particle draws five random numbers in a fixed order; another draw in between would
        // change every later particle for the same seed.
        p.position = origin + direction * radius * random01();
        p.velocity = direction * speed * (0.6f + 0.4f * random01());
        // Between 80 and 120 percent of the set lifetime, so a burst does not vanish all at once:
        // 2 seconds becomes 1.6 to 2.4.
        p.lifetime = lifetime * (0.8f + 0.4f * random01());
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleEmitter::play() {
    emit(burstCount);
}

void ParticleEmitter::stop() {
    particles_.clear();
}

void ParticleEmitter::animate(float deltaTime) {
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        // Size and colour are worked out afresh from the emitter's current settings, so changing
        // those also affects living particles. The test avoids dividing by a zero lifetime.
        float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        p.size = startSize + (endSize - startSize) * t;
        p.color = mix(startColor, endColor, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Bounds ParticleEmitter::bounds() const {
    if (particles_.empty()) return {object().position(), Vec3(0)};
    // Starts from the first particle, so that the box does not stretch to a point where there is
    // none.
    Bounds b{particles_.front().position, Vec3(0)};
    for (const Particle& p : particles_)
        b.encapsulate({p.position, Vec3(p.size * 0.5f)});
    return b;
}

}  // namespace atelier
