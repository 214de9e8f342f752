// FieldCodec<T>: how a field of type T is read from data, and how references in it follow a copy.
// A value is text: numbers as "1.5", vectors and colours as "x y z" ("r g b a"), rotations as
// Euler degrees "x y z", booleans "true"/"false", object references as a path of names from the
// file's root or "#id", assets as library paths. A list is an element with <item value="..."/>
// children (or <item ref="..."/> for references).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/data_node.h"
#include "engine/scene/load_context.h"

namespace atelier {

class SceneObject;
class Component;
class ObjectMap;

std::optional<std::vector<float>> parseFloats(std::string_view text);
// These helpers live in the source file because SceneObject and ObjectMap are only declared here,
// and the templates below cannot look inside them.
SceneObject* mapObject(const ObjectMap& map, SceneObject* original);
Component* mapComponent(const ObjectMap& map, Component* original);
Component* findComponentOfType(SceneObject& object, bool (*matches)(Component*));

// The general template has no body, so a field of an unsupported type fails to compile. A codec
// offers read(), which returns false when the text does not fit, and holdsReferences, which tells
// whether it also has a working remap(). Enable is the slot for specialisations chosen by a
// condition, such as the one for component pointers.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr bool holdsReferences = false;
    static bool read(bool& out, const DataNode&, std::string_view value, LoadContext&) {
        auto parsed = parseBool(value);
        // The field is written only after a successful parse, so a bad text leaves its earlier
        // value, often the default, in place. The int and float codecs keep the same rule.
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
};

template <>
struct FieldCodec<int> {
    static constexpr bool holdsReferences = false;
    static bool read(int& out, const DataNode&, std::string_view value, LoadContext&) {
        auto parsed = parseInt(value);
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
};

template <>
struct FieldCodec<float> {
    static constexpr bool holdsReferences = false;
    static bool read(float& out, const DataNode&, std::string_view value, LoadContext&) {
        auto parsed = parseFloat(value);
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool holdsReferences = false;
    static bool read(std::string& out, const DataNode&, std::string_view value, LoadContext&) {
        // Any text is accepted, including an empty one, so this read cannot fail.
        out = std::string(value);
        return true;
    }
};

template <int N, class V>
bool readVector(V& out, std::string_view value) {
    auto parts = parseFloats(value);
    // The count must match exactly and is checked before the first write, so a refused text leaves
    // the vector untouched: "1 2" for a Vec3 returns false and changes nothing.
    if (!parts || int(parts->size()) != N) return false;
    for (int i = 0; i < N; ++i)
        out[i] = (*parts)[i];
    return true;
}

template <>
struct FieldCodec<Vec2> {
    static constexpr bool holdsReferences = false;
    static bool read(Vec2& out, const DataNode&, std::string_view value, LoadContext&) {
        return readVector<2>(out, value);
    }
};
template <>
struct FieldCodec<Vec3> {
    static constexpr bool holdsReferences = false;
    static bool read(Vec3& out, const DataNode&, std::string_view value, LoadContext&) {
        return readVector<3>(out, value);
    }
};
template <>
struct FieldCodec<Vec4> {
    static constexpr bool holdsReferences = false;
    static bool read(Vec4& out, const DataNode&, std::string_view value, LoadContext&) {
        return readVector<4>(out, value);
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool holdsReferences = false;
    static bool read(Color& out, const DataNode&, std::string_view value, LoadContext&) {
        auto parts = parseFloats(value);
        if (!parts || (parts->size() != 3 && parts->size() != 4)) return false;
        // Alpha is optional and defaults to opaque: "1 0.5 0" becomes (1, 0.5, 0, 1). Two or five
        // numbers are refused above.
        out = {(*parts)[0], (*parts)[1], (*parts)[2], parts->size() == 4 ? (*parts)[3] : 1.0f};
        return true;
    }
};

template <>
struct FieldCodec<Quat> {
    static constexpr bool holdsReferences = false;
    static bool read(Quat& out, const DataNode&, std::string_view value, LoadContext&) {
        // The angles go into a local first, so the rotation keeps its old value when the text is
        // not three numbers.
        Vec3 euler;
        if (!readVector<3>(euler, value)) return false;
        out = quatFromEuler(euler);
        return true;
    }
};

template <>
struct FieldCodec<SceneObject*> {
    static constexpr bool holdsReferences = true;
    static bool read(SceneObject*& out, const DataNode&, std::string_view value, LoadContext& ctx) {
        // Cleared first, so the field is null until the reference is resolved, and stays null for
        // an empty text.
        out = nullptr;
        if (value.empty()) return true;
        // The callback may run after read() has returned and writes through the address of the
        // field, so the field must not move or be destroyed before then. For the same reason true
        // means only that the request was accepted, not that the object was found.
        ctx.resolveObject(std::string(value), [&out](SceneObject* found) { out = found; });
        return true;
    }
    static void remap(SceneObject*& ref, const ObjectMap& map) { ref = mapObject(map, ref); }
};

// A component pointer names its object; the first component of the type on it is taken.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool holdsReferences = true;
    static bool read(C*& out, const DataNode&, std::string_view value, LoadContext& ctx) {
        out = nullptr;
        if (value.empty()) return true;
        // The same address rule holds as for object references: the field must stay where it is
        // until the callback has run. If the object is missing, or has no component of type C, the
        // field stays null.
        ctx.resolveObject(std::string(value), [&out](SceneObject* found) {
            if (!found) return;
            // The search returns a plain Component pointer, and the dynamic_cast in the predicate
            // is what makes the static_cast to C valid. The lambda captures nothing, so that it
            // converts to the function pointer the helper takes.
            out = static_cast<C*>(
                findComponentOfType(*found, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; }));
        });
        return true;
    }
    // The cast is unchecked: it relies on the map answering with a component of the same type as
    // the original.
    static void remap(C*& ref, const ObjectMap& map) { ref = static_cast<C*>(mapComponent(map, ref)); }
};

// Assets by library path; an empty path clears the field.
template <class A, std::shared_ptr<A> (LoadContext::*Load)(std::string_view)>
struct AssetFieldCodec {
    static constexpr bool holdsReferences = false;
    static bool read(std::shared_ptr<A>& out, const DataNode&, std::string_view value, LoadContext& ctx) {
        // Unlike the number codecs, a failed load also overwrites the field: it becomes null and
        // read() returns false. An empty path gives null as well, but counts as success.
        out = value.empty() ? nullptr : (ctx.*Load)(value);
        return value.empty() || out != nullptr;
    }
};
// Each asset type only names its loader; the reading itself is inherited. A new asset type needs a
// LoadContext method of the same signature and one such line.
template <>
struct FieldCodec<std::shared_ptr<Texture>> : AssetFieldCodec<Texture, &LoadContext::texture> {};
template <>
struct FieldCodec<std::shared_ptr<Material>> : AssetFieldCodec<Material, &LoadContext::material> {};
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : AssetFieldCodec<Mesh, &LoadContext::mesh> {};
template <>
struct FieldCodec<std::shared_ptr<FontAsset>> : AssetFieldCodec<FontAsset, &LoadContext::font> {};
template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> : AssetFieldCodec<AnimationClip, &LoadContext::clip> {};
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>>
    : AssetFieldCodec<AnimatorController, &LoadContext::animatorController> {};
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> : AssetFieldCodec<AudioClip, &LoadContext::audioClip> {};
template <>
struct FieldCodec<std::shared_ptr<Sprite>> : AssetFieldCodec<Sprite, &LoadContext::sprite> {};

// Reads a list by handing each item to the codec of its element type, so lists of references are
// remapped like single ones.
template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr bool holdsReferences = FieldCodec<E>::holdsReferences;
    static bool read(std::vector<E>& out, const DataNode& node, std::string_view, LoadContext& ctx) {
        // The data replaces the list instead of adding to it; an element without items leaves it
        // empty.
        out.clear();
        size_t count = 0;
        for (const DataNode& item : node.children)
            if (item.name == "item") ++count;
        out.resize(count);  // sized first: deferred references point into stable elements
        size_t index = 0;
        bool ok = true;
        for (const DataNode& item : node.children) {
            // This must be the same test as in the counting loop, or index could run past the size
            // set above.
            if (item.name != "item") continue;
            // The first source present wins: the value attribute, then ref, then the element's
            // text. An attribute that is present but empty still counts as present.
            std::string value = item.attributeOr("value", item.attributeOr("ref", item.text));
            // The read stands to the left of && so that later items are still read after a
            // failure. For an int list whose second of three items does not parse, "1", "x", "3"
            // gives {1, 0, 3} and the result false.
            ok = FieldCodec<E>::read(out[index++], item, value, ctx) && ok;
        }
        return ok;
    }
    static void remap(std::vector<E>& list, const ObjectMap& map) {
        // Codecs without references have no remap(), so this call must be discarded at compile
        // time for them; a plain if would not compile.
        if constexpr (FieldCodec<E>::holdsReferences) {
            for (E& element : list)
                FieldCodec<E>::remap(element, map);
        }
    }
};

}  // namespace atelier
