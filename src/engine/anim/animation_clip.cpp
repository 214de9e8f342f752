/*
 * Translates property names to group-and-component pairs and back through one table, and evaluates
 * a keyed curve at a given time. Both name functions read the same rows, so a name that parses is
 * written back unchanged. Evaluation first clamps outside the keys, then finds the segment around
 * the time by binary search, so it relies on ascending keys.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <array>

namespace atelier {
namespace {

struct GroupName {
    std::string_view prefix;
    PropertyGroup group;
    std::string_view components;  // accepted suffixes after the dot; empty for a plain name
};

constexpr std::array<GroupName, 8> kGroups{{
    {"localPosition", PropertyGroup::LocalPosition, "xyz"},
    {"localScale", PropertyGroup::LocalScale, "xyz"},
    {"localEulerAngles", PropertyGroup::LocalEulerAngles, "xyz"},
    {"localRotation", PropertyGroup::LocalRotation, "xyzw"},
    {"color", PropertyGroup::Color, "rgba"},
    {"active", PropertyGroup::Active, ""},
    {"rendererEnabled", PropertyGroup::RendererEnabled, ""},
    {"colliderEnabled", PropertyGroup::ColliderEnabled, ""},
}};

// Slope of the curve at key `i`, from its neighbours; the ends are flat so that a clip eases
// into its first and last pose.
float tangentAt(const std::vector<AnimationKey>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return 0;
    float span = keys[i + 1].time - keys[i - 1].time;
    if (span <= 0) return 0;
    return (keys[i + 1].value - keys[i - 1].value) / span;
}

float hermite(const std::vector<AnimationKey>& keys, size_t i, float time) {
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * tangentAt(keys, i) + h01 * b.value +
           h11 * span * tangentAt(keys, i + 1);
}

}  // namespace

std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name) {
    for (const GroupName& g : kGroups) {
        if (g.components.empty()) {
            if (name == g.prefix) return AnimatedProperty{g.group, 0};
            continue;
        }
        // The 2 stands for the dot and one component letter, so "color.r" needs 5 + 2 characters.
        if (name.size() != g.prefix.size() + 2 || name.substr(0, g.prefix.size()) != g.prefix) continue;
        if (name[g.prefix.size()] != '.') continue;
        size_t component = g.components.find(name.back());
        // Prefixes are unique in the table, so no later row could accept this name.
        if (component == std::string_view::npos) return std::nullopt;
        return AnimatedProperty{g.group, int(component)};
    }
    return std::nullopt;
}

std::string propertyName(AnimatedProperty property) {
    for (const GroupName& g : kGroups) {
        if (g.group != property.group) continue;
        std::string name(g.prefix);
        if (!g.components.empty()) {
            name += '.';
            name += g.components[size_t(property.component)];
        }
        return name;
    }
    return "?";
}

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& key) { return t < key.time; });
    // The clamps above ensure that a key lies on either side. With keys at 0, 1, 1, 2 and time 1,
    // this picks the second key at 1, so the later duplicate wins.
    size_t i = size_t(after - keys.begin()) - 1;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    if (b.time <= a.time) return b.value;
    switch (interpolation) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Smooth:
            return hermite(keys, i, time);
        case Interpolation::Linear:
            break;
    }
    float s = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * s;
}

}  // namespace atelier
