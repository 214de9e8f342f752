// Signed-distance shapes: negative inside, positive outside, roughly metres away from the
// surface. Shapes are blended into one smooth solid with a polynomial smooth minimum, so that a
// thigh grows out of the hip instead of meeting it at a crease.
#pragma once
#include <functional>
#include <vector>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

using Field = std::function<float(vec3)>;

struct Box3 {
    vec3 lo{0};
    vec3 hi{0};
    Box3 grown(float by) const { return {lo - vec3(by), hi + vec3(by)}; }
    bool contains(vec3 p) const {
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    Box3 united(const Box3& other) const { return {glm::min(lo, other.lo), glm::max(hi, other.hi)}; }
};

// The smooth minimum of two distances; `k` is the width of the blend (0: a plain minimum).
float smoothMin(float a, float b, float k);
float smoothMax(float a, float b, float k);

float sphereDistance(vec3 p, vec3 centre, float radius);
// An ellipsoid's distance, exact on its axes and close elsewhere (good for blending).
float ellipsoidDistance(vec3 p, vec3 centre, vec3 radii);
// A capsule whose radius goes from ra at a to rb at b (a "round cone").
float roundConeDistance(vec3 p, vec3 a, vec3 b, float ra, float rb);
// A torus around the y axis through `centre`: ring radius R, tube radius r.
float torusDistance(vec3 p, vec3 centre, float ringRadius, float tubeRadius);
float boxDistance(vec3 p, vec3 centre, vec3 halfSize, float rounding);

// One primitive of a blended solid.
struct Shape {
    enum class Kind { Sphere, Ellipsoid, RoundCone, Torus, Box } kind = Kind::Sphere;
    vec3 a{0};            // centre, or the first end of a round cone
    vec3 b{0};            // the second end of a round cone; radii of an ellipsoid; half size of a box
    float ra = 0;         // radius (first end); ring radius of a torus; rounding of a box
    float rb = 0;         // radius at the second end; tube radius of a torus
    float blend = 0.02f;  // smooth-minimum width towards the shapes before it
    int group = 0;        // which body region the shape belongs to (for cutting the body into parts)
    bool carve = false;   // cuts itself out of the shapes before it (an eye socket, the lips' parting)

    float distance(vec3 p) const;
    Box3 bounds() const;

    static Shape sphere(vec3 c, float r, float blend = 0.02f, int group = 0);
    static Shape ellipsoid(vec3 c, vec3 radii, float blend = 0.02f, int group = 0);
    static Shape cone(vec3 a, vec3 b, float ra, float rb, float blend = 0.02f, int group = 0);
    static Shape torus(vec3 c, float ringRadius, float tubeRadius, float blend = 0.0f, int group = 0);
    static Shape box(vec3 c, vec3 halfSize, float rounding, float blend = 0.0f, int group = 0);
    // `shape` cut out of the solid instead of added to it, blended over `blend`.
    static Shape carving(Shape shape, float blend);
};

// Shapes blended in order. Shapes far from a point (beyond their bounds by more than the blend)
// are skipped, which keeps meshing a full figure fast.
class Solid {
public:
    Solid() = default;
    explicit Solid(std::vector<Shape> shapes);

    void add(const Shape& shape);
    float distance(vec3 p) const;
    // Which group's shapes are nearest to `p`, by their own (unblended) distances; carvings
    // belong to no group.
    int nearestGroup(vec3 p) const;
    Box3 bounds() const { return bounds_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

private:
    std::vector<Shape> shapes_;
    std::vector<Box3> reach_;  // each shape's bounds grown by its blend and the far distance
    Box3 bounds_{vec3(1e9f), vec3(-1e9f)};
};

}  // namespace atelier::modelgen
