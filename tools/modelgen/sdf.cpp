/*
 * Computes distances to primitive shapes and folds them into one solid. A Shape picks the formula
 * for its kind, and a Solid runs through its shapes in the order they were added, joining each to
 * the result so far or carving it out. Order therefore matters: a carving leaves later shapes
 * whole. Solid keeps a box of influence beside each shape, so that a query can pass over the
 * distant ones. The code that joins two triangle meshes is here too.
 */
#include "tools/modelgen/sdf.h"

#include <algorithm>
#include <cmath>

namespace atelier::modelgen {

namespace {
// Points farther than this from every shape count as plainly outside: meshing only needs the
// values near the surface.
constexpr float kFar = 0.05f;
}  // namespace

void TriMesh::append(const TriMesh& other) {
    // Read before the insertions, while it still counts only the old vertices: with 4 of them,
    // index 2 of the other mesh becomes 6.
    const auto base = std::uint32_t(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (auto index : other.indices)
        indices.push_back(base + index);
}

float smoothMin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    // h is 1 where the distances are equal and 0 once they differ by k or more, so the blend
    // lowers the minimum by at most k / 4: a = b = 0.01 with k = 0.02 gives 0.005.
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

float smoothMax(float a, float b, float k) {
    return -smoothMin(-a, -b, k);
}

float sphereDistance(vec3 p, vec3 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float ellipsoidDistance(vec3 p, vec3 centre, vec3 radii) {
    const vec3 q = p - centre;
    const float k0 = glm::length(q / radii);
    const float k1 = glm::length(q / (radii * radii));
    // At the centre the formula would divide zero by zero; the nearest surface point is the
    // smallest radius away.
    if (k1 < 1e-9f) return -std::min(radii.x, std::min(radii.y, radii.z));
    // Zero on the surface, where k0 is 1. With radii (2, 1, 1) and q = (4, 0, 0), k0 is 2 and k1
    // is 1, which gives the true distance 2.
    return k0 * (k0 - 1.0f) / k1;
}

float roundConeDistance(vec3 p, vec3 a, vec3 b, float ra, float rb) {
    const vec3 ba = b - a;
    const float l2 = glm::dot(ba, ba);
    const float rr = ra - rb;
    const float a2 = l2 - rr * rr;
    // The two ends must differ, or this divides by zero. The lengths below carry a factor of l2 to
    // save square roots, and il2 takes it out again.
    const float il2 = 1.0f / l2;
    const vec3 pa = p - a;
    const float y = glm::dot(pa, ba);
    const float z = y - l2;
    const vec3 xv = pa * l2 - ba * y;
    const float x2 = glm::dot(xv, xv);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    const float k = std::copysign(1.0f, rr) * rr * rr * x2;
    // Three regions: nearest to the ball at b, to the ball at a, or to the slanted side between
    // them. With equal radii k is 0, and the signs of z and y alone decide.
    if (std::copysign(1.0f, z) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
    if (std::copysign(1.0f, y) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

float torusDistance(vec3 p, vec3 centre, float ringRadius, float tubeRadius) {
    const vec3 q = p - centre;
    const float ring = std::sqrt(q.x * q.x + q.z * q.z) - ringRadius;
    return std::sqrt(ring * ring + q.y * q.y) - tubeRadius;
}

float boxDistance(vec3 p, vec3 centre, vec3 halfSize, float rounding) {
    // The core is shrunk by the rounding that is subtracted again below, so the flat faces stay at
    // halfSize: 0.1 with rounding 0.02 puts a point at x = 0.15 at 0.07 - 0.02 = 0.05.
    const vec3 q = glm::abs(p - centre) - (halfSize - vec3(rounding));
    return glm::length(glm::max(q, vec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - rounding;
}

float Shape::distance(vec3 p) const {
    switch (kind) {
        case Kind::Sphere:
            return sphereDistance(p, a, ra);
        case Kind::Ellipsoid:
            return ellipsoidDistance(p, a, b);
        case Kind::RoundCone:
            return roundConeDistance(p, a, b, ra, rb);
        case Kind::Torus:
            return torusDistance(p, a, ra, rb);
        case Kind::Box:
            return boxDistance(p, a, b, ra);
    }
    return kFar;
}

Box3 Shape::bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return {a - vec3(ra), a + vec3(ra)};
        case Kind::Ellipsoid:
            return {a - b, a + b};
        case Kind::RoundCone:
            return Box3{a - vec3(ra), a + vec3(ra)}.united({b - vec3(rb), b + vec3(rb)});
        case Kind::Torus:
            return {a - vec3(ra + rb, rb, ra + rb), a + vec3(ra + rb, rb, ra + rb)};
        case Kind::Box:
            return {a - b, a + b};
    }
    return {};
}

Shape Shape::sphere(vec3 c, float r, float blend, int group) {
    Shape s;
    s.kind = Kind::Sphere;
    s.a = c;
    s.ra = r;
    s.blend = blend;
    s.group = group;
    return s;
}

Shape Shape::ellipsoid(vec3 c, vec3 radii, float blend, int group) {
    Shape s;
    s.kind = Kind::Ellipsoid;
    s.a = c;
    s.b = radii;
    s.blend = blend;
    s.group = group;
    return s;
}

Shape Shape::cone(vec3 a, vec3 b, float ra, float rb, float blend, int group) {
    Shape s;
    s.kind = Kind::RoundCone;
    s.a = a;
    s.b = b;
    s.ra = ra;
    s.rb = rb;
    s.blend = blend;
    s.group = group;
    return s;
}

Shape Shape::torus(vec3 c, float ringRadius, float tubeRadius, float blend, int group) {
    Shape s;
    s.kind = Kind::Torus;
    s.a = c;
    s.ra = ringRadius;
    s.rb = tubeRadius;
    s.blend = blend;
    s.group = group;
    return s;
}

Shape Shape::box(vec3 c, vec3 halfSize, float rounding, float blend, int group) {
    Shape s;
    s.kind = Kind::Box;
    s.a = c;
    s.b = halfSize;
    s.ra = rounding;
    s.blend = blend;
    s.group = group;
    return s;
}

Shape Shape::carving(Shape shape, float blend) {
    shape.carve = true;
    shape.blend = blend;
    return shape;
}

Solid::Solid(std::vector<Shape> shapes) {
    for (const auto& shape : shapes)
        add(shape);
}

void Solid::add(const Shape& shape) {
    shapes_.push_back(shape);
    // Must stay in step with shapes_, as distance reads both by one index. A shape beyond blend +
    // kFar cannot alter a result that is within kFar of the surface, so skipping it there leaves
    // the surface alone.
    reach_.push_back(shape.bounds().grown(shape.blend + kFar));
    bounds_ = bounds_.united(shape.bounds());
}

float Solid::distance(vec3 p) const {
    float d = kFar;
    bool any = false;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (!reach_[i].contains(p)) continue;
        const float own = shapes_[i].distance(p);
        if (shapes_[i].carve) {
            if (any) d = smoothMax(d, -own, shapes_[i].blend);
            continue;
        }
        // The first shape in reach is taken as it is: blending it with the starting kFar would
        // bend the surface towards a shape that does not exist.
        d = any ? smoothMin(d, own, shapes_[i].blend) : own;
        any = true;
    }
    return any ? d : kFar;
}

// Goes through the shapes without the reach test, so a distant point still finds a group. A tie
// keeps the earlier shape, and a solid with nothing but carvings gives -1.
int Solid::nearestGroup(vec3 p) const {
    float best = 1e9f;
    int group = -1;
    for (const auto& shape : shapes_) {
        if (shape.carve) continue;
        const float d = shape.distance(p);
        if (d < best) {
            best = d;
            group = shape.group;
        }
    }
    return group;
}

}  // namespace atelier::modelgen
