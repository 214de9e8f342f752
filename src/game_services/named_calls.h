// Calls of a method by name on whichever component of a named object has it: how the dress-up
// screen reaches panels whose components it does not otherwise know (the daily reward, the gift
// card, the live camera), the way a clip's event or a native message reaches a method.
#pragma once
#include <string_view>

#include "engine/scene/method_arg.h"

namespace atelier {

class SceneObject;

// False, with a log line, when the object is missing or none of its components has the method.
bool callByName(SceneObject* object, std::string_view method, const MethodArg& arg = {});

}  // namespace atelier
