/*
 * Samples a clip's curves at one time and writes the results onto the root object and its
 * descendants. apply first finds each curve's object, then gathers curves of the same object and
 * property into one pending write, and only then changes the scene, with activity last. Object
 * lookup goes by path and falls back on places remembered from earlier lookups. Euler writes also
 * keep the angles last given, so later partial writes can build on them.
 */
#include "engine/anim/clip_pose.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

namespace atelier {

// One property of one object, with up to four components. keyed marks the components that a curve
// supplied; the rest keep the object's present value.
struct PoseWriter::PendingWrite {
    SceneObject* target = nullptr;
    PropertyGroup group = PropertyGroup::LocalPosition;
    std::array<float, 4> values{};
    std::array<bool, 4> keyed{};

    template <class V>
    void over(V& into, int count) const {
        // With only y keyed to 5, a position of (1, 2, 3) becomes (1, 5, 3).
        for (int i = 0; i < count; ++i)
            if (keyed[size_t(i)]) into[i] = values[size_t(i)];
    }
};

namespace {

// Walks the path's names without copying them: this runs for every curve of every playing clip.
SceneObject* resolve(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    // For "a/b" this looks for child a, then for b under it. A name that is not found ends the
    // walk with null, and an empty path gives the root itself.
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// The walk climbs from the object to the root, so indices arrive innermost first and are reversed
// at the end: child 2 of the root's child 0 is collected as 2, 0 and returned as 0, 2.
std::vector<int> siblingsDownTo(const SceneObject& root, const SceneObject& object) {
    std::vector<int> siblings;
    for (const SceneObject* at = &object; at && at != &root; at = at->parent())
        siblings.push_back(at->siblingIndex());
    return {siblings.rbegin(), siblings.rend()};
}

SceneObject* childAt(SceneObject& root, const std::vector<int>& siblings) {
    SceneObject* at = &root;
    // A missing child at any level gives null. An empty list gives the root.
    for (int index : siblings)
        if (!(at = at->child(index))) return nullptr;
    return at;
}

// Labels and sprites carry their own colour, so they are tested before the material. writeColor
// must use the same order, or a clip keying only alpha would take its other components from a
// different place than it writes to.
Color readColor(Renderer& renderer) {
    if (auto* label = dynamic_cast<TextLabel*>(&renderer)) return label->color;
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) return sprite->color;
    Material* material = renderer.material();
    return material ? material->mainColor() : Color{};
}

void writeColor(Renderer& renderer, Color color) {
    if (auto* label = dynamic_cast<TextLabel*>(&renderer)) {
        label->color = color;
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        sprite->color = color;
    } else if (Material* material = renderer.material()) {
        material->setMainColor(color);
    }
}

}  // namespace

void PoseWriter::apply(const AnimationClip& clip, float time, SceneObject& root, WarnOnce& warnings) {
    std::vector<PendingWrite> writes;
    writes.reserve(clip.curves.size());
    // Curves of one path, and the components of one property, mostly come one after the other.
    const std::string* lastPath = nullptr;
    SceneObject* target = nullptr;
    for (const AnimationCurve& curve : clip.curves) {
        // The lookup is repeated only when the path changes. A failed lookup is reused too, so
        // each curve of that path is skipped in turn.
        if (!lastPath || *lastPath != curve.path) target = this->target(root, curve.path);
        lastPath = &curve.path;
        if (!target) {
            warnings.warn(str("animation: clip '", clip.name, "' on '", root.name(), "' names no child '",
                              curve.path, "'"));
            continue;
        }
        auto sameProperty = [&](const PendingWrite& w) {
            return w.target == target && w.group == curve.property.group;
        };
        // Tries the latest write first, then searches them all, so curves of one property still
        // merge when others stand between them. If two curves key the same component, the later
        // one wins.
        auto it = !writes.empty() && sameProperty(writes.back())
                      ? writes.end() - 1
                      : std::find_if(writes.begin(), writes.end(), sameProperty);
        if (it == writes.end())
            it = writes.insert(writes.end(), PendingWrite{target, curve.property.group, {}, {}});
        auto component = size_t(curve.property.component);
        it->values[component] = curve.evaluate(time);
        it->keyed[component] = true;
    }
    for (const PendingWrite& pending : writes)
        if (pending.group != PropertyGroup::Active) write(pending, clip, warnings);
    // setActive may run code that destroys another target in this list, so each one is checked
    // just before its own switch.
    for (const PendingWrite& pending : writes)
        if (pending.group == PropertyGroup::Active && !pending.target->isDestroyed())
            pending.target->setActive(pending.values[0] > 0.5f);
}

// Called for its side effect: target records the place of every path that resolves now, which lets
// a later rename be bridged.
void PoseWriter::remember(const AnimationClip& clip, SceneObject& root) {
    const std::string* lastPath = nullptr;
    for (const AnimationCurve& curve : clip.curves) {
        if (!lastPath || *lastPath != curve.path) target(root, curve.path);
        lastPath = &curve.path;
    }
}

// The path wins whenever it resolves, and refreshes the memory if it now leads to another object.
// Otherwise the remembered sibling indices are followed, and the object there is accepted only if
// it is the same one. Siblings that were reordered after the rename therefore give null.
SceneObject* PoseWriter::target(SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    SceneObject* found = resolve(root, path);
    auto place = places_.find(path);
    if (found) {
        if (place == places_.end())
            places_.emplace(path, Place{found, siblingsDownTo(root, *found)});
        else if (place->second.object != found)
            place->second = {found, siblingsDownTo(root, *found)};
        return found;
    }
    if (place == places_.end()) return nullptr;
    SceneObject* there = childAt(root, place->second.siblings);
    return there == place->second.object ? there : nullptr;
}

void PoseWriter::write(const PendingWrite& pending, const AnimationClip& clip, WarnOnce& warnings) {
    SceneObject& target = *pending.target;
    auto missing = [&](std::string_view what) {
        warnings.warn(str("animation: clip '", clip.name, "' animates the ", what, " of '", target.name(),
                          "', which has none"));
    };
    switch (pending.group) {
        case PropertyGroup::LocalPosition: {
            Vec3 position = target.localPosition();
            pending.over(position, 3);
            target.setLocalPosition(position);
            return;
        }
        case PropertyGroup::LocalScale: {
            Vec3 scale = target.localScale();
            pending.over(scale, 3);
            target.setLocalScale(scale);
            return;
        }
        case PropertyGroup::LocalEulerAngles:
            writeEuler(pending);
            return;
        case PropertyGroup::LocalRotation: {
            Quat q = target.localRotation();
            std::array<float, 4> parts{q.x, q.y, q.z, q.w};
            pending.over(parts, 4);
            // The constructor takes w first, while the parts are kept as x, y, z, w.
            Quat keyed(parts[3], parts[0], parts[1], parts[2]);
            if (glm::dot(keyed, keyed) < 1e-12f) return;  // all four at zero: no rotation to speak of
            // Components are sampled separately, so the result is generally not of unit length and
            // must be normalised before use as a rotation.
            target.setLocalRotation(glm::normalize(keyed));
            return;
        }
        case PropertyGroup::Color: {
            auto* renderer = target.getComponent<Renderer>();
            if (!renderer) return missing("colour");
            Color color = readColor(*renderer);
            std::array<float, 4> rgba{color.r, color.g, color.b, color.a};
            pending.over(rgba, 4);
            writeColor(*renderer, {rgba[0], rgba[1], rgba[2], rgba[3]});
            return;
        }
        case PropertyGroup::RendererEnabled: {
            auto* renderer = target.getComponent<Renderer>();
            if (!renderer) return missing("renderer");
            // Switches are sampled as floats; a value of exactly 0.5 counts as off.
            renderer->setEnabled(pending.values[0] > 0.5f);
            return;
        }
        case PropertyGroup::ColliderEnabled: {
            auto* collider = target.getComponent<BoxCollider>();
            if (!collider) return missing("collider");
            collider->setEnabled(pending.values[0] > 0.5f);
            return;
        }
        case PropertyGroup::Active:
            return;
    }
}

void PoseWriter::writeEuler(const PendingWrite& pending) {
    SceneObject& target = *pending.target;
    auto memo = euler_.find(&target);
    // The remembered angles serve only while the rotation is exactly the one written last. If
    // other code has turned the object, its current angles become the base.
    bool ours = memo != euler_.end() && memo->second.written == target.localRotation();
    Vec3 degrees = ours ? memo->second.degrees : target.localEulerAngles();
    pending.over(degrees, 3);
    target.setLocalRotation(quatFromEuler(degrees));
    // Remembers the rotation as read back from the object, not as computed, since the next call
    // compares against that same reading.
    euler_[&target] = {target.localRotation(), degrees};
}

}  // namespace atelier
