// Geometry rebuilt every frame (text, particles): quads streamed into one buffer and drawn with a
// shared index list of the quad pattern (0 1 2, 0 2 3). Needs a current OpenGL context for its
// whole life.
#pragma once
#include <vector>

#include "engine/render/batch_vertex.h"
#include "platform/sdl/gl_meshes.h"

namespace atelier {

class GlQuadStream {
public:
    GlQuadStream();
    ~GlQuadStream();
    GlQuadStream(const GlQuadStream&) = delete;
    GlQuadStream& operator=(const GlQuadStream&) = delete;

    // Uploads the quads (four vertices each; a partial quad at the end is ignored) and draws them
    // with the program and textures that are bound. Leaves its vertex array bound.
    void draw(const std::vector<BatchVertex>& vertices);

private:
    void reserveQuads(int quads);

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int quadCapacity_ = 0;
    std::vector<GpuVertex> scratch_;
};

}  // namespace atelier
