/*
 * Builds the GLSL text of the renderer's programs from one shared vertex body and one shared
 * fragment body, and decides which kind of program a material is drawn with. A material's shader
 * name becomes a ShaderKind, which may be swapped for its variant with fine relief, and the kind
 * then selects the preprocessor switches placed between the dialect header and the body. A change
 * to a body therefore reaches each kind whose switches keep that part. Nothing here calls OpenGL
 * or keeps state, so the functions need no context and no order of calls.
 */
#include "platform/sdl/gl_shaders.h"

#include <string_view>

namespace atelier {
namespace {

// GLSL accepts nothing but blanks and comments before #version, so the version line lives apart
// from the bodies, which must not carry one. The bodies have to compile under both headers:
// attribute locations are allowed in 330 and in ES 300, but locations on uniforms or on the values
// passed between the stages need later versions.
constexpr std::string_view kCoreHeader = "#version 330 core\n";
// Fragment shaders of GLES have no default float precision; highp keeps uv math exact on big textures.
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\n";

// The five attribute locations are a contract with the code that sets up the vertex arrays. Tiling
// is applied before the offset: uv (0.25, 0.5) with tiling (2, 2) and offset (0.5, 0) gives (1,
// 1). Lit shading takes the red of aColor as baked occlusion, so a lit mesh without baked
// darkening needs 1 there, or it loses its fill, ambient, studio and rim light. vNormal leaves
// here unnormalized, and the fragment stage normalizes it after interpolation. The shadow and
// tangent outputs stand under the same condition as the inputs that read them.
constexpr std::string_view kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTangent;  // (0, 0, 0, 1) for a mesh without tangents

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;       // xy: tiling, zw: offset
uniform vec4 uDecalUvTransform;

out vec2 vUv;
out vec2 vDecalUv;
out vec3 vNormal;
out vec3 vWorldPosition;
out vec4 vColor;
#if defined(LIT) && !defined(PLAIN_LIGHT)
uniform mat4 uShadowMatrix;
out vec4 vShadowPosition;
out vec4 vTangent;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vDecalUv = aUv * uDecalUvTransform.xy + uDecalUvTransform.zw;
    vNormal = uNormalMatrix * aNormal;
    vWorldPosition = world.xyz;
    vColor = aColor;
#if defined(LIT) && !defined(PLAIN_LIGHT)
    vShadowPosition = uShadowMatrix * world;
    // A mirroring model matrix turns the tangent frame over: the handedness follows it.
    mat3 linear = mat3(uModel);
    vTangent = vec4(linear * aTangent.xyz, aTangent.w * sign(determinant(linear)));
#endif
}
)";

// Lit surfaces are shaded in linear light and brought back to the sRGB the picture is stored in
// through a tone curve with a soft shoulder, so bright pastels roll off instead of clipping. The
// interface programs keep the picture's own colours untouched.
constexpr std::string_view kFragmentBody = R"(
in vec2 vUv;
in vec2 vDecalUv;
in vec3 vNormal;
in vec3 vWorldPosition;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform sampler2D uDecalTex;
uniform vec4 uColor;
uniform vec4 uDecalColor;

out vec4 fragColor;

#ifdef LIT
uniform vec3 uKeyLight;   // world directions towards the lights, unit length
uniform vec3 uFillLight;
uniform vec3 uRimLight;
uniform vec3 uCameraPosition;
uniform vec4 uSurface;    // roughness, metallic, cloth sheen, skin subsurface
// 1: the main texture's alpha scales the roughness (opaque fabrics carry their gloss there).
uniform float uAlphaIsRoughness;
#ifndef PLAIN_LIGHT
in vec4 vShadowPosition;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadow map this pass
in vec4 vTangent;
uniform sampler2D uBumpMap;     // a tangent-space normal map, on the main texture's uvs
uniform float uBumpScale;       // 0: no normal map
uniform vec4 uBumpUvTransform;  // tiling and offset on top of the main texture's
#endif
#ifdef DETAIL
// The skin's fine relief: a tangent-space normal map tiled over the model's own coordinates from
// the three axes (so it needs no texture coordinates), faded out where it would be finer than the
// pixels. uDetailStrength 0: none.
uniform sampler2D uDetailMap;
uniform float uDetailStrength;
uniform float uDetailTiling;     // repeats per unit of the model
uniform mat4 uModel;
uniform mat4 uWorldToModel;
uniform mat3 uNormalMatrix;
#endif
uniform vec3 uKeyColor;         // the light's colours, linear
uniform vec3 uFillColor;
uniform vec3 uRimColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

const float PI = 3.14159265;
const vec3 kScatter = vec3(0.55, 0.14, 0.07);  // the reddish light under skin at the terminator
const vec3 kShadowBleed = vec3(0.5, 0.3, 0.22);  // how much of a shadow that light fills, per colour
const float kExposure = 1.0;

#ifdef PLAIN_LIGHT
// Close fits of the sRGB curves (a level or so of eight bits off), without pow's logarithms.
vec3 toLinear(vec3 c) {
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}
vec3 toSrgb(vec3 c) {
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
    vec3 s2 = sqrt(s1);
    return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * sqrt(s2), 0.0, 1.0);
}
#else
vec3 toLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 toSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
#endif

// A neutral filmic curve: a small toe, colours kept as they are up to 0.76, then a soft shoulder
// that desaturates only what it compresses.
vec3 toneMap(vec3 color) {
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    const float start = 0.76;
    if (peak < start) return color;
    const float d = 1.0 - start;
    float newPeak = 1.0 - d * d / (peak + d - start);
    color *= newPeak / peak;
    float g = 1.0 - 1.0 / (0.15 * (peak - newPeak) + 1.0);
    return mix(color, vec3(newPeak), g);
}

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// GGX distribution with the height-correlated Smith visibility.
float specularGgx(float a, float noh, float nov, float nol) {
    float a2 = a * a;
    float f = noh * noh * (a2 - 1.0) + 1.0;
    float d = a2 / (PI * f * f);
    float v = 0.5 / (nol * sqrt(nov * nov * (1.0 - a2) + a2) + nov * sqrt(nol * nol * (1.0 - a2) + a2));
    return d * v;
}

// The "Charlie" sheen lobe of cloth with Neubelt's visibility: light caught by fibres at grazing angles.
float sheenCharlie(float a, float noh, float nov, float nol) {
    float inv = 1.0 / a;
    float sin2 = max(1.0 - noh * noh, 0.0078125);
    float d = (2.0 + inv) * pow(sin2, inv * 0.5) / (2.0 * PI);
    return d / (4.0 * (nol + nov - nol * nov));
}

#ifndef PLAIN_LIGHT
// How much of the key light reaches this point: four taps of the shadow map a texel to either
// side, each filtered over the two by two texels around it, so that the shadow's edge is soft
// over four texels.
float keyLightShare() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float depth = p.z - 0.002;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(texel.x, -texel.y), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(-texel.x, texel.y), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), depth));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

// The normal map tilts the interpolated normal within the surface's tangent frame; without
// tangents or a map the normal stays as it is.
vec3 reliefNormal(vec3 n) {
    if (uBumpScale <= 0.0 || dot(vTangent.xyz, vTangent.xyz) < 1e-8) return n;
    vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
    if (dot(t, t) < 1e-8) return n;
    t = normalize(t);
    vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    vec2 uv = vUv * uBumpUvTransform.xy + uBumpUvTransform.zw;
    vec3 m = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
    // Threads finer than a pixel would only sparkle: the relief fades from two texels a pixel on
    // and is gone at eight, so it shows close up and calms down on a far or slanted sleeve.
    vec2 texels = uv * vec2(textureSize(uBumpMap, 0));
    float footprint = max(length(dFdx(texels)), length(dFdy(texels)));
    m.xy *= uBumpScale * (1.0 - smoothstep(2.0, 8.0, footprint));
    return normalize(t * m.x + b * m.y + n * max(m.z, 0.05));
}
#endif

#ifdef DETAIL
// Pores and fine wrinkles, projected on the model along x, y and z and blended by how squarely the
// surface faces each axis. Each projection's relief tilts the normal within the plane it is
// projected on, so pores read as pits from every side. From two and a half texels a pixel on it
// fades, and it is gone at eight (the mipmaps have flattened it by then anyway), so a far doll
// keeps her smooth skin and nothing shimmers; it shows most where the key light grazes the skin.
vec3 skinDetail(vec3 n) {
    if (uDetailStrength <= 0.0) return n;
    vec3 p = (uWorldToModel * vec4(vWorldPosition, 1.0)).xyz * uDetailTiling;
    vec2 size = vec2(textureSize(uDetailMap, 0));
    float footprint = max(length(dFdx(p)), length(dFdy(p))) * size.x;
    float fade = 1.0 - smoothstep(2.5, 8.0, footprint);
    float graze = 1.0 - max(dot(n, uKeyLight), 0.0);
    float strength = uDetailStrength * fade * (0.45 + 0.55 * graze);
    if (strength <= 0.0) return n;
    vec3 m = normalize(transpose(mat3(uModel)) * n);
    vec3 w = m * m;
    w *= w;
    w /= w.x + w.y + w.z;
    vec2 x = texture(uDetailMap, p.zy).xy * 2.0 - 1.0;
    vec2 y = texture(uDetailMap, p.xz).xy * 2.0 - 1.0;
    vec2 z = texture(uDetailMap, p.xy).xy * 2.0 - 1.0;
    vec3 tilt = w.x * vec3(0.0, x.y, x.x) + w.y * vec3(y.x, 0.0, y.y) + w.z * vec3(z.x, z.y, 0.0);
    return normalize(uNormalMatrix * normalize(m + tilt * strength));
}
#endif

struct Shading {
    vec3 albedo;
    vec3 f0;
    float roughness;
    float metallic;
    float sheen;
    float subsurface;
};

vec3 directLight(Shading s, vec3 n, vec3 specularNormal, vec3 v, vec3 l, vec3 radiance, bool withSpecular) {
    float ndl = dot(n, l);
    float wrap = 0.12 + 0.35 * s.subsurface;
    float diffuse = max((ndl + wrap) / (1.0 + wrap), 0.0);
    float band = smoothstep(-0.35, 0.05, ndl) * (1.0 - smoothstep(0.05, 0.55, ndl));
    vec3 color = s.albedo * (1.0 - s.metallic) * (diffuse + kScatter * band * s.subsurface);
    float nol = max(ndl, 0.0);
    if (!withSpecular || nol <= 0.0) return color * radiance;
    float nov = max(dot(n, v), 1e-3);
    vec3 h = normalize(l + v);
    float noh = max(dot(specularNormal, h), 0.0);
    float voh = max(dot(v, h), 0.0);
    vec3 fresnel = s.f0 + (1.0 - s.f0) * pow(1.0 - voh, 5.0);
    float a = s.roughness * s.roughness;
    // Cloth scatters most of its gloss into the sheen: its plain highlight stays faint.
    vec3 specular = fresnel * specularGgx(a, noh, nov, nol) * (1.0 - 0.75 * s.sheen);
    float sheenA = mix(0.3, 0.7, s.roughness);
    vec3 sheenColor = s.sheen * (0.10 + 0.45 * sqrt(s.albedo));
    vec3 sheen = sheenColor * sheenCharlie(sheenA * sheenA, max(dot(n, h), 0.0), nov, nol);
    // Sheen sits on top of the fibres and takes its light from what the diffuse gets.
    float sheenScale = 1.0 - 0.157 * s.sheen;
    return (color * sheenScale + (specular + sheen) * PI * nol) * radiance;
}

// A soft studio around the doll: bright above, darker towards the floor, blurred by roughness.
vec3 studio(vec3 dir, float roughness) {
    vec3 sharp = mix(uGroundColor, vec3(1.25), smoothstep(-0.1, 0.75, dir.y));
    return mix(sharp, 0.5 * (uSkyColor + uGroundColor) * 1.6, roughness * roughness);
}

#ifdef HAIR
// Light caught along the strands (two shifted lobes around the strand's tangent, after Kajiya and
// Kay): a bright one tinted by the highlight colour and a softer one in the hair's own colour, so
// that even black hair shows its shine.
vec3 strandHighlights(vec3 albedo, vec3 n, vec3 v, float occlusion, float keyShare) {
    vec3 dp1 = dFdx(vWorldPosition);
    vec3 dp2 = dFdy(vWorldPosition);
    vec2 duv1 = dFdx(vUv);
    vec2 duv2 = dFdy(vUv);
    vec3 along = dp2 * duv1.x - dp1 * duv2.x;  // where u stays the same: down the strand
    if (dot(along, along) < 1e-12) along = vec3(0.0, -1.0, 0.0);
    vec3 t = normalize(along - n * dot(n, along));
    vec3 h = normalize(uKeyLight + v);
    float jitter = texture(uDecalTex, vUv).r - 0.85;
    vec3 t1 = normalize(t + n * (0.12 + jitter));
    vec3 t2 = normalize(t - n * (0.10 - jitter));
    float th1 = dot(t1, h);
    float th2 = dot(t2, h);
    float lit = smoothstep(-0.2, 0.4, dot(n, uKeyLight)) * keyShare;
    float primary = pow(max(1.0 - th1 * th1, 0.0), 80.0);
    float secondary = pow(max(1.0 - th2 * th2, 0.0), 18.0);
    vec3 tint = mix(vec3(1.0), toLinear(uDecalColor.rgb), 0.5);
    return (tint * primary * 0.32 + sqrt(albedo) * secondary * 0.22) * uKeyColor * lit * occlusion;
}
#endif

vec3 shade(vec3 baseColor, float roughnessScale) {
    Shading s;
    s.albedo = toLinear(baseColor);
    s.metallic = clamp(uSurface.y, 0.0, 1.0);
    s.roughness = clamp(uSurface.x * roughnessScale, 0.06, 1.0);
    s.f0 = mix(vec3(0.04), s.albedo, s.metallic);
    float clothy = smoothstep(0.45, 0.9, s.roughness);
    s.sheen = clamp(uSurface.z, 0.0, 1.0) * clothy;
    s.subsurface = clamp(uSurface.w, 0.0, 1.0);
    float occlusion = vColor.r;

    vec3 n = normalize(vNormal);
#ifdef HAIR
    if (!gl_FrontFacing) n = -n;  // cards are seen from both sides
#endif
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    if (dot(n, v) < 0.0) n = normalize(n - 1.01 * dot(n, v) * v);  // silhouette normals facing away
#ifdef PLAIN_LIGHT
    // The plain lighting keeps the light's colours, the skin's glow, the studio's reflection and
    // the rim, and leaves out what costs most for the least: the shadow map, the relief and the
    // key light's highlight and sheen.
    vec3 specularNormal = n;
    float keyShare = 1.0;
    const bool highlights = false;
#else
    n = reliefNormal(n);
#ifdef DETAIL
    n = skinDetail(n);
#endif
    // Sequins and glitter tilt every little facet its own way, so glossy points flash as she sways.
    vec3 specularNormal = n;
    if (s.roughness < 0.25) {
        vec2 cell = floor(vUv * 96.0);
        vec3 tilt = vec3(hash(cell), hash(cell + 17.0), hash(cell + 43.0)) - 0.5;
        specularNormal = normalize(n + tilt * 0.6 * (1.0 - s.roughness * 4.0));
    }
    float keyShare = keyLightShare();
    const bool highlights = true;
#endif

    // The baked occlusion darkens creases in the fill, the studio and the rim fully, and a little in
    // the key light too, so that layers of cloth read as layers.
    // Light scattered under the skin reaches into the shadows of her own small features (the
    // nose's on the cheek and lip), most in red: skin in shadow stays warm and soft-edged.
    vec3 keyLit = mix(vec3(keyShare), vec3(1.0), s.subsurface * kShadowBleed);
    vec3 color = directLight(s, n, specularNormal, v, uKeyLight, uKeyColor * keyLit, highlights) *
                 mix(1.0, occlusion, 0.4);
    color += directLight(s, n, n, v, uFillLight, uFillColor, false) * occlusion;
    float up = n.y * 0.5 + 0.5;
    color += s.albedo * (1.0 - s.metallic) * mix(uGroundColor, uSkyColor, up) * occlusion;
    float nov = max(dot(n, v), 0.0);
    float edge = 1.0 - nov;
    float edge3 = edge * edge * edge;
    vec3 reflected = reflect(-v, n);
    vec3 envFresnel = s.f0 + (max(vec3(1.0 - s.roughness), s.f0) - s.f0) * edge3 * edge * edge;
    color += envFresnel * studio(reflected, s.roughness) * occlusion * (0.35 + 0.65 * s.metallic);
    // The rim light from behind draws her outline against the pale background.
    float rim = edge3 * clamp(dot(n, uRimLight) + 0.6, 0.0, 1.0);
    color += uRimColor * rim * (0.15 + 0.85 * s.albedo) * occlusion;
#ifdef HAIR
    color += strandHighlights(s.albedo, n, v, occlusion, keyShare);
#endif
    return toSrgb(toneMap(color * kExposure));
}
#endif

void main() {
#ifdef COVERAGE
    float coverage = texture(uMainTex, vUv).r;
    fragColor = vec4(uColor.rgb * vColor.rgb, uColor.a * vColor.a * coverage);
#else
    vec4 texel = texture(uMainTex, vUv);
    vec4 color = texel * uColor;
#ifdef VERTEX_COLOR
    color *= vColor;
#endif
#ifdef DECAL
    vec4 decal = texture(uDecalTex, vDecalUv) * uDecalColor;
    color.rgb = mix(color.rgb, decal.rgb, decal.a);
#endif
#ifdef HAIR
    // The strand picture (on the decal unit): where it leaves gaps the card is not drawn; its grey
    // shades each strand, and towards the tips the colour turns to the highlight colour a little.
    vec4 strand = texture(uDecalTex, vUv);
    if (strand.a < 0.5) discard;
    color.rgb = mix(color.rgb, uDecalColor.rgb, 0.3 * smoothstep(0.35, 1.0, vUv.y)) * strand.rgb;
    texel.a = 1.0;
#endif
#ifdef LIT
    float roughnessScale = mix(1.0, texel.a, uAlphaIsRoughness);
    color.rgb = shade(color.rgb, roughnessScale);
    color.a = mix(color.a, uColor.a, uAlphaIsRoughness);
#endif
#ifdef HAIR
    color.a = clamp((strand.a - 0.5) * 4.0 + 0.5, 0.0, 1.0);  // sharpened for alpha to coverage
#endif
    fragColor = color;
#endif
}
)";

// The switches must be the same for both stages of a program, which holds because assemble() calls
// this for either body. Each one ends in a newline, since a directive takes up its whole line.
std::string defines(ShaderKind kind) {
    switch (kind) {
        // LIT brings in shade() and its light uniforms. With uAlphaIsRoughness at 1 the texture's
        // alpha scales the roughness and the output alpha comes from uColor instead, so a glossy
        // patch does not turn transparent. For example, roughness 0.8 with a texture alpha of 0.5
        // gives 0.4, which is below the 0.45 where sheen begins, so that spot also loses its cloth
        // sheen.
        case ShaderKind::Lit:
            return "#define LIT\n";
        // The decal is mixed into the base colour before shade(), so it receives the same light as
        // the surface under it. Its weight is the picture's alpha times that of uDecalColor: 0.5
        // and 0.5 let a quarter of the decal through. The surface's own alpha is left alone, and a
        // decal of alpha 0 changes nothing.
        case ShaderKind::LitDecal:
            return "#define LIT\n#define DECAL\n";
        // Without switches main() gives the texture times uColor, with no conversion to linear
        // light or tone curve. Vertex colours are ignored.
        case ShaderKind::Unlit:
            return "";
        // Both kinds get the same source text: the vertex colour multiplies the result, so quads
        // in one draw can differ in tint and opacity.
        case ShaderKind::Sprite:
        case ShaderKind::Particle:
            return "#define VERTEX_COLOR\n";
        // COVERAGE is tested first in main() and replaces the other branch, so the colour switches
        // would do nothing beside it. The red channel is read as a glyph's coverage and scales the
        // alpha alone: coverage 0.5 with a text alpha of 0.8 gives 0.4 where the vertex alpha is
        // 1.
        case ShaderKind::Text:
            return "#define COVERAGE\n";
        // Hair uses the decal sampler for its strand picture and uDecalColor for its highlight
        // colour. DECAL must stay out, or the strand picture would also be mixed in as a decal.
        // The picture is sampled with the main uvs, not the decal's. Strand alpha below 0.5 is
        // discarded, and the rest is steepened so that 0.5 stays 0.5 and 0.625 already reaches 1.
        // That step comes after the lit one because it must replace the alpha chosen there. The
        // main texture's alpha is set to 1 first, so it cannot alter the roughness.
        case ShaderKind::Hair:
            return "#define LIT\n#define HAIR\n";
        // DETAIL adds skinDetail(), which runs after the normal map and tilts the normal that one
        // left. Its three projections are weighted by the fourth power of the model-space normal:
        // (0.6, 0.8, 0) gives about 0.24 for x and 0.76 for y, so the blend stays narrow. The
        // fragment stage then declares uModel and uNormalMatrix as the vertex stage does, and
        // their types must agree or the program does not link.
        case ShaderKind::LitDetail:
            return "#define LIT\n#define DETAIL\n";
        // The two features do not disturb each other: the decal changes the base colour, the
        // detail the normal.
        case ShaderKind::LitDecalDetail:
            return "#define LIT\n#define DECAL\n#define DETAIL\n";
    }
    // The switch has no default, so a compiler can warn when a new kind lacks its case. A value
    // outside the enum ends here and gets the unlit text.
    return "";
}

// The order is fixed: the version line first, then the switches, then the body whose #ifdef lines
// test them. A switch added after the body would have no effect.
std::string assemble(ShaderKind kind, GlslDialect dialect, LightDetail detail, std::string_view body) {
    std::string out = withDialectHeader(dialect == GlslDialect::Es300, {});
    out += defines(kind);
    // PLAIN_LIGHT is tested inside LIT parts alone, so for the other kinds it is a harmless extra
    // line. It drops the shadow map, the normal map and the key light's highlight. With DETAIL it
    // leaves skinDetail() defined but not called, so a plain detail program shades like the plain
    // one without detail, and its detail uniforms may have no location.
    if (detail == LightDetail::Plain) out += "#define PLAIN_LIGHT\n";
    out += body;
    return out;
}

}  // namespace

// The header ends in a newline, so the body can follow directly, and an empty body gives the
// header alone, as assemble() uses it. The ES header's highp also makes uniforms declared in both
// stages agree in precision, since the vertex stage defaults to highp.
std::string withDialectHeader(bool es, std::string_view body) {
    std::string out(es ? kEsHeader : kCoreHeader);
    out += body;
    return out;
}

// Names are compared exactly, including case. The detail kinds are not returned from here;
// withDetail() is the way to them.
ShaderKind shaderKindOf(const Material& material) {
    const std::string& name = material.shader();
    if (name == "Atelier/Lit") return ShaderKind::Lit;
    if (name == "Atelier/LitDecal") return ShaderKind::LitDecal;
    // These names share one program because the fragment shader writes its alpha in any case.
    // Whether that alpha is blended is a matter of OpenGL state, not of the source.
    if (name == "Atelier/Unlit" || name == "Atelier/UnlitTransparent" || name == "Atelier/CameraFeed")
        return ShaderKind::Unlit;
    if (name == "Atelier/Hair") return ShaderKind::Hair;
    if (name == "Atelier/Sprite") return ShaderKind::Sprite;
    if (name == "Atelier/Text") return ShaderKind::Text;
    if (name == "Atelier/Particle") return ShaderKind::Particle;
    // An unknown name is drawn as lit, and the result looks the same as for a material that asked
    // for it. A caller that wants to report the name has to check it itself.
    return ShaderKind::Lit;
}

// Hair and the unlit kinds have no detail variant and come back unchanged, as do the detail kinds,
// so applying this twice does no harm.
ShaderKind withDetail(ShaderKind kind) {
    if (kind == ShaderKind::Lit) return ShaderKind::LitDetail;
    if (kind == ShaderKind::LitDecal) return ShaderKind::LitDecalDetail;
    return kind;
}

// Readable labels, not the material names that shaderKindOf() takes. They are string literals, so
// the pointer stays valid and must not be freed.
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
        case ShaderKind::Hair:
            return "hair";
        case ShaderKind::LitDetail:
            return "lit with detail";
        case ShaderKind::LitDecalDetail:
            return "lit decal with detail";
    }
    return "?";
}

// Pass the same kind, dialect and detail as for the fragment stage. A full lit fragment shader
// reads vShadowPosition and vTangent, which a plain vertex shader does not write, so a mixed pair
// fails to link.
std::string vertexShaderSource(ShaderKind kind, GlslDialect dialect, LightDetail detail) {
    return assemble(kind, dialect, detail, kVertexBody);
}

// In a full lit program uShadowMap and uMainTex are samplers of different types and must point at
// different texture units, even while uShadowStrength is 0, or OpenGL refuses the draw. Strength
// scales the shadow: three of four taps lit at strength 0.8 leave 0.8 of the key light, and points
// outside the map count as lit. The tone curve runs before the return to sRGB: a neutral 1.0 first
// loses 0.04, and its peak of 0.96 is then eased to about 0.87.
std::string fragmentShaderSource(ShaderKind kind, GlslDialect dialect, LightDetail detail) {
    return assemble(kind, dialect, detail, kFragmentBody);
}

}  // namespace atelier
