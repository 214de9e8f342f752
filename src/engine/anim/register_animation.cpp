/*
 * Tells the type registry how scene files fill in AnimationPlayer and Animator. A field or child
 * element is first tested for content: one that defines a clip or controller in place is parsed
 * here, and other field values go to the FieldCodec that handles asset references. The field
 * readers and the element readers end in the same two helpers, addInlineClip and
 * setInlineController, so both routes treat an inline definition alike. Problems with inline
 * definitions and listed clips become warnings, and loading goes on.
 */
#include "engine/anim/register_animation.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/text.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

// A loader may hand a <clip> child to the "clip" field or to the element reader; either way a
// child with content is a clip defined in place, and one with only a value names an asset.
bool definesClip(const DataNode& node) {
    // One sign of content is enough: <clip name="hop" length="0.5"/> is a definition, while a
    // <clip> with just a name or value is not.
    return node.name == "clip" && (node.attribute("length") || node.child("curve") || node.child("event"));
}

// A controller must have a state to parse at all, so an element without one is not taken as
// inline.
bool definesController(const DataNode& node) {
    return node.name == "controller" && node.child("state");
}

// A clip that fails to read is reported and left out; the player keeps the clips it has.
void addInlineClip(AnimationPlayer& player, const DataNode& node, LoadContext& context) {
    std::string error;
    auto clip = parseClip(node, &error);
    if (!clip) {
        context.warn(node.source, error);
        return;
    }
    if (clip->name.empty()) {
        context.warn(node.source, "a clip of an animation player needs a name, which is how it is played");
        return;
    }
    // Asked before addClip, so the answer reflects the player as it was. The first inline clip
    // becomes the default only if no clip was set earlier.
    bool becomesDefault = !player.clip;
    player.addClip(clip);
    if (becomesDefault) player.clip = clip;
}

// A later inline controller replaces an earlier one; one that fails to parse leaves the current
// controller in place.
void setInlineController(Animator& animator, const DataNode& node, LoadContext& context) {
    std::string error;
    auto controller = parseAnimatorController(node, context, &error);
    if (!controller) {
        context.warn(node.source, error);
        return;
    }
    animator.controller = controller;
}

// An inline definition counts as handled even when addInlineClip refused it, since the warning has
// already been given.
bool readClipField(AnimationPlayer& player, const DataNode& node, std::string_view value,
                   LoadContext& context) {
    if (!definesClip(node))
        return FieldCodec<std::shared_ptr<AnimationClip>>::read(player.clip, node, value, context);
    addInlineClip(player, node, context);
    return true;
}

bool readControllerField(Animator& animator, const DataNode& node, std::string_view value,
                         LoadContext& context) {
    if (!definesController(node))
        return FieldCodec<std::shared_ptr<AnimatorController>>::read(animator.controller, node, value,
                                                                     context);
    setInlineController(animator, node, context);
    return true;
}

// <clips> lists clip assets by path, <item value="Anim/panel_out"/>, or defines them in place.
void addListedClips(AnimationPlayer& player, const DataNode& list, LoadContext& context) {
    // Each entry stands alone: a bad one is warned about and skipped, and those after it are still
    // added.
    for (const DataNode& item : list.children) {
        if (definesClip(item)) {
            addInlineClip(player, item, context);
            continue;
        }
        // The path may be the value attribute or, failing that, the element's text:
        // <item>Anim/panel_out</item> works too.
        std::string path = item.attributeOr("value", item.text);
        if (item.name != "item" || path.empty()) {
            context.warn(item.source, str("<clips> holds <item value=\"path\"/> or <clip> elements, not <",
                                          item.name, ">"));
            continue;
        }
        if (auto clip = context.clip(path)) {
            player.addClip(std::move(clip));
        } else {
            context.warn(item.source, str("no clip at '", path, "'"));
        }
    }
}

// Returns false for an element it does not recognize, without a warning of its own.
bool readPlayerElement(AnimationPlayer& player, const DataNode& node, LoadContext& context) {
    if (node.name == "clips") {
        addListedClips(player, node, context);
        return true;
    }
    if (!definesClip(node)) return false;
    addInlineClip(player, node, context);
    return true;
}

bool readAnimatorElement(Animator& animator, const DataNode& node, LoadContext& context) {
    if (!definesController(node)) return false;
    setInlineController(animator, node, context);
    return true;
}

}  // namespace

// Wrapping the readers in std::function spells out their signatures, from which field can deduce
// the component type.
void registerAnimationTypes(TypeRegistry& registry) {
    registry.add<AnimationPlayer>("AnimationPlayer")
        .field("clip", std::function(readClipField))
        .field("clips", &AnimationPlayer::clips)
        .field("playAutomatically", &AnimationPlayer::playAutomatically)
        .elements(readPlayerElement);
    registry.add<Animator>("Animator")
        .field("controller", std::function(readControllerField))
        .field("speed", &Animator::speed)
        .elements(readAnimatorElement);
}

}  // namespace atelier
