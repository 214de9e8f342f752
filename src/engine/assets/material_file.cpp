/*
 * Builds a Material from a parsed element: the shader is settled first, then the render queue,
 * then each child element is applied in file order. Only a wrong root element makes the read fail;
 * a bad child is logged and passed over while its siblings still apply. Textures come through the
 * caller's lookup, so this code does not load them itself.
 */
#include "engine/assets/material_file.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/material.h"

namespace atelier {
namespace {

constexpr std::string_view fallbackShader = "Atelier/Lit";

// Returns nothing, so that void callers can log and leave in one return statement.
void skip(const DataNode& node, std::string_view reason) {
    log::warn(str("assets: ", node.source, ": ", reason, "; left out"));
}

std::optional<Vec2> readVec2(std::string_view text) {
    auto values = parseFloats(text);
    if (!values || values->size() != 2) return std::nullopt;
    return Vec2((*values)[0], (*values)[1]);
}

std::optional<Color> readColor(std::string_view text) {
    auto values = parseFloats(text);
    // Three numbers get an alpha of 1, so "1 0.5 0.5" becomes (1, 0.5, 0.5, 1); two or five
    // numbers are refused.
    if (!values || (values->size() != 3 && values->size() != 4)) return std::nullopt;
    const auto& v = *values;
    return Color{v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

void readTexture(Material& material, const DataNode& node, const std::string& property,
                 const TextureLookup& textures) {
    std::optional<Vec2> scale = readVec2(node.attributeOr("scale", "1 1"));
    std::optional<Vec2> offset = readVec2(node.attributeOr("offset", "0 0"));
    // Both values are checked before the material is touched, so a bad offset also keeps the
    // texture and its scale from being set.
    if (!scale || !offset) return skip(node, str("bad scale or offset of texture ", property));
    std::string path = node.attributeOr("path", "");
    // An empty path sets the slot to null without a lookup; scale and offset are still stored for
    // the property.
    material.setTexture(property, path.empty() ? nullptr : textures(path));
    material.setTextureScale(property, *scale);
    material.setTextureOffset(property, *offset);
}

void readProperty(Material& material, const DataNode& node, const TextureLookup& textures) {
    std::string property = node.attributeOr("property", "");
    if (property.empty()) return skip(node, str("<", node.name, "> without a property"));
    if (node.name == "texture") return readTexture(material, node, property, textures);
    if (node.name == "color") {
        auto color = readColor(node.attributeOr("value", ""));
        if (!color) return skip(node, str("bad colour of ", property));
        return material.setColor(property, *color);
    }
    if (node.name == "number") {
        auto number = parseFloat(node.attributeOr("value", ""));
        if (!number) return skip(node, str("bad number of ", property));
        return material.setNumber(property, *number);
    }
    skip(node, str("unknown material element <", node.name, ">"));
}

}  // namespace

std::shared_ptr<Material> readMaterial(const DataNode& node, const TextureLookup& textures,
                                       std::string* error) {
    if (node.name != "material") {
        if (error) *error = str(node.source, ": <", node.name, "> is not a <material>");
        return nullptr;
    }
    std::string shader = node.attributeOr("shader", fallbackShader);
    if (!findShader(shader)) {
        log::warn(str("assets: ", node.source, ": unknown shader '", shader, "'; using ", fallbackShader));
        shader = fallbackShader;
    }
    auto material = std::make_shared<Material>(shader, node.attributeOr("name", ""));
    if (auto queue = node.attribute("renderQueue")) {
        if (auto number = parseInt(*queue)) {
            material->renderQueue = *number;
        } else {
            // Only the attribute is left out here: the material keeps the queue it was constructed
            // with, and its children are still read.
            skip(node, str("bad renderQueue '", *queue, "'"));
        }
    }
    for (const DataNode& child : node.children)
        readProperty(*material, child, textures);
    return material;
}

}  // namespace atelier
