// The GLSL programs behind the built-in shader names of materials. One source with switches
// (lit, decal, hair, detail, vertex colour, coverage) makes every program. The sources avoid
// precision qualifiers and anything desktop-only, so a GLES 3.0 build (Android) only swaps the header.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/material.h"

namespace atelier {

enum class ShaderKind { Lit, LitDecal, Unlit, Sprite, Text, Particle, Hair, LitDetail, LitDecalDetail };
inline constexpr int kShaderKindCount = 9;

// The program for a material's shader name. UnlitTransparent and CameraFeed draw with Unlit (the
// material's transparency decides blending); a name outside the built-in list draws as Lit.
ShaderKind shaderKindOf(const Material& material);
// The lit programs that add the fine relief of _DetailNormalMap (the skin's pores): the renderer
// draws only the materials that have one with them, so that other surfaces do not pay for it. The
// same kind for the others.
ShaderKind withDetail(ShaderKind kind);
const char* shaderKindName(ShaderKind kind);

// The desktop's OpenGL 3.3 core, or OpenGL ES 3.0 with its default precision.
enum class GlslDialect { Core330, Es300 };

// `body` behind the dialect's header (its version line, and for GLES the default float precision).
std::string withDialectHeader(bool es, std::string_view body);

// How the lit programs light a surface: fully, or plainly for the lowest quality step (no shadow
// map, relief or key-light highlight; the other programs are the same either way).
enum class LightDetail { Full, Plain };

std::string vertexShaderSource(ShaderKind kind, GlslDialect dialect = GlslDialect::Core330,
                               LightDetail detail = LightDetail::Full);
std::string fragmentShaderSource(ShaderKind kind, GlslDialect dialect = GlslDialect::Core330,
                                 LightDetail detail = LightDetail::Full);

}  // namespace atelier
