// GlShadowMap: the depth of the lit meshes seen from the key light, drawn before a camera pass, so
// that the doll casts a soft shadow on the pedestal and on herself (the lit shader reads it with
// percentage-closer filtering). The light looks along its direction at a box fitted around the
// casters; what lies outside the box is unshadowed.
// Needs a current OpenGL context for its whole life.
#pragma once
#include "engine/core/math.h"
#include "platform/sdl/gl_program.h"

namespace atelier {

class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ok() const { return program_.id() != 0 && framebuffer_ != 0; }
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

    // Binds the map for drawing casters inside `casters` lit from `towardsLight`; returns the
    // matrix from world space to the map's texture space (xy) and depth (z), all 0 to 1.
    Mat4 begin(const Bounds& casters, Vec3 towardsLight);
    // `strands`: the GL texture of a hair card's strands, whose alpha says what casts; 0 for a solid
    // caster. Leaves texture unit 1 bound to it.
    void drawCaster(unsigned vertexArray, const Mat4& world, std::size_t firstIndex, int count,
                    unsigned strands = 0);
    // Back to the default framebuffer; the caller sets its viewport again.
    void end();

private:
    GlProgram program_;
    GlProgram strandProgram_;
    const GlProgram* current_ = nullptr;  // in use between begin() and end()
    int size_ = 0;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned drawingInto_ = 0;  // the framebuffer bound before begin(), bound again by end()
};

std::string shadowVertexSource(bool es);
std::string shadowFragmentSource(bool es);
std::string strandShadowVertexSource(bool es);
std::string strandShadowFragmentSource(bool es);

}  // namespace atelier
