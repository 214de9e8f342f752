#include "tools/modelgen/body.h"

#include <algorithm>
#include <cmath>

namespace atelier::modelgen {

namespace {

// The head of a fashion doll: a full cranium over a small, softly narrowing jaw, high cheekbones,
// a short straight nose, full lips parted by a fine line, eye sockets the eyeballs sit in, and
// ears whose lobes carry the earrings.
void addHead(Solid& s) {
    const Skeleton& k = skeleton();
    s.add(Shape::ellipsoid({0, 1.655f, -0.012f}, {0.077f, 0.088f, 0.090f}, 0.03f, kHead));
    s.add(Shape::ellipsoid({0, 1.610f, 0.002f}, {0.052f, 0.066f, 0.064f}, 0.04f, kHead));
    s.add(Shape::sphere({0, 1.541f, 0.036f}, 0.017f, 0.035f, kHead));
    for (float side : {1.0f, -1.0f}) {
        auto m = [side](vec3 p) { return mirrored(p, side); };
        // The jaw line runs from below the ear to the chin.
        s.add(Shape::cone(m({0.041f, 1.590f, -0.020f}), m({0.011f, 1.541f, 0.034f}), 0.010f, 0.009f, 0.03f,
                          kHead));
        s.add(Shape::ellipsoid(m({0.035f, 1.612f, 0.040f}), {0.021f, 0.014f, 0.021f}, 0.03f, kHead));
        s.add(Shape::ellipsoid(m({0.028f, 1.650f, 0.054f}), {0.024f, 0.008f, 0.011f}, 0.025f, kHead));
        // The ear: a flat shell standing out a little, its bowl carved in, the lobe below it.
        s.add(Shape::ellipsoid(m({0.077f, 1.626f, -0.012f}), {0.008f, 0.021f, 0.013f}, 0.008f, kHead));
        s.add(Shape::sphere(m({0.082f, 1.608f, -0.007f}), 0.0055f, 0.006f, kHead));
    }
    // The nose: a narrow bridge from between the eyes to a small rounded tip with its wings.
    s.add(Shape::cone({0, 1.634f, 0.066f}, {0, 1.596f, 0.083f}, 0.0048f, 0.0070f, 0.012f, kHead));
    s.add(Shape::sphere({0, 1.593f, 0.081f}, 0.0064f, 0.008f, kHead));
    for (float side : {1.0f, -1.0f})
        s.add(Shape::sphere({0.0078f * side, 1.5905f, 0.0735f}, 0.0046f, 0.007f, kHead));
    // Full lips: the upper with its bow, the lower fuller, with soft corners.
    const float mouth = k.mouthHeight;
    for (float side : {1.0f, -1.0f}) {
        s.add(Shape::ellipsoid({0.0070f * side, mouth + 0.0038f, 0.0665f}, {0.0118f, 0.0036f, 0.0065f},
                               0.004f, kHead));
        s.add(Shape::ellipsoid({0.0142f * side, mouth + 0.0010f, 0.0620f}, {0.0082f, 0.0027f, 0.0052f},
                               0.004f, kHead));
    }
    s.add(Shape::ellipsoid({0, mouth - 0.0040f, 0.0650f}, {0.0168f, 0.0046f, 0.0068f}, 0.005f, kHead));
    // The parting line between the lips, and the sockets the eyes sit in.
    s.add(Shape::carving(Shape::ellipsoid({0, mouth + 0.0002f, 0.0740f}, {0.0196f, 0.0007f, 0.0100f}),
                         0.0015f));
    for (float side : {1.0f, -1.0f})
        s.add(Shape::carving(
            Shape::ellipsoid({k.eyeSpacing * side, k.eyeHeight, 0.0715f}, {0.0190f, 0.0115f, 0.0095f}),
            0.004f));
}

void addTorso(Solid& s) {
    // A slender neck that widens into the trapezius towards the shoulders.
    s.add(Shape::cone({0, 1.430f, -0.014f}, {0, 1.585f, -0.012f}, 0.046f, 0.036f, 0.03f, kTorso));
    s.add(Shape::ellipsoid({0, 1.300f, -0.008f}, {0.120f, 0.125f, 0.082f}, 0.05f, kTorso));
    s.add(Shape::ellipsoid({0, 1.130f, -0.006f}, {0.094f, 0.110f, 0.068f}, 0.08f, kTorso));
    s.add(Shape::ellipsoid({0, 0.955f, -0.012f}, {0.150f, 0.130f, 0.094f}, 0.08f, kTorso));
    for (float side : {1.0f, -1.0f}) {
        auto m = [side](vec3 p) { return mirrored(p, side); };
        // Sloping shoulders: the trapezius from the neck down to the shoulder's point.
        s.add(Shape::cone(m({0.020f, 1.455f, -0.022f}), m({0.150f, 1.405f, -0.016f}), 0.036f, 0.034f, 0.06f,
                          kTorso));
        s.add(Shape::sphere(m({0.060f, 0.920f, -0.045f}), 0.076f, 0.05f, kTorso));
        s.add(Shape::sphere(m({0.056f, 1.266f, 0.048f}), 0.054f, 0.04f, kTorso));
        // The collarbone, a soft ridge from the base of the neck to the shoulder.
        s.add(Shape::cone(m({0.016f, 1.422f, 0.032f}), m({0.140f, 1.426f, 0.000f}), 0.010f, 0.011f, 0.024f,
                          kTorso));
    }
}

// Fingers hang from the knuckles and curl towards the palm (the body's side) by `curl`: 0.3 a
// relaxed hand, 1 a hand closed around a handle.
void addHand(Solid& s, float side, float curl, int group) {
    const Skeleton& k = skeleton();
    auto m = [side](vec3 p) { return mirrored(p, side); };
    const vec3 knuckles = k.wrist + vec3(0.002f, -0.070f + 0.006f * curl, 0.002f);
    s.add(Shape::ellipsoid(m((k.wrist + knuckles) * 0.5f + vec3(0.004f, 0, 0.003f)), {0.012f, 0.037f, 0.030f},
                           0.012f, group));
    struct Finger {
        float z, length, radius, spread;
    };
    const Finger fingers[] = {
        {0.020f, 0.052f, 0.0058f, 0.10f},
        {0.0065f, 0.058f, 0.0060f, 0.02f},
        {-0.0065f, 0.054f, 0.0056f, -0.05f},
        {-0.019f, 0.043f, 0.0050f, -0.12f},
    };
    const float bends[3] = {glm::radians(72.0f), glm::radians(82.0f), glm::radians(58.0f)};
    const float shares[3] = {0.46f, 0.30f, 0.24f};
    for (const Finger& f : fingers) {
        vec3 p = knuckles + vec3(0, -0.002f * std::abs(f.z) / 0.02f, f.z);
        float angle = 0;
        float r = f.radius;
        for (int j = 0; j < 3; ++j) {
            angle += bends[j] * curl;
            // Down the hand, turning towards the body as the finger curls; a little fanned out.
            const vec3 dir = glm::normalize(vec3(-std::sin(angle), -std::cos(angle), f.spread * (1 - curl)));
            const vec3 q = p + dir * f.length * shares[j];
            const float r1 = r * (j == 2 ? 0.82f : 0.92f);
            s.add(Shape::cone(m(p), m(q), r, r1, j == 0 ? 0.006f : 0.0f, group));
            p = q;
            r = r1;
        }
    }
    // The thumb, from the heel of the palm forwards and down; closed, it wraps over the fingers.
    const vec3 base = k.wrist + vec3(-0.004f, -0.022f, 0.020f);
    const vec3 mid = base + glm::mix(vec3(-0.004f, -0.024f, 0.014f), vec3(-0.014f, -0.024f, 0.004f), curl);
    const vec3 tip = mid + glm::mix(vec3(-0.003f, -0.018f, 0.004f), vec3(-0.008f, -0.012f, -0.012f), curl);
    s.add(Shape::cone(m(base), m(mid), 0.0085f, 0.0066f, 0.010f, group));
    s.add(Shape::cone(m(mid), m(tip), 0.0066f, 0.0056f, 0.0f, group));
}

void addArm(Solid& s, float side) {
    const Skeleton& k = skeleton();
    const int group = side > 0 ? kArmLeft : kArmRight;
    auto m = [side](vec3 p) { return mirrored(p, side); };
    // A slim rounded deltoid, not a padded shoulder.
    s.add(Shape::ellipsoid(m({0.166f, 1.376f, -0.010f}), {0.038f, 0.050f, 0.041f}, 0.06f, group));
    s.add(Shape::cone(m(k.shoulder), m(k.elbow), 0.038f, 0.029f, 0.04f, group));
    s.add(Shape::cone(m(k.elbow), m(k.wrist), 0.030f, 0.020f, 0.015f, group));
    // The right hand closes around a bag's handle; the left hangs relaxed.
    addHand(s, side, side > 0 ? 0.32f : 1.0f, group);
}

void addLeg(Solid& s, float side) {
    const Skeleton& k = skeleton();
    const int group = side > 0 ? kLegLeft : kLegRight;
    auto m = [side](vec3 p) { return mirrored(p, side); };
    // She stands on her right leg; the left knee bends a little forwards and in.
    const vec3 knee = side > 0 ? k.knee + vec3(-0.010f, 0.002f, 0.016f) : k.knee;
    s.add(Shape::cone(m(k.hip), m(knee), 0.080f, 0.047f, 0.06f, group));
    s.add(Shape::cone(m(knee), m(k.ankle), 0.045f, 0.026f, 0.02f, group));
    // The kneecap, and the calf's curve behind the shin.
    s.add(Shape::ellipsoid(m(knee + vec3(0, 0.004f, 0.036f)), {0.021f, 0.025f, 0.012f}, 0.02f, group));
    s.add(Shape::ellipsoid(m(glm::mix(knee, k.ankle, 0.36f) + vec3(0.004f, 0, -0.020f)),
                           {0.037f, 0.085f, 0.038f}, 0.03f, group));
    // The ankle bones: the outer one lower than the inner.
    s.add(Shape::sphere(m(k.ankle + vec3(0.017f, -0.012f, 0.002f)), 0.0085f, 0.012f, group));
    s.add(Shape::sphere(m(k.ankle + vec3(-0.016f, -0.004f, 0.004f)), 0.0085f, 0.012f, group));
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

float armReach(vec3 p) {
    switch (bodySolid().nearestGroup(p)) {
        case kArmLeft:
            return armLength(p, 1.0f);
        case kArmRight:
            return armLength(p, -1.0f);
        default:
            return -1.0f;
    }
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
