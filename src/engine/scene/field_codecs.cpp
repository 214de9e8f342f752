/*
 * Holds the non-template helpers behind the field codecs: number lists, reference mapping and
 * component search.
 */
#include "engine/scene/field_codecs.h"

#include "engine/scene/scene_object.h"

namespace atelier {

// Repeated spaces are skipped, so "1  2" gives two numbers. One bad part rejects the whole text,
// while blank text gives an empty list, not a failure.
std::optional<std::vector<float>> parseFloats(std::string_view text) {
    std::vector<float> values;
    for (const std::string& part : split(trim(text), " ")) {
        if (part.empty()) continue;
        auto value = parseFloat(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

SceneObject* mapObject(const ObjectMap& map, SceneObject* original) {
    return map.map(original);
}
Component* mapComponent(const ObjectMap& map, Component* original) {
    return map.map(original);
}

Component* findComponentOfType(SceneObject& object, bool (*matches)(Component*)) {
    for (const auto& c : object.components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace atelier
