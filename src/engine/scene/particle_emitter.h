// ParticleEmitter: bursts of billboard particles that fly out and fade. The engine simulates them
// (so tests can count them); backends draw them with the emitter's material.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/renderer.h"

namespace atelier {

struct Particle {
    Vec3 position{0};  // world
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleEmitter final : public ComponentBase<ParticleEmitter, Renderer> {
public:
    // Settings (scene data).
    int burstCount = 30;      // play() emits this many at once
    float lifetime = 1.0f;    // seconds
    float speed = 2.0f;       // world units a second, in random directions within the cone
    float spread = 180.0f;    // cone half angle in degrees around the object's up; 180 = all round
    float startSize = 0.15f;  // world units at birth, going linearly to endSize over the lifetime
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};  // at birth, going linearly to endColor over the lifetime
    Color endColor{1, 1, 1, 0};
    Vec3 gravity{0, -3, 0};    // world units a second per second
    float radius = 0.0f;       // particles start within this distance of the object
    int maxParticles = 500;    // a burst emits no more once this many are alive
    bool playOnAwake = false;  // one burst on creation
    std::uint32_t seed = 1;    // fixed, so that runs repeat

    void emit(int count);
    void play();  // one burst of burstCount
    void stop();  // removes every live particle
    bool isPlaying() const { return !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override;

protected:
    void awake() override;
    bool runsSteps() const override { return true; }
    bool animates() const override { return true; }
    void animate(float deltaTime) override;

private:
    float random01();
    std::vector<Particle> particles_;
    std::uint32_t state_ = 0;
};

}  // namespace atelier
