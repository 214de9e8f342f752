// Material: a shader name and its named properties (textures with tiling and offset, colours,
// numbers). Renderers hold shared materials; asking a renderer for its own material makes a copy
// once, so that tinting one object never tints another that shares the asset.
//
// Built-in shaders and the properties they have (hasProperty answers from this list):
//   "Atelier/Lit"              _MainTex _Color + surface            the doll's clothes
//   "Atelier/LitDecal"         _MainTex _Color _DecalTex _DecalColor + surface
//                                                                   the doll's head and decal garments
//   "Atelier/Hair"             _MainTex _Color _StrandTex _DecalColor + surface
//                                                                   strand cards: hair and lashes
//   "Atelier/Unlit"            _MainTex _Color                      opaque interface art
//   "Atelier/UnlitTransparent" _MainTex _Color                      interface quads with alpha
//   "Atelier/Sprite"           _MainTex _Color                      sprite renderers
//   "Atelier/Text"             _MainTex _Color                      3D text labels
//   "Atelier/Particle"         _MainTex _Color                      particle bursts
//   "Atelier/CameraFeed"       _MainTex _Color                      the live camera surface
// The surface numbers of the lit shaders: _Roughness (0 mirror to 1 matte, 0.8 unless set; an opaque
// main texture's alpha scales it, so fabric pictures carry their own gloss), _Metallic (0 or 1),
// _Sheen (cloth fibres catching light at grazing angles, on rough surfaces) and _Subsurface (skin:
// light that wraps past the terminator with a reddish tint). The hair shader draws a card where its
// _StrandTex alpha covers it, shades it by that picture's grey, shifts it towards _DecalColor at the
// tips and adds highlights along the strands.
// Their relief: _BumpMap, a tangent-space normal map on the main texture's coordinates (its own
// tiling and offset come on top, so a fine grain can repeat within a print); without one, the
// main texture's own relief (Texture::normalMap) when it brought one. _BumpScale (1 unless set)
// strengthens or flattens it. Meshes need tangents for it (the model importer makes them).
// A finer relief on top, which needs no texture coordinates: _DetailNormalMap, a tangent-space
// normal map tiled over the model's own coordinates from its three axes (its tiling's x is the
// repeats per unit of the model), faded out where it would be finer than the pixels;
// _DetailNormalMapScale (1 unless set) is its strength. The skin's pores use it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

class Texture;

struct ShaderInfo {
    std::string name;
    std::vector<std::string> properties;
    bool lit = false;
    bool transparent = false;
};
// The built-in shader of that name, or none.
const ShaderInfo* findShader(std::string_view name);

class Material {
public:
    explicit Material(std::string shader = "Atelier/Lit", std::string name = {});
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    bool hasProperty(std::string_view property) const;
    bool transparent() const;
    bool lit() const;

    std::shared_ptr<Texture> texture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Vec2 textureScale(std::string_view property) const;  // tiling; (1, 1) unless set
    void setTextureScale(std::string_view property, Vec2 scale);
    Vec2 textureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);
    Color color(std::string_view property) const;  // white unless set
    void setColor(std::string_view property, Color color);
    float number(std::string_view property, float fallback = 0) const;
    void setNumber(std::string_view property, float value);

    // The main texture and colour ("_MainTex", "_Color").
    std::shared_ptr<Texture> mainTexture() const { return texture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureScale() const { return textureScale("_MainTex"); }
    void setMainTextureScale(Vec2 scale) { setTextureScale("_MainTex", scale); }
    Color mainColor() const { return color("_Color"); }
    void setMainColor(Color c) { setColor("_Color", c); }

    int renderQueue = -1;  // -1: from the shader (opaque before transparent)

private:
    std::string shader_;
    std::string name_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Vec2, std::less<>> scales_;
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> numbers_;
};

}  // namespace atelier
