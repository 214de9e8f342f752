// Points and affine transforms of the 2D painters. Coordinates run right and down, like the
// pictures' rows before they are turned over for the engine.
#pragma once
#include <cmath>

namespace atelier::artgen {

struct Pt {
    float x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, float k) {
    return {a.x * k, a.y * k};
}
inline float length(Pt a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Pt lerp(Pt a, Pt b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

constexpr float pi = 3.14159265358979f;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Pt apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transform first, then `next`.
    Affine then(const Affine& next) const {
        return {next.a * a + next.c * b, next.b * a + next.d * b,          next.a * c + next.c * d,
                next.b * c + next.d * d, next.a * e + next.c * f + next.e, next.b * e + next.d * f + next.f};
    }
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
    }
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaled(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine scaled(float s) { return scaled(s, s); }
    static Affine rotate(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Rotation by `radians` about the point (x, y).
    static Affine rotateAbout(float radians, float x, float y) {
        return translate(-x, -y).then(rotate(radians)).then(translate(x, y));
    }
};

}  // namespace atelier::artgen
