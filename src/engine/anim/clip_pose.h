// PoseWriter: writes a clip, sampled at one time, onto an animated object and the children its
// curves name. The components of one property are gathered before anything is written, so a
// clip that keys only localPosition.y leaves x and z where they are. Activity is written last:
// switching an object on or off runs its components' code, which may change anything.
#pragma once
#include <unordered_map>

#include "engine/anim/animation_clip.h"
#include "engine/anim/once_log.h"
#include "engine/core/math.h"

namespace atelier {

class SceneObject;

class PoseWriter {
public:
    void apply(const AnimationClip& clip, float time, SceneObject& root, WarnOnce& warnings);

private:
    struct PendingWrite;
    void write(const PendingWrite& pending, const AnimationClip& clip, WarnOnce& warnings);
    void writeEuler(const PendingWrite& pending);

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
