/*
 * Smooths a box of the framebuffer by copying it into a texture and drawing it back over itself
 * through the filter, because a shader may not read the framebuffer it is writing to. The
 * constructor builds the program and an empty vertex array once; the texture is made by the first
 * apply() and kept for later ones. If the program does not build, apply() returns before it
 * touches any GL state and the picture stays as drawn. Texture and framebuffer share one set of
 * pixel coordinates, which is what lets the fragment shader find its own pixel from gl_FragCoord.
 */
#include "platform/sdl/gl_fxaa.h"

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/sdl/gl_shaders.h"

namespace atelier {
namespace {

// One triangle that covers the viewport, made from the vertex number alone.
constexpr std::string_view kVertexBody = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The compact FXAA: the luma gradient of the four diagonal neighbours gives the edge's direction;
// two or four taps along it blend the edge, and the wider blend is kept only when its luma stays
// within the neighbourhood's range (so thin lines do not wash out).
constexpr std::string_view kFragmentBody = R"(
uniform sampler2D uMainTex;
out vec4 fragColor;

const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec2 texel = 1.0 / vec2(textureSize(uMainTex, 0));
    vec2 uv = gl_FragCoord.xy * texel;
    vec3 nw = texture(uMainTex, uv + vec2(-1.0, -1.0) * texel).rgb;
    vec3 ne = texture(uMainTex, uv + vec2(1.0, -1.0) * texel).rgb;
    vec3 sw = texture(uMainTex, uv + vec2(-1.0, 1.0) * texel).rgb;
    vec3 se = texture(uMainTex, uv + vec2(1.0, 1.0) * texel).rgb;
    vec3 m = texture(uMainTex, uv).rgb;
    float lNw = luma(nw), lNe = luma(ne), lSw = luma(sw), lSe = luma(se), lM = luma(m);
    float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
    float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
    vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
    float reduce = max((lNw + lNe + lSw + lSe) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * texel;
    vec3 a = 0.5 * (texture(uMainTex, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uMainTex, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uMainTex, uv - dir * 0.5).rgb + texture(uMainTex, uv + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace

std::string fxaaVertexSource(bool es) {
    return withDialectHeader(es, kVertexBody);
}

std::string fxaaFragmentSource(bool es) {
    return withDialectHeader(es, kFragmentBody);
}

GlFxaa::GlFxaa() {
    program_.build("edge smoothing", fxaaVertexSource(false), fxaaFragmentSource(false));
    // The triangle reads no attributes, but a core profile refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &vertexArray_);
}

GlFxaa::~GlFxaa() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void GlFxaa::apply(PixelBox box, int drawableWidth, int drawableHeight) {
    if (!ok() || box.width <= 0 || box.height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The texture is as large as the whole drawable, not the box, so a pixel at (x, y) is copied
    // to texel (x, y). Both sizes start at 0, so the first call gets its storage here, and later
    // ones only when the drawable changes size.
    if (width_ != drawableWidth || height_ != drawableHeight) {
        width_ = drawableWidth;
        height_ = drawableHeight;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is a single level, and the default minifying filter expects mipmaps, without which
        // the texture would be incomplete. Linear filtering also matters to the filter itself,
        // whose taps fall between texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.x, box.y, box.width, box.height);
    // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), so the triangle overhangs the
    // viewport and clipping trims it to the box.
    glViewport(box.x, box.y, box.width, box.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // All eight stencil bits are compared, so a pixel holding 3 is left alone as much as one
    // holding 0. The keep operations leave the marks as they were.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(program_.id());
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace atelier
