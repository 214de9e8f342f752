/*
 * Connects a component to its owner's scene, to the scene's routine scheduler and to the method
 * and field tables of its registered type. Routine and delayed calls pass through to the scheduler
 * with this component as the key. Calls by name look the type up in the registry first, so an
 * unregistered type has no callable methods. Most entry points check inScene() before they touch
 * the scene, because scene() dereferences the owner unchecked.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"

namespace atelier {

Scene& Component::scene() const {
    return *owner_->scene();
}
Engine& Component::engine() const {
    return scene().engine();
}
bool Component::inScene() const {
    return owner_ && owner_->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake, or outside a scene, only the flag changes and no notice is sent.
    if (!inScene() || !awoken_) return;
    if (!enabled && enabledNotified_) {
        // The notice flag changes before the callback, so a setEnabled() call made inside the
        // callback sees the new state. The flag also keeps the notices paired: a component enabled
        // while its object is inactive gets no onEnable here, and disabling it again then sends no
        // onDisable.
        enabledNotified_ = false;
        onDisable();
    } else if (enabled && !enabledNotified_ && owner_->activeInHierarchy()) {
        enabledNotified_ = true;
        onEnable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    if (!inScene() || !owner_->activeInHierarchy() || destroyed_) {
        log::warn(str("cannot start ", name.empty() ? "a routine" : "routine '" + name + "'", " on '",
                      owner_ ? owner_->name() : "?", "': the object is not active"));
        return {};
    }
    return scene().routines().start(this, std::move(name), std::move(routine));
}

bool Component::startRoutine(std::string_view methodName, const MethodArg& arg) {
    const TypeInfo* info = TypeRegistry::global().find(*this);
    const MethodEntry* method = info ? info->findMethod(methodName) : nullptr;
    if (!method || !method->isRoutine) {
        log::warn(str(typeName(), " has no routine '", methodName, "'"));
        return false;
    }
    // The result only says whether the table entry accepted the call; no handle comes back, so a
    // routine started this way is stopped by name or with stopAllRoutines().
    return method->call(*this, arg);
}

void Component::stopRoutine(std::string_view name) {
    if (inScene()) scene().routines().stopByName(this, name);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (inScene() && handle.valid()) scene().routines().stop(handle.id());
}

void Component::stopAllRoutines() {
    if (inScene()) scene().routines().stopAll(this);
}

void Component::invoke(std::string method, double delay, MethodArg arg) {
    // Outside a scene the request is dropped without a log line, unlike startRoutine().
    if (!inScene()) return;
    scene().routines().invoke(this, std::move(method), delay, std::move(arg));
}

void Component::cancelInvoke(std::string_view method) {
    if (inScene()) scene().routines().cancelInvoke(this, method);
}

bool Component::isInvoking(std::string_view method) const {
    return inScene() && scene().routines().isInvoking(this, method);
}

bool Component::hasMethod(std::string_view name) const {
    const TypeInfo* info = TypeRegistry::global().find(*this);
    return info && info->findMethod(name);
}

bool Component::callMethod(std::string_view name, const MethodArg& arg) {
    const TypeInfo* info = TypeRegistry::global().find(*this);
    const MethodEntry* method = info ? info->findMethod(name) : nullptr;
    if (!method) {
        log::warn(str(typeName(), " on '", owner_ ? owner_->name() : "?", "' has no method '", name, "'"));
        return false;
    }
    if (!method->call(*this, arg)) {
        log::warn(str(typeName(), ".", name, " does not take the argument ", describe(arg)));
        return false;
    }
    return true;
}

std::string Component::typeName() const {
    if (const TypeInfo* info = TypeRegistry::global().find(*this)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    // __cxa_demangle allocates its result with malloc, so it is freed here after the copy; on
    // failure the pointer is null, which free() accepts.
    std::free(demangled);
    return name;
}

void Component::remapReferences(const ObjectMap& map) {
    const TypeInfo* info = TypeRegistry::global().find(*this);
    // Walks from the component's own type up through its bases, so inherited fields are remapped
    // too. Fields without a remap function are skipped.
    for (const TypeInfo* t = info; t; t = t->base)
        for (const auto& [name, field] : t->fields)
            if (field.remap) field.remap(*this, map);
}

}  // namespace atelier
