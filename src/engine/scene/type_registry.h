// TypeRegistry: the component types that data may name, with what data and names reach in them:
// a factory (so a scene file can say <component type="MainClass">), the fields a file may set,
// and a small table of methods callable by name (delayed calls, routines started by name,
// animation events, native messages), each taking no argument or one text, int or float.
//
//     registry.add<ResetDugmici>("ResetDugmici")
//         .method("DisableResetButton", &ResetDugmici::DisableResetButton)
//         .routine("WaitToDisable", &ResetDugmici::WaitToDisable)
//         .field("delay", &ResetDugmici::delay);
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/data_node.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/method_arg.h"

namespace atelier {

class LoadContext;
class ObjectMap;

struct MethodEntry {
    // False when the argument does not fit the method.
    std::function<bool(Component&, const MethodArg&)> call;
    bool isRoutine = false;
};

struct FieldEntry {
    // Reads the field from the value text (an attribute) or from the field's element.
    std::function<bool(Component&, const DataNode& node, std::string_view value, LoadContext&)> read;
    // Points references at the copies after a deep copy; empty for fields that hold no reference.
    std::function<void(Component&, const ObjectMap&)> remap;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::map<std::string, MethodEntry, std::less<>> methods;
    std::map<std::string, FieldEntry, std::less<>> fields;
    // Elements inside a component's element that the type reads itself (clips of an animation
    // player, materials of a renderer).
    std::function<bool(Component&, const DataNode& node, LoadContext&)> readElement;
    const TypeInfo* base = nullptr;

    const MethodEntry* findMethod(std::string_view method) const;
    const FieldEntry* findField(std::string_view field) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T>
    TypeBuilder<T> add(std::string name);
    // Makes `T` inherit the fields and methods registered for `Base` (both must be registered).
    template <class T, class Base>
    void inherit();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* find(const Component& component) const {
        return find(std::type_index(typeid(component)));
    }
    std::unique_ptr<Component> create(std::string_view name) const;

    TypeInfo& entry(std::type_index type, std::string name);

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

namespace detail {

// Defined for std::string, int, float and bool: a text reads as a number where it parses.
template <class A>
std::optional<A> convertArg(const MethodArg& arg);
template <>
std::optional<std::string> convertArg<std::string>(const MethodArg& arg);
template <>
std::optional<int> convertArg<int>(const MethodArg& arg);
template <>
std::optional<float> convertArg<float>(const MethodArg& arg);
template <>
std::optional<bool> convertArg<bool>(const MethodArg& arg);

template <class T, class A>
std::function<bool(Component&, const MethodArg&)> bindCall(void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    return [fn](Component& c, const MethodArg& arg) {
        auto value = convertArg<Plain>(arg);
        if (!value) return false;
        (static_cast<T&>(c).*fn)(*value);
        return true;
    };
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_.methods[std::move(name)] = {[fn](Component& c, const MethodArg&) {
                                              (static_cast<T&>(c).*fn)();
                                              return true;
                                          },
                                          false};
        return *this;
    }
    template <class A>
    TypeBuilder& method(std::string name, void (T::*fn)(A)) {
        info_.methods[std::move(name)] = {detail::bindCall<T, A>(fn), false};
        return *this;
    }
    TypeBuilder& routine(std::string name, Routine (T::*fn)()) {
        std::string label = name;
        info_.methods[std::move(name)] = {[fn, label](Component& c, const MethodArg&) {
                                              c.startRoutine(label, (static_cast<T&>(c).*fn)());
                                              return true;
                                          },
                                          true};
        return *this;
    }
    template <class A>
    TypeBuilder& routine(std::string name, Routine (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        std::string label = name;
        info_.methods[std::move(name)] = {[fn, label](Component& c, const MethodArg& arg) {
                                              auto value = detail::convertArg<Plain>(arg);
                                              if (!value) return false;
                                              c.startRoutine(label, (static_cast<T&>(c).*fn)(*value));
                                              return true;
                                          },
                                          true};
        return *this;
    }

    // A data field read by FieldCodec<M> (numbers, texts, vectors, colours, object and component
    // references, assets, lists of those); references are remapped on copies.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& field(std::string name, M Owner::*member) {
        FieldEntry entry;
        entry.read = [member](Component& c, const DataNode& node, std::string_view value, LoadContext& ctx) {
            return FieldCodec<M>::read(static_cast<T&>(c).*member, node, value, ctx);
        };
        if constexpr (FieldCodec<M>::holdsReferences) {
            entry.remap = [member](Component& c, const ObjectMap& map) {
                FieldCodec<M>::remap(static_cast<T&>(c).*member, map);
            };
        }
        info_.fields[std::move(name)] = std::move(entry);
        return *this;
    }
    // A field with its own reader (setters with side effects, enums, odd forms).
    TypeBuilder& field(std::string name,
                       std::function<bool(T&, const DataNode&, std::string_view, LoadContext&)> reader) {
        FieldEntry entry;
        entry.read = [reader](Component& c, const DataNode& node, std::string_view value, LoadContext& ctx) {
            return reader(static_cast<T&>(c), node, value, ctx);
        };
        info_.fields[std::move(name)] = std::move(entry);
        return *this;
    }
    TypeBuilder& elements(std::function<bool(T&, const DataNode&, LoadContext&)> reader) {
        info_.readElement = [reader](Component& c, const DataNode& node, LoadContext& ctx) {
            return reader(static_cast<T&>(c), node, ctx);
        };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    TypeInfo& info = entry(std::type_index(typeid(T)), std::move(name));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::make_unique<T>(); };
    }
    return TypeBuilder<T>(info);
}

template <class T, class Base>
void TypeRegistry::inherit() {
    auto derived = byType_.find(std::type_index(typeid(T)));
    auto base = byType_.find(std::type_index(typeid(Base)));
    if (derived == byType_.end() || base == byType_.end()) return;
    derived->second->base = base->second.get();
}

}  // namespace atelier
