#include "platform/sdl/gl_shaders.h"

#include <string_view>

namespace atelier {
namespace {

constexpr std::string_view kCoreHeader = "#version 330 core\n";
// Fragment shaders of GLES have no default float precision; highp keeps uv math exact on big textures.
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\n";

constexpr std::string_view kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;       // xy: tiling, zw: offset
uniform vec4 uDecalUvTransform;

out vec2 vUv;
out vec2 vDecalUv;
out vec3 vNormal;
out vec4 vColor;

void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vDecalUv = aUv * uDecalUvTransform.xy + uDecalUvTransform.zw;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
}
)";

constexpr std::string_view kFragmentBody = R"(
in vec2 vUv;
in vec2 vDecalUv;
in vec3 vNormal;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform sampler2D uDecalTex;
uniform vec4 uColor;
uniform vec4 uDecalColor;
uniform vec3 uKeyLight;   // world direction towards the light, unit length
uniform vec3 uFillLight;

out vec4 fragColor;

// A white face square to the key light stays just below full white, so pale cloth keeps its shading.
const vec3 kAmbient = vec3(0.30);
const vec3 kKey = vec3(0.62);
const vec3 kFill = vec3(0.22);
const float kWrap = 0.35;  // light wraps a little past the silhouette, so shading stays soft

float softLight(vec3 normal, vec3 towardsLight) {
    return max((dot(normal, towardsLight) + kWrap) / (1.0 + kWrap), 0.0);
}

void main() {
#ifdef COVERAGE
    float coverage = texture(uMainTex, vUv).r;
    fragColor = vec4(uColor.rgb * vColor.rgb, uColor.a * vColor.a * coverage);
#else
    vec4 color = texture(uMainTex, vUv) * uColor;
#ifdef VERTEX_COLOR
    color *= vColor;
#endif
#ifdef DECAL
    vec4 decal = texture(uDecalTex, vDecalUv) * uDecalColor;
    color.rgb = mix(color.rgb, decal.rgb, decal.a);
#endif
#ifdef LIT
    vec3 normal = normalize(vNormal);
    color.rgb *= kAmbient + kKey * softLight(normal, uKeyLight) + kFill * softLight(normal, uFillLight);
#endif
    fragColor = color;
#endif
}
)";

std::string defines(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "#define LIT\n";
        case ShaderKind::LitDecal:
            return "#define LIT\n#define DECAL\n";
        case ShaderKind::Unlit:
            return "";
        case ShaderKind::Sprite:
        case ShaderKind::Particle:
            return "#define VERTEX_COLOR\n";
        case ShaderKind::Text:
            return "#define COVERAGE\n";
    }
    return "";
}

std::string assemble(ShaderKind kind, GlslDialect dialect, std::string_view body) {
    std::string out(dialect == GlslDialect::Es300 ? kEsHeader : kCoreHeader);
    out += defines(kind);
    out += body;
    return out;
}

}  // namespace

ShaderKind shaderKindOf(const Material& material) {
    const std::string& name = material.shader();
    if (name == "Atelier/Lit") return ShaderKind::Lit;
    if (name == "Atelier/LitDecal") return ShaderKind::LitDecal;
    if (name == "Atelier/Unlit" || name == "Atelier/UnlitTransparent" || name == "Atelier/CameraFeed")
        return ShaderKind::Unlit;
    if (name == "Atelier/Sprite") return ShaderKind::Sprite;
    if (name == "Atelier/Text") return ShaderKind::Text;
    if (name == "Atelier/Particle") return ShaderKind::Particle;
    return ShaderKind::Lit;
}

const char* shaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "lit";
        case ShaderKind::LitDecal:
            return "lit decal";
        case ShaderKind::Unlit:
            return "unlit";
        case ShaderKind::Sprite:
            return "sprite";
        case ShaderKind::Text:
            return "text";
        case ShaderKind::Particle:
            return "particle";
    }
    return "?";
}

std::string vertexShaderSource(ShaderKind kind, GlslDialect dialect) {
    return assemble(kind, dialect, kVertexBody);
}

std::string fragmentShaderSource(ShaderKind kind, GlslDialect dialect) {
    return assemble(kind, dialect, kFragmentBody);
}

}  // namespace atelier
