/*
 * Turns a list of batch vertices into indexed triangles and draws them in one call. draw() binds
 * the vertex array, lets reserveQuads() grow the shared index list if needed, converts the
 * vertices into scratch_ and replaces the vertex buffer's contents. Indices are rewritten only on
 * growth, vertices on every draw that has a quad.
 */
#include "platform/sdl/gl_quad_stream.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace atelier {

GlQuadStream::GlQuadStream() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // Attribute pointers record the buffer bound to GL_ARRAY_BUFFER when they are set, so this
    // bind comes before the layout.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    describeVertexLayout();
    glBindVertexArray(0);
}

GlQuadStream::~GlQuadStream() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlQuadStream::reserveQuads(int quads) {
    if (quads <= quadCapacity_) return;
    // Doubles from 256 so that growth is rare: 600 quads give a capacity of 1024, or 6144 indices.
    // Quad 1 uses vertices 4 to 7 as 4 5 6, 4 6 7.
    int capacity = quadCapacity_ ? quadCapacity_ : 256;
    while (capacity < quads)
        capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(size_t(capacity) * 6);
    for (std::uint32_t q = 0; q < std::uint32_t(capacity); ++q) {
        const std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    // The vertex array is bound, so it keeps this index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    quadCapacity_ = capacity;
}

void GlQuadStream::draw(const std::vector<BatchVertex>& vertices) {
    // Ten vertices give 2 quads: 8 vertices are copied and 12 indices drawn.
    const int quads = int(vertices.size() / 4);
    if (quads == 0) return;
    glBindVertexArray(vertexArray_);
    reserveQuads(quads);
    scratch_.resize(size_t(quads) * 4);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const BatchVertex& v = vertices[i];
        scratch_[i] = {{v.position.x, v.position.y, v.position.z},
                       {0, 0, -1},
                       {v.uv.x, v.uv.y},
                       {v.color.x, v.color.y, v.color.z, v.color.w}};
    }
    const auto bytes = GLsizeiptr(scratch_.size() * sizeof(GpuVertex));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each time, so the driver need not wait for the previous draw to read the old one.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
}

}  // namespace atelier
