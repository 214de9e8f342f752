/*
 * Searches an object's components in order and calls the first that has the method. Later ones are
 * not tried, even if that call returns false, and its result is passed on unchanged.
 */
#include "game_services/named_calls.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace atelier {

bool callByName(SceneObject* object, std::string_view method, const MethodArg& arg) {
    if (!object) {
        log::warn(str("no object to call ", method, " on"));
        return false;
    }
    for (const auto& component : object->components()) {
        if (component->hasMethod(method)) return component->callMethod(method, arg);
    }
    log::warn(str("'", object->name(), "' has no component with ", method));
    return false;
}

}  // namespace atelier
