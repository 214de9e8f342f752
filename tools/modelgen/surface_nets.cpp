/*
 * Turns a distance field into a closed triangle mesh. sample fills a grid with field values,
 * coarsely first and then finely near the surface. meshField gives each cell with corners on both
 * sides a vertex, placed by cellVertex, and then lays a quad across each grid edge whose ends
 * differ in sign, joining the four cells around it. Negative means inside throughout, and zero
 * counts as outside.
 */
#include "tools/modelgen/surface_nets.h"

#include <array>
#include <cmath>

namespace atelier::modelgen {

namespace {

struct Grid {
    int nx = 0, ny = 0, nz = 0;
    vec3 origin{0};
    float cell = 0;
    std::vector<float> values;

    // x runs fastest, then y, then z: with nx = 10 and ny = 5, sample (3, 2, 1) is at (1 * 5 + 2)
    // * 10 + 3 = 73.
    std::size_t index(int i, int j, int k) const { return (std::size_t(k) * ny + j) * nx + i; }
    float at(int i, int j, int k) const { return values[index(i, j, k)]; }
    vec3 point(int i, int j, int k) const { return origin + vec3(float(i), float(j), float(k)) * cell; }
};

Grid sample(const Field& field, const Box3& box, float cell) {
    Grid grid;
    grid.cell = cell;
    grid.origin = box.lo;
    const vec3 size = box.hi - box.lo;
    // One more sample than cells, rounded up to cover the box: 1 m at a cell of 0.3 takes 4 cells
    // and 5 samples, reaching 1.2.
    grid.nx = int(std::ceil(size.x / cell)) + 1;
    grid.ny = int(std::ceil(size.y / cell)) + 1;
    grid.nz = int(std::ceil(size.z / cell)) + 1;
    grid.values.resize(std::size_t(grid.nx) * grid.ny * grid.nz);
    // A coarse pass first: far from the surface a coarse sample already tells the sign, because a
    // distance never changes faster than the distance moved.
    constexpr int kStride = 4;
    // The 2 extra leave room for rounding up to the nearest coarse sample below. Some coarse
    // points lie past the box, so the field must answer there too.
    const int cx = grid.nx / kStride + 2, cy = grid.ny / kStride + 2, cz = grid.nz / kStride + 2;
    std::vector<float> coarse(std::size_t(cx) * cy * cz);
    for (int k = 0; k < cz; ++k)
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i)
                coarse[(std::size_t(k) * cy + j) * cx + i] =
                    field(grid.point(i * kStride, j * kStride, k * kStride));
    // 4.8 cells. The nearest coarse sample is at most 2 cells off along each axis, 3.46 in all, so
    // a true distance of 4.8 or more there cannot change sign on the way. Values kept from the
    // coarse pass are right in sign only, which is enough away from crossed edges.
    const float safe = cell * kStride * 1.2f;
    for (int k = 0; k < grid.nz; ++k) {
        for (int j = 0; j < grid.ny; ++j) {
            for (int i = 0; i < grid.nx; ++i) {
                const bool border =
                    i == 0 || j == 0 || k == 0 || i == grid.nx - 1 || j == grid.ny - 1 || k == grid.nz - 1;
                const int ci = (i + kStride / 2) / kStride, cj = (j + kStride / 2) / kStride,
                          ck = (k + kStride / 2) / kStride;
                const float near = coarse[(std::size_t(ck) * cy + cj) * cx + ci];
                float value = near;
                // The box's own faces count as outside, so that a cut solid still closes.
                if (border)
                    value = cell;
                else if (std::abs(near) < safe)
                    value = field(grid.point(i, j, k));
                grid.values[grid.index(i, j, k)] = value;
            }
        }
    }
    return grid;
}

constexpr std::array<std::array<int, 6>, 12> kEdges = {{
    {0, 0, 0, 1, 0, 0},
    {0, 1, 0, 1, 1, 0},
    {0, 0, 1, 1, 0, 1},
    {0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 1, 0},
    {1, 0, 0, 1, 1, 0},
    {0, 0, 1, 0, 1, 1},
    {1, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1},
    {1, 0, 0, 1, 0, 1},
    {0, 1, 0, 0, 1, 1},
    {1, 1, 0, 1, 1, 1},
}};

// The vertex of a crossed cell: the mean of its edge crossings, then a few steps onto the surface.
vec3 cellVertex(const Grid& grid, const Field& field, int i, int j, int k) {
    // Call only for a cell with mixed corner signs: that guarantees a crossed edge, and without
    // one the mean below divides by zero.
    vec3 sum(0);
    int count = 0;
    for (const auto& e : kEdges) {
        const float a = grid.at(i + e[0], j + e[1], k + e[2]);
        const float b = grid.at(i + e[3], j + e[4], k + e[5]);
        if ((a < 0) == (b < 0)) continue;
        // Where the straight line between the two values reaches zero: a = -0.002 and b = 0.006
        // give 0.25. The signs differ, so a - b is not zero.
        const float t = a / (a - b);
        sum +=
            glm::mix(grid.point(i + e[0], j + e[1], k + e[2]), grid.point(i + e[3], j + e[4], k + e[5]), t);
        ++count;
    }
    vec3 p = sum / float(count);
    const vec3 lo = grid.point(i, j, k);
    const vec3 hi = lo + vec3(grid.cell);
    for (int step = 0; step < 3; ++step) {
        const float d = field(p);
        if (std::abs(d) < grid.cell * 0.01f) break;
        // Steps by the distance itself along the normal. The clamp keeps the vertex in its own
        // cell, so neighbouring quads keep their order; where the box cuts the solid, it also
        // stops the steps from running on to the real surface.
        p = glm::clamp(p - fieldNormal(field, p, grid.cell * 0.25f) * d, lo, hi);
    }
    return p;
}

void addQuad(TriMesh& mesh, std::array<std::uint32_t, 4> q, bool flip) {
    // Swapping two opposite corners reverses the winding and leaves the diagonals as they were.
    if (flip) std::swap(q[1], q[3]);
    // Split along the shorter diagonal, so thin quads do not make long slivers.
    const float d02 = glm::distance(mesh.positions[q[0]], mesh.positions[q[2]]);
    const float d13 = glm::distance(mesh.positions[q[1]], mesh.positions[q[3]]);
    if (d02 <= d13) {
        mesh.addTriangle(q[0], q[1], q[2]);
        mesh.addTriangle(q[0], q[2], q[3]);
    } else {
        mesh.addTriangle(q[0], q[1], q[3]);
        mesh.addTriangle(q[1], q[2], q[3]);
    }
}

}  // namespace

vec3 fieldNormal(const Field& field, vec3 p, float step) {
    const vec3 dx(step, 0, 0), dy(0, step, 0), dz(0, 0, step);
    const vec3 g(field(p + dx) - field(p - dx), field(p + dy) - field(p - dy), field(p + dz) - field(p - dz));
    const float length = glm::length(g);
    // Where the field is flat there is no direction to normalize, so straight up stands in and no
    // NaN reaches the mesh.
    return length > 1e-12f ? g / length : vec3(0, 1, 0);
}

TriMesh meshField(const Field& field, const Box3& box, float cell) {
    const Grid grid = sample(field, box, cell);
    const int cx = grid.nx - 1, cy = grid.ny - 1, cz = grid.nz - 1;
    // -1 marks a cell without a vertex. The quads never read one, because the four cells around a
    // crossed edge have corners of both signs.
    std::vector<std::int32_t> vertexOf(std::size_t(cx) * cy * cz, -1);
    auto cellIndex = [&](int i, int j, int k) { return (std::size_t(k) * cy + j) * cx + i; };
    TriMesh mesh;
    for (int k = 0; k < cz; ++k) {
        for (int j = 0; j < cy; ++j) {
            for (int i = 0; i < cx; ++i) {
                int inside = 0;
                // The bits of c choose the corner: c = 5 is one step in x and one in z.
                for (int c = 0; c < 8; ++c)
                    inside += grid.at(i + (c & 1), j + ((c >> 1) & 1), k + (c >> 2)) < 0;
                if (inside == 0 || inside == 8) continue;
                const vec3 p = cellVertex(grid, field, i, j, k);
                vertexOf[cellIndex(i, j, k)] =
                    std::int32_t(mesh.addVertex(p, fieldNormal(field, p, cell * 0.5f)));
            }
        }
    }
    auto v = [&](int i, int j, int k) { return std::uint32_t(vertexOf[cellIndex(i, j, k)]); };
    for (int k = 0; k < cz; ++k) {
        for (int j = 0; j < cy; ++j) {
            for (int i = 0; i < cx; ++i) {
                const bool in = grid.at(i, j, k) < 0;
                // The corners run counter-clockwise seen from +x, which is outwards when this end
                // is inside; otherwise the quad is flipped. The two cases below do the same for y
                // and z. The index checks lose nothing, since samples on the box's faces are all
                // outside and an edge between two of them is not crossed.
                if (j > 0 && k > 0 && in != (grid.at(i + 1, j, k) < 0))
                    addQuad(mesh, {v(i, j - 1, k - 1), v(i, j, k - 1), v(i, j, k), v(i, j - 1, k)}, !in);
                if (i > 0 && k > 0 && in != (grid.at(i, j + 1, k) < 0))
                    addQuad(mesh, {v(i - 1, j, k - 1), v(i - 1, j, k), v(i, j, k), v(i, j, k - 1)}, !in);
                if (i > 0 && j > 0 && in != (grid.at(i, j, k + 1) < 0))
                    addQuad(mesh, {v(i - 1, j - 1, k), v(i, j - 1, k), v(i, j, k), v(i - 1, j, k)}, !in);
            }
        }
    }
    return mesh;
}

}  // namespace atelier::modelgen
