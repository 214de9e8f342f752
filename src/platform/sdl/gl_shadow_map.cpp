/*
 * Draws casters into a depth texture from the light's side, so that a later pass can compare
 * against it. The constructor builds a solid and a strand program, both with the desktop header,
 * and a framebuffer that holds depth alone. A pass is begin(), then drawCaster() for each mesh,
 * then end(). begin() sets the GL state and current_, which drawCaster() relies on to skip
 * needless program switches, and remembers the framebuffer that end() binds again.
 */
#include "platform/sdl/gl_shadow_map.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "engine/core/log.h"
#include "platform/sdl/gl_shaders.h"

namespace atelier {
namespace {

constexpr std::string_view kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr std::string_view kFragmentBody = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Hair is drawn as cards: only their strands cast, the way the hair shader shows them.
constexpr std::string_view kStrandVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr std::string_view kStrandFragmentBody = R"(
in vec2 vUv;
uniform sampler2D uDecalTex;
out vec4 fragColor;
void main() {
    if (texture(uDecalTex, vUv).a < 0.5) discard;
    fragColor = vec4(1.0);
}
)";

}  // namespace

std::string shadowVertexSource(bool es) {
    return withDialectHeader(es, kVertexBody);
}

std::string shadowFragmentSource(bool es) {
    return withDialectHeader(es, kFragmentBody);
}

std::string strandShadowVertexSource(bool es) {
    return withDialectHeader(es, kStrandVertexBody);
}

std::string strandShadowFragmentSource(bool es) {
    return withDialectHeader(es, kStrandFragmentBody);
}

GlShadowMap::GlShadowMap(int size) : size_(size) {
    program_.build("shadow map", shadowVertexSource(false), shadowFragmentSource(false));
    strandProgram_.build("strand shadow map", strandShadowVertexSource(false),
                         strandShadowFragmentSource(false));
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, a shadow sampler returns the outcome of reference <= stored depth
    // instead of the depth, and linear filtering can blend neighbouring outcomes into soft edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // A depth-only target: GLES 3.0 takes GL_NONE through glDrawBuffers only.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Before anything is drawn into it, the map is cleared to "nothing in the way".
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The zero left in framebuffer_ makes ok() false; the texture stays until the destructor.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::warn("render: the shadow map's framebuffer is not complete; the doll casts no shadow");
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

Mat4 GlShadowMap::begin(const Bounds& casters, Vec3 towardsLight) {
    // A sphere's radius makes the fit independent of the light's direction; the floor keeps the
    // projection from dividing by zero when the bounds are a point.
    const float radius = std::max(glm::length(casters.extents), 1e-3f);
    // lookAt() needs an up vector that is not parallel to the view, so a nearly vertical light
    // takes Z.
    const Vec3 up = std::abs(towardsLight.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(casters.center + towardsLight * radius * 2.0f, casters.center, up);
    // The depth range leaves room on both sides of the casters. With radius 1 and a unit
    // towardsLight the eye stands 2 from the centre, the sphere spans depths 1 to 3, and the
    // planes lie at 0.5 and 3.5.
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    const Mat4 viewProj = projection * view;
    // The pass may draw into a picture of its own rather than the window: it goes back there after.
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    drawingInto_ = unsigned(drawing);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin cloth casts from either side
    glEnable(GL_DEPTH_TEST);
    // glClear() obeys the depth mask, so this must come before the clear below.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on slanted surfaces, so that a lit surface
    // does not shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    // Uniforms belong to a program, so both need the matrix. program_ comes last to be the one in
    // use, as current_ then says.
    for (const GlProgram* program : {&strandProgram_, &program_}) {
        if (!program->id()) continue;
        glUseProgram(program->id());
        glUniformMatrix4fv(program->location(Uniform::ViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    }
    current_ = &program_;
    // Scales first, then shifts: clip -1 becomes -0.5 and then 0, clip 1 becomes 1.
    const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    return toTexture * viewProj;
}

void GlShadowMap::drawCaster(unsigned vertexArray, const Mat4& world, std::size_t firstIndex, int count,
                             unsigned strands) {
    // Without a working strand program, a hair card casts as a solid one.
    const GlProgram* program = strands && strandProgram_.id() ? &strandProgram_ : &program_;
    if (program != current_) {
        glUseProgram(program->id());
        current_ = program;
    }
    if (program == &strandProgram_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, strands);
        glActiveTexture(GL_TEXTURE0);
    }
    glUniformMatrix4fv(program->location(Uniform::Model), 1, GL_FALSE, glm::value_ptr(world));
    glBindVertexArray(vertexArray);
    // firstIndex counts 32-bit indices while GL wants bytes: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
}

// Viewport, blending, culling and depth state stay as begin() set them.
void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, drawingInto_);
}

}  // namespace atelier
