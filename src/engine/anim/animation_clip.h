// AnimationClip: keyed curves that move, turn, scale, show, hide and tint an animated object and
// the children it names, over the clip's length, plus events that call methods by name when a
// playhead passes their time. Clips are shared data: players and animators keep their own
// playheads, so one clip may drive many objects at once.
//
// A curve's path is a chain of direct-child names below the animated object ("" is the object
// itself, "a/b" is child a's child b), inactive children included. Properties a curve may write:
//   localPosition.x|y|z  localScale.x|y|z  localEulerAngles.x|y|z
//   localRotation.x|y|z|w   quaternion components, normalized once all four are written
//   active                  value > 0.5 makes the path's object active
//   color.r|g|b|a           the target's own material "_Color"; a sprite's or text label's colour
//   rendererEnabled  colliderEnabled   value > 0.5 enables the target's renderer / box collider
// Components of one property that no curve keys keep the value the object has.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/data_node.h"
#include "engine/scene/method_arg.h"

namespace atelier {

// Once: stops and rewinds at either end. Loop: starts over. PingPong: turns round at each end.
// ClampForever: holds the end pose and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// Linear: straight between keys. Step: the earlier key's value until the next key.
// Smooth: cubic Hermite with tangents from the neighbouring keys, flat at the first and last key.
enum class Interpolation { Linear, Step, Smooth };

enum class PropertyGroup {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    LocalRotation,
    Color,
    Active,
    RendererEnabled,
    ColliderEnabled
};

struct AnimatedProperty {
    PropertyGroup group = PropertyGroup::LocalPosition;
    int component = 0;  // x y z w, or r g b a; 0 for the single-valued groups
    bool operator==(const AnimatedProperty&) const = default;
};

// "localPosition.y" and the other names listed above; none for anything else.
std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name);
std::string propertyName(AnimatedProperty property);

struct AnimationKey {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationKey> keys;  // in ascending time

    // Before the first key its value, after the last key its value; 0 without keys.
    float evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // a method of the animated object's components
    MethodArg argument;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

// Reads <clip name="..." length="0.5" wrap="once|loop|pingpong|clampforever"> with
// <curve path="" property="localPosition.y" interpolation="linear|step|smooth"> holding
// <key t="0" v="0"/> children, and <event t="0.5" function="OpenEvent" arg="..."
// argType="string|int|float"/>. Without a length the clip lasts until its last key or event.
// Without a name it is named after the last part of its "path" attribute; a clip file's reader
// names a clip that has neither after the file.
// None, with the element's source and the reason in `error`, on an unknown element, property,
// interpolation or wrap mode, a curve without keys, an event without a function or outside the
// clip's length, or a number that does not parse.
std::shared_ptr<AnimationClip> parseClip(const DataNode& node, std::string* error);

}  // namespace atelier
