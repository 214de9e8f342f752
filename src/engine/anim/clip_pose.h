// PoseWriter: writes a clip, sampled at one time, onto an animated object and the children its
// curves name. The components of one property are gathered before anything is written, so a
// clip that keys only localPosition.y leaves x and z where they are. Activity is written last:
// switching an object on or off runs its components' code, which may change anything.
//
// A curve's object is found by its path every time. An object that was renamed since its path
// last led to it (a button that takes another name while its panel's clip moves it) is still
// found: the writer remembers where each path led when the clip started and at every write, and
// takes the object at that place when it is the same one.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/once_log.h"
#include "engine/core/math.h"

namespace atelier {

class SceneObject;

class PoseWriter {
public:
    void apply(const AnimationClip& clip, float time, SceneObject& root, WarnOnce& warnings);
    // Notes where the clip's paths lead now; the player calls it when a clip starts or is queued.
    void remember(const AnimationClip& clip, SceneObject& root);

private:
    struct PendingWrite;
    void write(const PendingWrite& pending, const AnimationClip& clip, WarnOnce& warnings);
    void writeEuler(const PendingWrite& pending);
    SceneObject* target(SceneObject& root, const std::string& path);

    struct Place {
        const SceneObject* object = nullptr;  // compared only, never followed: it may be gone
        std::vector<int> siblings;            // child indices from the root down to it
    };
    std::unordered_map<std::string, Place> places_;

    // Euler angles read back from a rotation are one of several equal triples (x 100 reads back
    // as x 80, y 180, z 180), so a clip keying only x would jump. While an object still has the
    // rotation this writer gave it, the angles it was given are the base instead.
    struct EulerMemo {
        Quat written;
        Vec3 degrees;
    };
    std::unordered_map<const SceneObject*, EulerMemo> euler_;
};

}  // namespace atelier
