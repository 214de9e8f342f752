// A linked GLSL program and the locations of the uniforms the renderer sets. Needs a current
// OpenGL context for its whole life.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace atelier {

enum class Uniform {
    Model,
    ViewProj,
    NormalMatrix,
    UvTransform,
    DecalUvTransform,
    Color,
    DecalColor,
    MainTex,
    DecalTex,
    KeyLight,
    FillLight,
    RimLight,
    CameraPosition,
    Surface,
    AlphaIsRoughness,
    ShadowMatrix,
    ShadowStrength,
    ShadowMap,
    BumpMap,
    BumpScale,
    BumpUvTransform,
    KeyColor,
    FillColor,
    RimColor,
    SkyColor,
    GroundColor,
    DetailMap,
    DetailStrength,
    DetailTiling,
    WorldToModel,
};
inline constexpr int kUniformCount = 30;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under `name` and returns false.
    bool build(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource);
    unsigned id() const { return program_; }
    int location(Uniform uniform) const { return locations_[size_t(uniform)]; }  // -1: not used

private:
    unsigned program_ = 0;
    std::array<int, kUniformCount> locations_{};
};

}  // namespace atelier
