/*
 * Works out from the scene's colliders and cameras which objects the focus can land on and in what
 * order, and picks the neighbour that lies in a given direction. findFocusTargets puts each
 * collider through the screen tests, then the ray casts, drops what a modal camera covers, then
 * the backdrops, and sorts the rest into columns. Nothing is kept between calls. The results hold
 * plain pointers to objects and cameras, so a list is good only while those still exist.
 */
#include "screen/focus_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr float kSmallestSide = 6;  // pixels: a collider shrunk to nothing is a hidden panel

bool active(const Camera* camera) {
    return camera->enabled() && camera->object().activeInHierarchy();
}

// The camera that draws `layer`: the active one with the highest depth, as for a scripted tap.
Camera* cameraOfLayer(const std::vector<Camera*>& cameras, int layer) {
    // The comparison is strict, so of two cameras at the same depth the earlier in the list wins.
    // Null means that no active camera draws the layer.
    Camera* best = nullptr;
    for (Camera* camera : cameras)
        if (camera->drawsLayer(layer) && (!best || camera->depth > best->depth)) best = camera;
    return best;
}

bool drawsSomething(const SceneObject& object) {
    for (Renderer* renderer : object.getComponentsInChildren<Renderer>())
        if (renderer->enabled()) return true;
    return false;
}

// Projects the eight corners of the collider's bounds and keeps the smallest upright rectangle
// around them. min and max are written even when the answer is false, which it is when either side
// is under kSmallestSide: 40 by 5 pixels fails.
bool outline(const Camera& camera, const BoxCollider& collider, Vec2& min, Vec2& max) {
    const Bounds box = collider.bounds();
    // The rectangle starts inside out, so the first corner sets both of its ends.
    min = Vec2(INFINITY);
    max = Vec2(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the sign along x, y and z: corner 5 (binary
        // 101) gives (1, -1, 1).
        const Vec3 offset((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vec2 p(camera.worldToScreenPoint(box.center + offset * box.extents));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return max.x - min.x >= kSmallestSide && max.y - min.y >= kSmallestSide;
}

// The overscan widens the view only at the top and bottom. With a view from y 0 to 600 and an
// overscan of 100, a centre at y 680 passes and one at 720 does not.
bool inView(const Camera& camera, Vec2 centre, float overscanY) {
    const Vec4 rect = camera.pixelRect();
    return centre.x >= rect.x && centre.x <= rect.x + rect.z && centre.y >= rect.y - overscanY &&
           centre.y <= rect.y + rect.w + overscanY;
}

// A tap at the centre names the object: nothing of its own camera, nor of a camera drawn after
// it, is hit there first.
bool tapReaches(const Scene& scene, const std::vector<Camera*>& cameras, const FocusTarget& target) {
    const Vec3 point(target.centre, 0);
    auto own = raycast(scene, target.camera->screenPointToRay(point), INFINITY, target.camera->cullingMask);
    if (!own || own->object != target.object) return false;
    for (Camera* camera : cameras) {
        // Only a camera of strictly greater depth can block the tap; one at equal depth is passed
        // over.
        if (camera == target.camera || camera->depth <= target.camera->depth) continue;
        // Whatever this camera's mask lets the ray hit blocks the tap, even if it is no target
        // itself.
        if (raycast(scene, camera->screenPointToRay(point), INFINITY, camera->cullingMask)) return false;
    }
    return true;
}

bool contains(const FocusTarget& outer, Vec2 point) {
    return point.x >= outer.min.x && point.x <= outer.max.x && point.y >= outer.min.y &&
           point.y <= outer.max.y;
}

float area(const FocusTarget& t) {
    return (t.max.x - t.min.x) * (t.max.y - t.min.y);
}

// The area must be strictly smaller, so two equal outlines on one centre do not remove each other.
// A 300 by 300 panel with the centre of a 50 by 50 button inside it is a backdrop; the button is
// not, even if the panel's centre falls within it.
bool isBackdrop(const FocusTarget& t, const std::vector<FocusTarget>& all) {
    return std::any_of(all.begin(), all.end(), [&t](const FocusTarget& other) {
        return other.object != t.object && area(other) < area(t) && contains(t, other.centre);
    });
}

// The depth of the highest modal camera that shows a target of its own: what lies beneath it is
// covered. A modal camera stays active with nothing in view (the language chooser slid away).
float lowestDepth(const std::vector<FocusTarget>& found, const FocusScope& scope) {
    float depth = -INFINITY;
    for (const FocusTarget& t : found)
        for (SceneObject* modal : scope.modalCameras)
            if (&t.camera->object() == modal) depth = std::max(depth, t.camera->depth);
    return depth;
}

// Columns from left to right, each top to bottom.
void sortInColumns(std::vector<FocusTarget>& targets) {
    // The sweep below needs the targets by left edge: it only ever compares a target with the
    // right edge reached so far.
    std::sort(targets.begin(), targets.end(),
              [](const FocusTarget& a, const FocusTarget& b) { return a.min.x < b.min.x; });
    std::vector<int> column(targets.size());
    float columnRight = -INFINITY;
    int current = -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Outlines over x 0 to 100, 90 to 150 and 160 to 200 give two columns: the second starts
        // before 100 and widens column 0 to 150, the third starts past 150. Overlaps chain, so the
        // first and last of a column need not overlap each other.
        if (targets[i].min.x > columnRight) {
            ++current;
            columnRight = targets[i].max.x;
        } else {
            columnRight = std::max(columnRight, targets[i].max.x);
        }
        column[i] = current;
    }
    // Indices are sorted rather than the targets, because column[] runs parallel to targets and
    // must keep matching it during the sort.
    std::vector<size_t> order(targets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (column[a] != column[b]) return column[a] < column[b];
        // Screen y grows upwards, so the larger centre comes first.
        if (targets[a].centre.y != targets[b].centre.y) return targets[a].centre.y > targets[b].centre.y;
        return targets[a].centre.x < targets[b].centre.x;
    });
    std::vector<FocusTarget> sorted;
    for (size_t i : order)
        sorted.push_back(targets[i]);
    targets = std::move(sorted);
}

}  // namespace

std::vector<FocusTarget> findFocusTargets(const Scene& scene, const FocusScope& scope) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.componentsOfType<Camera>())
        if (active(camera)) cameras.push_back(camera);
    std::vector<FocusTarget> found;
    for (BoxCollider* collider : scene.componentsOfType<BoxCollider>()) {
        if (!collider->enabled()) continue;
        SceneObject& object = collider->object();
        Camera* camera = cameraOfLayer(cameras, object.layer());
        // The camera was chosen by depth alone, so an object is left out when the top camera of
        // its layer is not orthographic, even if a lower one is.
        if (!camera || !camera->orthographic()) continue;
        FocusTarget t{&object, camera};
        if (!outline(*camera, *collider, t.min, t.max)) continue;
        t.centre = (t.min + t.max) * 0.5f;
        const bool scrolls = std::find(scope.scrollingCameras.begin(), scope.scrollingCameras.end(),
                                       &camera->object()) != scope.scrollingCameras.end();
        const float overscan = scrolls ? t.max.y - t.min.y : 0.f;
        if (!inView(*camera, t.centre, overscan) || !drawsSomething(object)) continue;
        if (!tapReaches(scene, cameras, t)) continue;
        found.push_back(t);
    }
    const float fromDepth = lowestDepth(found, scope);
    // Targets at exactly the modal camera's depth stay. Without a modal target the limit is minus
    // infinity and nothing is removed.
    std::erase_if(found, [fromDepth](const FocusTarget& t) { return t.camera->depth < fromDepth; });
    std::vector<FocusTarget> targets;
    for (const FocusTarget& t : found)
        if (!isBackdrop(t, found)) targets.push_back(t);
    sortInColumns(targets);
    return targets;
}

std::optional<size_t> targetInDirection(const std::vector<FocusTarget>& targets, const FocusTarget& from,
                                        Vec2 direction) {
    std::optional<size_t> best;
    float bestScore = INFINITY;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].object == from.object) continue;
        const Vec2 offset = targets[i].centre - from.centre;
        const float ahead = glm::dot(offset, direction);
        // A target must lie more than one pixel ahead, so one that is level with the start does
        // not count as being that way.
        if (ahead <= 1) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Going right, an offset of (100, 30) scores 100 + 60 = 160 and one of (140, 5) scores 140
        // + 10 = 150, so the farther but straighter one wins. On a tie the earlier in the list is
        // kept.
        const float score = ahead + 2 * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// Only addresses are compared and the object is never followed, so a pointer kept from an earlier
// frame can be looked up here before it is used.
std::optional<size_t> indexOfTarget(const std::vector<FocusTarget>& targets, const SceneObject* object) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object == object) return i;
    return std::nullopt;
}

}  // namespace atelier
