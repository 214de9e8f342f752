// What the item browser reaches on "Main Camera": the main orthographic camera (its screen scale
// and its screen-to-world conversion) and the dress-up controller there, whose item selection and
// coins panel the tiles use. The browser also runs without a controller (a bare list): then calls
// to it are logged and the coins panel counts as closed.
#pragma once
#include <string_view>

#include "engine/scene/method_arg.h"

namespace atelier {

class Camera;
class Scene;
class SceneObject;

Camera* mainCamera(const Scene& scene);

// Calls `method` by name on the components of "Main Camera" that have it (the dress-up
// controller's itemClecked and showInApp); false, with a log line, when none has it.
bool callOnMainCamera(const Scene& scene, std::string_view method, const MethodArg& arg);

// The controller's coins panel (go_InAppButton), or none.
SceneObject* findCoinsPanel(const Scene& scene);

}  // namespace atelier
