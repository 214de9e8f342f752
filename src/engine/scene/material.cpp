/*
 * Holds the table of built-in shaders and answers a material's questions from it and from the
 * values set on the material. What a shader offers (its properties, whether it is lit or
 * transparent) is looked up by name at each call, so setShader takes effect at once. Values live
 * in one map per kind, and a getter falls back to a default when its map has no entry.
 */
#include "engine/scene/material.h"

#include <array>

namespace atelier {
namespace {

// Built on the first call and not changed afterwards, so the pointers that findShader returns into
// it stay valid.
const std::vector<ShaderInfo>& shaders() {
    static const std::vector<ShaderInfo> list = {
        {"Atelier/Lit",
         {"_MainTex", "_Color", "_Roughness", "_Metallic", "_Sheen", "_Subsurface", "_BumpMap", "_BumpScale",
          "_DetailNormalMap", "_DetailNormalMapScale"},
         true,
         false},
        {"Atelier/LitDecal",
         {"_MainTex", "_Color", "_DecalTex", "_DecalColor", "_Roughness", "_Metallic", "_Sheen",
          "_Subsurface", "_BumpMap", "_BumpScale", "_DetailNormalMap", "_DetailNormalMapScale"},
         true,
         false},
        {"Atelier/Hair",
         {"_MainTex", "_Color", "_StrandTex", "_DecalColor", "_Roughness", "_Metallic", "_Sheen",
          "_Subsurface"},
         true,
         false},
        {"Atelier/Unlit", {"_MainTex", "_Color"}, false, false},
        {"Atelier/UnlitTransparent", {"_MainTex", "_Color"}, false, true},
        {"Atelier/Sprite", {"_MainTex", "_Color"}, false, true},
        {"Atelier/Text", {"_MainTex", "_Color"}, false, true},
        {"Atelier/Particle", {"_MainTex", "_Color"}, false, true},
        {"Atelier/CameraFeed", {"_MainTex", "_Color"}, false, false},
    };
    return list;
}

// The maps compare with std::less<>, which lets find take a string_view without building a string.
// The value comes back as a copy, so a later set does not alter it.
template <class Map, class V>
V lookup(const Map& map, std::string_view key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

const ShaderInfo* findShader(std::string_view name) {
    for (const ShaderInfo& s : shaders())
        if (s.name == name) return &s;
    return nullptr;
}

Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {}

// Tells whether the shader lists the property, not whether a value was set. An unknown shader has
// no properties.
bool Material::hasProperty(std::string_view property) const {
    const ShaderInfo* info = findShader(shader_);
    if (!info) return false;
    for (const std::string& p : info->properties)
        if (p == property) return true;
    return false;
}

// A renderQueue of 0 or more overrules the shader: 3000 makes even "Atelier/Lit" transparent, and
// 2999 makes "Atelier/Sprite" opaque. At -1 the shader's flag decides, and an unknown shader
// counts as opaque.
bool Material::transparent() const {
    if (renderQueue >= 0) return renderQueue >= 3000;
    const ShaderInfo* info = findShader(shader_);
    return info && info->transparent;
}

bool Material::lit() const {
    const ShaderInfo* info = findShader(shader_);
    return info && info->lit;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    return lookup(textures_, property, std::shared_ptr<Texture>());
}

// The name is not checked against the shader, so a value can be set before the shader that uses
// it. A null texture is stored too and reads back just like an unset one.
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    textures_.insert_or_assign(std::string(property), std::move(texture));
}

Vec2 Material::textureScale(std::string_view property) const {
    return lookup(scales_, property, Vec2(1));
}

void Material::setTextureScale(std::string_view property, Vec2 scale) {
    scales_.insert_or_assign(std::string(property), scale);
}

Vec2 Material::textureOffset(std::string_view property) const {
    return lookup(offsets_, property, Vec2(0));
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    offsets_.insert_or_assign(std::string(property), offset);
}

Color Material::color(std::string_view property) const {
    return lookup(colors_, property, Color{});
}

void Material::setColor(std::string_view property, Color color) {
    colors_.insert_or_assign(std::string(property), color);
}

// The material does not know a number's usual default, so the caller passes the one it wants;
// otherwise an unset number reads as 0.
float Material::number(std::string_view property, float fallback) const {
    return lookup(numbers_, property, fallback);
}

void Material::setNumber(std::string_view property, float value) {
    numbers_.insert_or_assign(std::string(property), value);
}

}  // namespace atelier
