#include "tools/modelgen/idle_clip.h"

#include <cmath>

namespace atelier::modelgen {

namespace {

constexpr int kKeys = 40;  // a key every 0.1 s: smooth enough for the slow curves

struct Pose {
    vec3 translation;
    glm::quat rotation;
    vec3 scale;
};

Pose poseAt(float seconds) {
    const float phase = 2.0f * float(M_PI) * std::fmod(seconds, kIdleSeconds) / kIdleSeconds;
    // The weight shifts from foot to foot once a cycle; the breath comes twice a cycle.
    const float sway = glm::radians(0.9f) * std::sin(phase);
    const float turn = glm::radians(1.5f) * std::sin(phase + 0.6f);
    const float breath = 0.5f - 0.5f * std::cos(2.0f * phase);
    const glm::quat rotation = glm::angleAxis(turn, vec3(0, 1, 0)) * glm::angleAxis(sway, vec3(0, 0, 1));
    return {vec3(0.004f * std::sin(phase), 0, 0), glm::normalize(rotation),
            vec3(1, 1.0f + 0.004f * breath, 1)};
}

}  // namespace

NodeClip idleClip(std::vector<int> nodes) {
    NodeClip clip;
    clip.name = std::string(kIdleClip);
    for (int k = 0; k <= kKeys; ++k) {
        const float t = kIdleSeconds * float(k) / float(kKeys);
        const Pose pose = poseAt(k == kKeys ? 0.0f : t);
        clip.times.push_back(t);
        clip.translations.push_back(pose.translation);
        clip.rotations.push_back(pose.rotation);
        clip.scales.push_back(pose.scale);
    }
    clip.nodes = std::move(nodes);
    return clip;
}

}  // namespace atelier::modelgen
