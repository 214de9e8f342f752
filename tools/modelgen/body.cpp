#include "tools/modelgen/body.h"

#include <algorithm>
#include <cmath>

namespace atelier::modelgen {

namespace {

void addHead(Solid& s) {
    s.add(Shape::ellipsoid({0, 1.650f, -0.008f}, {0.079f, 0.086f, 0.088f}, 0.03f, kHead));
    s.add(Shape::ellipsoid({0, 1.604f, 0.004f}, {0.063f, 0.072f, 0.067f}, 0.04f, kHead));
    s.add(Shape::sphere({0, 1.543f, 0.030f}, 0.021f, 0.04f, kHead));
    for (float side : {1.0f, -1.0f}) {
        s.add(Shape::sphere({0.033f * side, 1.603f, 0.036f}, 0.030f, 0.03f, kHead));
        s.add(Shape::ellipsoid({0.078f * side, 1.622f, -0.008f}, {0.010f, 0.020f, 0.013f}, 0.012f, kHead));
    }
    s.add(Shape::cone({0, 1.622f, 0.070f}, {0, 1.592f, 0.079f}, 0.0045f, 0.0072f, 0.016f, kHead));
}

void addTorso(Solid& s) {
    s.add(Shape::cone({0, 1.440f, -0.010f}, {0, 1.590f, -0.014f}, 0.042f, 0.037f, 0.03f, kTorso));
    s.add(Shape::ellipsoid({0, 1.300f, -0.008f}, {0.124f, 0.125f, 0.084f}, 0.05f, kTorso));
    s.add(Shape::ellipsoid({0, 1.130f, -0.006f}, {0.098f, 0.110f, 0.070f}, 0.08f, kTorso));
    s.add(Shape::ellipsoid({0, 0.955f, -0.012f}, {0.152f, 0.130f, 0.095f}, 0.08f, kTorso));
    for (float side : {1.0f, -1.0f}) {
        s.add(Shape::cone({0, 1.418f, -0.012f}, {0.160f * side, 1.405f, -0.012f}, 0.046f, 0.043f, 0.05f,
                          kTorso));
        s.add(Shape::sphere({0.060f * side, 0.920f, -0.045f}, 0.076f, 0.05f, kTorso));
        s.add(Shape::sphere({0.057f * side, 1.262f, 0.050f}, 0.057f, 0.04f, kTorso));
    }
}

void addArm(Solid& s, float side) {
    const Skeleton& k = skeleton();
    const int group = side > 0 ? kArmLeft : kArmRight;
    auto m = [side](vec3 p) { return mirrored(p, side); };
    s.add(Shape::sphere(m({0.176f, 1.388f, -0.008f}), 0.047f, 0.05f, group));
    s.add(Shape::cone(m(k.shoulder), m(k.elbow), 0.042f, 0.031f, 0.045f, group));
    s.add(Shape::cone(m(k.elbow), m(k.wrist), 0.031f, 0.021f, 0.015f, group));
    s.add(Shape::ellipsoid(m({0.310f, 0.836f, 0.006f}), {0.015f, 0.044f, 0.034f}, 0.02f, group));
    s.add(Shape::ellipsoid(m({0.317f, 0.785f, 0.010f}), {0.012f, 0.040f, 0.029f}, 0.015f, group));
    s.add(
        Shape::cone(m({0.303f, 0.854f, 0.028f}), m({0.303f, 0.814f, 0.044f}), 0.010f, 0.008f, 0.012f, group));
}

void addLeg(Solid& s, float side) {
    const Skeleton& k = skeleton();
    const int group = side > 0 ? kLegLeft : kLegRight;
    auto m = [side](vec3 p) { return mirrored(p, side); };
    s.add(Shape::cone(m(k.hip), m(k.knee), 0.080f, 0.049f, 0.06f, group));
    s.add(Shape::sphere(m({0.088f, 0.512f, 0.010f}), 0.043f, 0.03f, group));
    s.add(Shape::cone(m(k.knee), m(k.ankle), 0.047f, 0.027f, 0.02f, group));
    s.add(Shape::ellipsoid(m({0.094f, 0.360f, -0.018f}), {0.039f, 0.085f, 0.041f}, 0.03f, group));
    s.add(Shape::sphere(m({0.084f, 0.064f, -0.040f}), 0.029f, 0.03f, group));
    s.add(Shape::cone(m({0.084f, 0.064f, -0.040f}), m({0.088f, 0.026f, 0.085f}), 0.029f, 0.026f, 0.015f,
                      group));
    s.add(Shape::ellipsoid(m({0.088f, 0.017f, 0.118f}), {0.025f, 0.017f, 0.032f}, 0.02f, group));
}

// How far along the arm (shoulder, elbow, wrist, fingertips) the point nearest to `p` lies.
float armLength(vec3 p, float side) {
    const Skeleton& k = skeleton();
    const vec3 chain[4] = {mirrored(k.shoulder, side), mirrored(k.elbow, side), mirrored(k.wrist, side),
                           mirrored(k.fingertip, side)};
    float best = 1e9f, along = 0, start = 0;
    for (int i = 0; i < 3; ++i) {
        const vec3 ab = chain[i + 1] - chain[i];
        const float length = glm::length(ab);
        const float t = std::clamp(glm::dot(p - chain[i], ab) / (length * length), 0.0f, 1.0f);
        const float d = glm::distance(p, chain[i] + ab * t);
        if (d < best) {
            best = d;
            along = start + t * length;
        }
        start += length;
    }
    return along;
}

std::string_view sided(std::string_view left, std::string_view right, bool isLeft) {
    return isLeft ? left : right;
}

std::string_view armPart(vec3 p, bool left) {
    const float s = armLength(p, left ? 1.0f : -1.0f);
    if (s < 0.055f) return sided("Rame_Levo", "Rame_Desno", left);
    if (s < 0.150f) return sided("Nadlaktica_Levo_A", "Nadlaktica_Desno_A", left);
    if (s < 0.235f) return sided("Nadlaktica_Levo_B", "Nadlaktica_Desno_B", left);
    if (s < 0.305f) return sided("Lakat_Levo", "Lakat_Desno", left);
    if (s < 0.380f) return sided("Podlaktica_Levo_A", "Podlaktica_Desno_A", left);
    if (s < 0.450f) return sided("Podlaktica_Levo_B", "Podlaktica_Desno_B", left);
    if (s < 0.515f) return sided("Podlaktica_Levo_C", "Podlaktica_Desno_C", left);
    return sided("Saka_Levo", "Saka_Desno", left);
}

std::string_view legPart(vec3 p, bool left) {
    if (p.y < 0.085f || (p.z > 0.015f && p.y < 0.115f))
        return sided("Noga_Stopalo_Levo", "Noga_Stopalo_Desno", left);
    if (p.y < 0.175f) return sided("Noga_Clanak_Levo", "Noga_Clanak_Desno", left);
    if (p.y < 0.455f) return sided("Noga_List_Levo", "Noga_List_Desno", left);
    if (p.y < 0.565f) return sided("Noga_Koleno_Levo", "Noga_Koleno_Desno", left);
    if (p.y < 0.680f) return sided("Noga_Butina_Levo_Dole", "Noga_Butina_Desno_Dole", left);
    if (p.y < 0.800f) return sided("Noga_Butina_Levo_Gore", "Noga_Butina_Desno_Gore", left);
    return sided("Noga_Prepone_Levo", "Noga_Prepone_Desno", left);
}

std::string_view torsoPart(vec3 p) {
    const float ax = std::abs(p.x);
    const bool left = p.x > 0;
    if (p.y > 1.445f && ax < 0.060f) return "Grudi_Ledja_Vrat";
    if (p.y > 1.395f)
        return ax < 0.060f ? "Grudi_Ledja_Gore" : sided("Rame_Vrat_Levo", "Rame_Vrat_Desno", left);
    if (ax > 0.100f && p.y > 1.200f && p.y < 1.355f && p.z < 0.040f && p.z > -0.075f)
        return sided("Pazuh_Levo", "Pazuh_Desno", left);
    if (p.y > 1.335f)
        return (p.z > 0 && ax > 0.065f) ? sided("Rame_Grudi_Levo", "Rame_Grudi_Desno", left)
                                        : "Grudi_Ledja_Gore";
    if (p.y > 1.185f) return p.z > -0.005f ? "Grudi_Gore" : "Ledja";
    if (p.y > 1.125f) return "Grudi_Ledja_Dole";
    if (p.y > 1.055f) return "Stomak_Ledja_Gore";
    if (p.y > 0.985f) return "Stomak_Ledja_Dole";
    return "Kukovi_Guza";
}

}  // namespace

int bodyPartIndex(std::string_view name) {
    const auto it = std::find(kBodyParts.begin(), kBodyParts.end(), name);
    return it == kBodyParts.end() ? -1 : int(it - kBodyParts.begin());
}

const Skeleton& skeleton() {
    static const Skeleton s;
    return s;
}

vec3 mirrored(vec3 p, float side) {
    return {p.x * side, p.y, p.z};
}

const Solid& bodySolid() {
    static const Solid solid = [] {
        Solid s;
        addTorso(s);
        addHead(s);
        for (float side : {1.0f, -1.0f}) {
            addArm(s, side);
            addLeg(s, side);
        }
        return s;
    }();
    return solid;
}

int bodyPartAt(vec3 p) {
    switch (bodySolid().nearestGroup(p)) {
        case kHead:
            return bodyPartIndex("Glava");
        case kArmLeft:
            return bodyPartIndex(armPart(p, true));
        case kArmRight:
            return bodyPartIndex(armPart(p, false));
        case kLegLeft:
            return bodyPartIndex(legPart(p, true));
        case kLegRight:
            return bodyPartIndex(legPart(p, false));
        default:
            return bodyPartIndex(torsoPart(p));
    }
}

}  // namespace atelier::modelgen
