#include "engine/scene/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

// Every enabled group from the object up to its root, nearest first.
template <class Visit>
void forEachGroup(const SceneObject& object, Visit visit) {
    // Ray casts ask this for every collider: walk the components without building lists.
    for (const SceneObject* at = &object; at; at = at->parent())
        for (const auto& component : at->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled())
                visit(*group);
}

}  // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
    float alpha = 1;
    forEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    forEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    bool interactable = true;
    forEachGroup(object, [&interactable](const CanvasGroup& group) {
        interactable = interactable && group.interactable;
    });
    return interactable;
}

}  // namespace atelier
