/*
 * Finds the camera and its controller afresh on each call and keeps no pointers, so the results
 * follow whatever the scene holds at that moment. A missing holder is treated like one whose
 * components lack the method: the call is logged and returns false.
 */
#include "browser/main_camera.h"

#include <vector>

#include "catalogue/main_class.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

constexpr std::string_view kMainCamera = "Main Camera";

}  // namespace

Camera* mainCamera(const Scene& scene) {
    SceneObject* holder = scene.find(kMainCamera);
    return componentOf<Camera>(holder);
}

bool callOnMainCamera(const Scene& scene, std::string_view method, const MethodArg& arg) {
    SceneObject* holder = scene.find(kMainCamera);
    bool called = false;
    // The call may add components to the holder: go over the ones there now.
    std::vector<Component*> answering;
    if (holder)
        for (const auto& component : holder->components())
            if (component->hasMethod(method)) answering.push_back(component.get());
    for (Component* component : answering)
        called = component->callMethod(method, arg) || called;
    if (!called)
        log::warn(str("browser: nothing on \"", kMainCamera, "\" answers ", method, "(", describe(arg), ")"));
    return called;
}

SceneObject* findCoinsPanel(const Scene& scene) {
    MainClass* main = findMainClass(scene);
    return main ? main->go_InAppButton : nullptr;
}

}  // namespace atelier
