/*
 * Converts the importer's animations into engine clips, one for each animation and in the same
 * order. A channel is matched by node name to the object path and rest pose recorded while the
 * template was built, so the targets must be filled first. Its keys are turned into seconds and
 * engine axes, then split into one curve for each component. Parts that merely repeat the rest
 * pose get no curves, and a channel without a target is logged and skipped.
 */
#include <assimp/anim.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/assets/model_parts.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier::model_parts {
namespace {

// Files that leave the rate out count in ticks of 25 a second, as the importer documents.
constexpr double fallbackTicksPerSecond = 25.0;
// Largest difference allowed in each single component, not in the length of the whole vector.
constexpr float restTolerance = 1e-5f;

// Ticks are divided as doubles and narrowed to float last; 50 ticks at 25 a second give 2 seconds.
// The rate must not be zero, which convertAnimation sees to.
struct ClipTiming {
    double ticksPerSecond;
    float seconds(double ticks) const { return float(ticks / ticksPerSecond); }
};

template <int N>
struct Sample {
    float time;
    float values[N];
};

template <int N>
void addCurves(AnimationClip& clip, const std::string& path, PropertyGroup group,
               const std::vector<Sample<N>>& samples) {
    // The curves of one group share their key times: three position keys give three curves of
    // three keys each.
    for (int component = 0; component < N; ++component) {
        AnimationCurve curve;
        curve.path = path;
        curve.property = {group, component};
        for (const Sample<N>& sample : samples)
            curve.keys.push_back({sample.time, sample.values[component]});
        clip.curves.push_back(std::move(curve));
    }
}

// The importer fills a channel's missing parts with one key at the node's rest value; such a key
// moves nothing, and leaving it out lets other clips drive that part.
template <int N>
bool onlyRest(const std::vector<Sample<N>>& samples, const float (&rest)[N]) {
    // Two or more keys count as animation even when all of them sit at the rest value.
    if (samples.size() != 1) return false;
    for (int i = 0; i < N; ++i)
        if (std::abs(samples[0].values[i] - rest[i]) > restTolerance) return false;
    return true;
}

std::vector<Sample<3>> positionSamples(const aiNodeAnim& channel, ClipTiming timing) {
    std::vector<Sample<3>> out;
    for (unsigned k = 0; k < channel.mNumPositionKeys; ++k) {
        // Keys go through the same mirroring as the node transforms, so (1, 2, 3) becomes (1, 2,
        // -3) and matches the rest pose it is compared with.
        const Vec3 p = model_axes::point(channel.mPositionKeys[k].mValue);
        out.push_back({timing.seconds(channel.mPositionKeys[k].mTime), {p.x, p.y, p.z}});
    }
    return out;
}

std::vector<Sample<3>> scaleSamples(const aiNodeAnim& channel, ClipTiming timing) {
    std::vector<Sample<3>> out;
    for (unsigned k = 0; k < channel.mNumScalingKeys; ++k) {
        const Vec3 s = model_axes::scale(channel.mScalingKeys[k].mValue);
        out.push_back({timing.seconds(channel.mScalingKeys[k].mTime), {s.x, s.y, s.z}});
    }
    return out;
}

// Quaternions q and -q are one rotation; keys are kept on one side so that interpolating their
// components turns the short way.
std::vector<Sample<4>> rotationSamples(const aiNodeAnim& channel, ClipTiming timing) {
    std::vector<Sample<4>> out;
    Quat previous = glm::identity<Quat>();
    for (unsigned k = 0; k < channel.mNumRotationKeys; ++k) {
        Quat q = model_axes::rotation(channel.mRotationKeys[k].mValue);
        // The comparison is with the previous key as kept, after any flip, so the chosen side
        // carries along the whole channel. After (0, 0, 0, 1), a key of (0, 0, 0, -1) has a dot
        // product of -1 and is stored as (0, 0, 0, 1). The first key keeps its sign.
        if (k > 0 && glm::dot(previous, q) < 0) q = -q;
        previous = q;
        out.push_back({timing.seconds(channel.mRotationKeys[k].mTime), {q.x, q.y, q.z, q.w}});
    }
    return out;
}

template <int N>
float lastTime(const std::vector<Sample<N>>& samples) {
    // Relies on the keys being in time order, since it reads the last one and does not search for
    // the latest.
    return samples.empty() ? 0.0f : samples.back().time;
}

// FBX pivot channels move only the part their name says.
struct ChannelParts {
    bool position = true;
    bool rotation = true;
    bool scale = true;
};

ChannelParts partsOf(std::string_view channelNode) {
    // A name without the pivot marker is an ordinary node, whose channel moves all three parts.
    if (pivotOwner(channelNode).empty()) return {};
    if (endsWith(channelNode, "_Translation")) return {true, false, false};
    if (endsWith(channelNode, "_Rotation")) return {false, true, false};
    if (endsWith(channelNode, "_Scaling")) return {false, false, true};
    // Other pivot channels move nothing: a name ending in "_PreRotation" does not end in
    // "_Rotation", so it lands here.
    return {false, false, false};
}

const NodeTarget* findTarget(const NodeTargets& targets, std::string_view node) {
    // The exact name goes first, because a pivot node that could not be folded has an object of
    // its own. A folded one has none, so "Arm_$AssimpFbx$_Rotation" is looked up again as "Arm".
    if (auto found = targets.find(node); found != targets.end()) return &found->second;
    const std::string owner = pivotOwner(node);
    if (owner.empty()) return nullptr;
    auto found = targets.find(owner);
    return found == targets.end() ? nullptr : &found->second;
}

// Adds the channel's curves; returns the time of its last key.
float addChannel(AnimationClip& clip, const aiNodeAnim& channel, const NodeTarget& target,
                 ClipTiming timing) {
    const ChannelParts parts = partsOf(channel.mNodeName.C_Str());
    const model_axes::LocalTransform& rest = target.rest;
    float end = 0;
    if (parts.position) {
        auto samples = positionSamples(channel, timing);
        if (!onlyRest(samples, {rest.position.x, rest.position.y, rest.position.z}))
            addCurves(clip, target.path, PropertyGroup::LocalPosition, samples);
        // The time counts even when the curves were left out, so a part at rest can still lengthen
        // the clip.
        end = std::max(end, lastTime(samples));
    }
    if (parts.rotation) {
        auto samples = rotationSamples(channel, timing);
        const Quat& r = rest.rotation;
        // The rest rotation comes from a matrix and may have the opposite sign to the key, so both
        // signs are tried.
        if (!onlyRest(samples, {r.x, r.y, r.z, r.w}) && !onlyRest(samples, {-r.x, -r.y, -r.z, -r.w}))
            addCurves(clip, target.path, PropertyGroup::LocalRotation, samples);
        end = std::max(end, lastTime(samples));
    }
    if (parts.scale) {
        auto samples = scaleSamples(channel, timing);
        if (!onlyRest(samples, {rest.scale.x, rest.scale.y, rest.scale.z}))
            addCurves(clip, target.path, PropertyGroup::LocalScale, samples);
        end = std::max(end, lastTime(samples));
    }
    return end;
}

std::shared_ptr<AnimationClip> convertAnimation(const aiAnimation& animation, unsigned index,
                                                const NodeTargets& targets,
                                                const std::filesystem::path& modelFile) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = animation.mName.length > 0 ? animation.mName.C_Str() : str("Animation", index);
    const ClipTiming timing{animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond
                                                          : fallbackTicksPerSecond};
    // The stated duration is a lower bound: with 50 ticks stated at 25 a second and a last key at
    // tick 75, the clip lasts 3 seconds, not 2.
    float end = timing.seconds(animation.mDuration);
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        const NodeTarget* target = findTarget(targets, channel.mNodeName.C_Str());
        if (!target) {
            log::warn(str("assets: ", modelFile.string(), ": animation '", clip->name, "' moves node '",
                          channel.mNodeName.C_Str(), "', which the model lacks; left out"));
            continue;
        }
        end = std::max(end, addChannel(*clip, channel, *target, timing));
    }
    clip->length = end;
    return clip;
}

}  // namespace

std::vector<std::shared_ptr<AnimationClip>> convertAnimations(const aiScene& scene,
                                                              const NodeTargets& targets,
                                                              const std::filesystem::path& modelFile) {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // A clip that lost all its channels is still returned, so positions match the file; the
    // template builder makes the first clip the player's current one.
    for (unsigned i = 0; i < scene.mNumAnimations; ++i)
        clips.push_back(convertAnimation(*scene.mAnimations[i], i, targets, modelFile));
    return clips;
}

}  // namespace atelier::model_parts
