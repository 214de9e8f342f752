/*
 * Looks up component types by name or by C++ type, creates components by name, and converts
 * loosely typed method arguments to the type a method takes. byType_ owns the TypeInfo records,
 * while byName_ only points at them, so entry() has to keep both in step.
 */
#include "engine/scene/type_registry.h"

#include "engine/core/text.h"

namespace atelier {

const MethodEntry* TypeInfo::findMethod(std::string_view method) const {
    // Searches from the type itself up through its bases, so a method on a derived type hides one
    // of the same name on a base.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const FieldEntry* TypeInfo::findField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->fields.find(field);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::entry(std::type_index type, std::string name) {
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
    }
    // Registering a type again under a new name drops the old one: after "A" and then "B", only
    // "B" finds it, and the record stays the same.
    if (!slot->name.empty() && slot->name != name) byName_.erase(slot->name);
    slot->name = name;
    byName_[std::move(name)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    // An unknown name and a type registered without a create function both give null.
    if (!info || !info->create) return nullptr;
    return info->create();
}

namespace detail {

template <>
std::optional<std::string> convertArg<std::string>(const MethodArg& arg) {
    if (auto* text = std::get_if<std::string>(&arg)) return *text;
    // An absent argument becomes empty text here; the int, float and bool conversions refuse it.
    if (std::holds_alternative<std::monostate>(arg)) return std::string();
    if (auto* i = std::get_if<int>(&arg)) return toText(*i);
    if (auto* f = std::get_if<float>(&arg)) return toText(*f);
    return std::nullopt;
}

template <>
std::optional<int> convertArg<int>(const MethodArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* text = std::get_if<std::string>(&arg)) return parseInt(*text);
    // A float is refused rather than cut to a whole number, so 2.5 gives no value.
    return std::nullopt;
}

template <>
std::optional<float> convertArg<float>(const MethodArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return float(*i);
    if (auto* text = std::get_if<std::string>(&arg)) return parseFloat(*text);
    return std::nullopt;
}

template <>
std::optional<bool> convertArg<bool>(const MethodArg& arg) {
    // Any nonzero int counts as true, so -1 does too; a float is refused.
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* text = std::get_if<std::string>(&arg)) return parseBool(*text);
    return std::nullopt;
}

}  // namespace detail
}  // namespace atelier
