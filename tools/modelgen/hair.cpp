#include "tools/modelgen/hair.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/image/image.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 0.018f;  // length of one segment of a card
constexpr vec3 kHeadCentre{0, 1.665f, -0.012f};
constexpr float kDenseV = 0.40f;       // where the cap and tied shapes sample the picture
constexpr float kRootV = 0.10f;        // the picture's strands begin between v 0 (clear) and here
constexpr float kRootLength = 0.012f;  // how much of a card, in metres, the root's rows cover
constexpr float kBangsFrom = 0.26f;    // how far back over the head (polar angle) the bangs' place starts

float hash(int i, int salt) {
    const float x = std::sin(float(i) * 12.9898f + float(salt) * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

float bodyDistance(vec3 p) {
    return bodySolid().distance(p);
}

vec3 bodyNormal(vec3 p) {
    return fieldNormal(bodyDistance, p, 0.002f);
}

// The ears keep their room: hair combs behind them, so earrings hang free.
float earRoom(vec3 p) {
    float d = 1e9f;
    for (float side : {1.0f, -1.0f})
        d = std::min(
            d, glm::length((p - vec3(0.086f * side, 1.618f, -0.004f)) / vec3(1.0f, 1.3f, 1.0f)) - 0.020f);
    return d;
}

// Loose hair is tucked behind the ears so that earrings show from the front: beside the head
// (outside the cheeks) a lock falls over the top of the ear, turns back above the lobe and passes
// behind it far enough that its card's front edge stays behind the earring, and may come forwards
// again below where earrings hang. The furthest forward it may be at height `y`.
float tuckLine(float y) {
    constexpr float kBehind = -0.034f;
    if (y > 1.645f) return 1e9f;
    if (y > 1.615f) return glm::mix(kBehind, 0.085f, (y - 1.615f) / 0.030f);
    if (y > 1.540f) return kBehind;
    return y > 1.500f ? glm::mix(kBehind, 0.100f, (1.540f - y) / 0.040f) : 1e9f;
}

// Where tops and dresses cover her (her shoulders, chest and back, below the neck), loose hair
// rests on the thickest of them, the sweater, instead of on the skin: resting inside a top, its
// lengths would be cut off by the cloth, show through it in specks where it dips, and poke their
// ends out at her sides, by the armpits. On the head and the neck it keeps its own lift.
float restingLift(vec3 p, float lift) {
    constexpr float kOverTops = 0.0095f;
    return lift + kOverTops * std::clamp((1.52f - p.y) / 0.05f, 0.0f, 1.0f);
}

// How far out to the side her trunk reaches at height `y`, her arms left out, as the front sees
// it; going up, at most a little wider than it is below, so that hair kept within it narrows in
// gradually from her shoulders to her armpits (and the neck's narrowing above them is not its).
float trunkReach(float y) {
    constexpr float kFrom = 1.0f, kTo = 1.40f, kRow = 0.01f;
    constexpr float kSpread = 0.8f;  // how much wider a metre higher up, at most
    static const std::vector<float> reach = [] {
        std::vector<float> out;
        for (int i = 0; float(i) * kRow <= kTo - kFrom + 1e-4f; ++i) {
            float widest = 0;
            for (float z = -0.14f; z <= 0.14f; z += 0.005f) {
                for (float x = 0.26f; x > widest; x -= 0.002f) {
                    const vec3 p(x, kFrom + float(i) * kRow, z);
                    if (bodyDistance(p) < 0 && bodySolid().nearestGroup(p) != kArmLeft) {
                        widest = x;
                        break;
                    }
                }
            }
            out.push_back(i ? std::min(widest, out.back() + kSpread * kRow) : widest);
        }
        return out;
    }();
    if (y >= kTo) return reach.back() + kSpread * (y - kTo);
    const float at = std::max(0.0f, (y - kFrom) / kRow);
    const auto i = std::min(std::size_t(at), reach.size() - 2);
    return glm::mix(reach[i], reach[i + 1], at - float(i));
}

// How a lock grows: from `root` along `direction`, `lift` off the skin, pulled down by gravity
// (or towards `tie` until it gets there), `length` metres long or until it falls to `hem`.
struct Lock {
    vec3 root{0};
    vec3 direction{0, -1, 0};
    float length = 0.3f;
    float hem = -1.0f;
    float lift = 0.006f;
    float width = 0.024f;
    float gravity = 0.10f;
    const vec3* tie = nullptr;
    float wave = 0.0f;  // amplitude of waves across the lock, metres
    float phase = 0.0f;
    bool tucked = false;  // passes behind the ears (loose hair)
};

std::vector<vec3> grow(const Lock& lock) {
    std::vector<vec3> points{lock.root};
    vec3 p = lock.root;
    vec3 dir = glm::normalize(lock.direction);
    const int steps = std::max(2, int(std::ceil(lock.length / kStep)));
    for (int i = 0; i < steps; ++i) {
        if (lock.tie) {
            const vec3 to = *lock.tie - p;
            if (glm::length(to) < kStep * 1.2f) {
                points.push_back(*lock.tie);
                break;
            }
            dir = glm::normalize(dir + glm::normalize(to) * 0.45f);
        } else {
            dir = glm::normalize(dir + vec3(0, -lock.gravity, 0));
        }
        vec3 next = p + dir * kStep;
        // Rest on the skin at the lock's distance, and pass the ears behind them.
        for (int pass = 0; pass < 3; ++pass) {
            if (lock.tucked && std::abs(next.x) > 0.055f) next.z = std::min(next.z, tuckLine(next.y));
            // Behind her, loose hair keeps within the outline of her trunk, card and waves
            // included: from the front none shows in the gaps between her arms and her sides.
            if (lock.tucked && next.z < 0) {
                const float keep = trunkReach(next.y) - 0.5f * lock.width - lock.wave - 0.004f;
                next.x = std::clamp(next.x, -keep, keep);
            }
            const float d = bodyDistance(next);
            const float rest = restingLift(next, lock.lift);
            // Over the top of the head hair lies on it; below its widest it falls free.
            const bool combed = next.y > 1.64f && d > rest;
            if (d < rest || combed) next += bodyNormal(next) * (rest - d) * (combed ? 0.6f : 1.0f);
            const float e = earRoom(next);
            if (e < 0) next += vec3(0, 0, e * 1.2f);
            // Past the ear a tucked lock lies against the hair under it instead of flying out
            // where the ear turned it.
            if (lock.tucked && std::abs(next.x) > 0.06f && next.y < 1.62f && next.y > 1.50f) {
                const float off = bodyDistance(next) - (lock.lift + 0.016f);
                if (off > 0) next -= bodyNormal(next) * off * 0.5f;
            }
        }
        dir = glm::normalize(next - p);
        p = next;
        points.push_back(p);
        if (lock.hem > 0 && p.y < lock.hem) break;
    }
    if (lock.wave > 0) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const float t = float(i) / float(points.size() - 1);
            const vec3 out = bodyNormal(points[i]);
            const vec3 along = glm::normalize(points[i] - points[i - 1]);
            const vec3 across = glm::normalize(glm::cross(along, out));
            points[i] += across * (lock.wave * t * std::sin(float(i) * 0.9f + lock.phase));
        }
    }
    return points;
}

// A card along `points` that faces along `normals`, `width` wide at the root and `tipWidth` at
// the tip.
void addFacingCard(TriMesh& out, const std::vector<vec3>& points, const std::vector<vec3>& normals,
                   float width, float tipWidth) {
    if (points.size() < 2) return;
    const auto base = std::uint32_t(out.positions.size());
    const std::size_t n = points.size();
    std::vector<float> lengths{0};
    for (std::size_t i = 1; i < n; ++i)
        lengths.push_back(lengths.back() + glm::distance(points[i], points[i - 1]));
    const float total = lengths.back();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(n - 1);
        // The root's rows of the picture, where the strands begin one by one, cover the first
        // centimetre or so of every card whatever its length, so that hair fades in at the hairline.
        const float s = lengths[i];
        const float v = total < 2 * kRootLength ? t
                        : s < kRootLength       ? kRootV * s / kRootLength
                                          : kRootV + (1 - kRootV) * (s - kRootLength) / (total - kRootLength);
        const vec3 along = glm::normalize(points[std::min(i + 1, n - 1)] - points[i ? i - 1 : 0]);
        vec3 across = glm::cross(along, normals[i]);
        if (glm::length(across) < 1e-4f) across = vec3(1, 0, 0);
        across = glm::normalize(across);
        const vec3 normal = glm::normalize(glm::cross(across, along));
        const float w = glm::mix(width, tipWidth, t) * 0.5f;
        out.addVertex(points[i] - across * w, normal, vec2(0.0f, v));
        out.addVertex(points[i] + across * w, normal, vec2(1.0f, v));
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = base + 2 * i;
        out.addTriangle(a, a + 1, a + 3);
        out.addTriangle(a, a + 3, a + 2);
    }
}

// A card along `points`: flat towards the outside of the head and body, `width` wide at the root
// and narrower at the tip, u across and v from root to tip.
void addCard(TriMesh& out, const std::vector<vec3>& points, float width, float tipWidth) {
    std::vector<vec3> outwards;
    outwards.reserve(points.size());
    for (const vec3& p : points)
        outwards.push_back(glm::normalize(glm::mix(bodyNormal(p), glm::normalize(p - kHeadCentre), 0.3f)));
    addFacingCard(out, points, outwards, width, tipWidth);
}

void addLock(TriMesh& out, const Lock& lock) {
    addCard(out, grow(lock), lock.width, lock.width * 0.6f);
}

// A point of the scalp in the direction (azimuth around y from the front, towards her left;
// polar angle from the top), `lift` off the skin.
vec3 onScalp(float azimuth, float polar, float lift) {
    const vec3 dir(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
    const vec3 p = castOnto(bodySolid(), kHeadCentre + dir * 0.2f, -dir, 0.25f);
    return p + bodyNormal(p) * lift;
}

// A point on the back of the head or the nape at height `y`, seen from `azimuth` (pi: straight
// behind her), `lift` off the skin.
vec3 atTheBack(float azimuth, float y, float lift) {
    const vec3 dir(std::sin(azimuth), 0, std::cos(azimuth));
    const vec3 axis(0, y, -0.012f);
    const vec3 p = castOnto(bodySolid(), axis + dir * 0.25f, -dir, 0.3f);
    return p + bodyNormal(p) * lift;
}

// The hairline that frames the face and passes behind the ears: its polar angle at `azimuth`.
float hairlineAt(float azimuth) {
    const float a = std::abs(std::remainder(azimuth, 2 * kPi));  // 0 front, pi back
    return a < 0.9f ? 0.95f + 0.35f * a : a < 1.9f ? 1.27f + 0.35f * (a - 0.9f) : 1.62f + 0.45f * (a - 1.9f);
}

// Where hair grows: the scalp above the hairline.
bool onHairline(float azimuth, float polar) {
    return polar < hairlineAt(azimuth);
}

// The tangent of the scalp at `p` nearest to `want`.
vec3 along(vec3 p, vec3 want) {
    const vec3 n = bodyNormal(p);
    const vec3 t = want - n * glm::dot(want, n);
    return glm::length(t) < 1e-4f ? vec3(0, -1, 0) : glm::normalize(t);
}

// Behind each ear, where the locks from above are turned back around the ear and leave the scalp
// between them and the top of the ear, a few short locks from the hairline fall behind the ear.
void behindTheEars(TriMesh& out, float length) {
    for (float side : {1.0f, -1.0f}) {
        for (int k = 0; k < 5; ++k) {
            const int salt = 200 + k + (side > 0 ? 0 : 10);
            const float azimuth = side * (1.66f + 0.065f * float(k) + 0.03f * hash(salt, 19));
            Lock lock;
            lock.root = onScalp(azimuth, hairlineAt(azimuth) - 0.08f, 0.005f);
            lock.direction = along(lock.root, vec3(0, -1, 0.15f));
            lock.lift = 0.0055f + 0.001f * hash(salt, 21);
            lock.length = length * (0.9f + 0.2f * hash(salt, 23));
            lock.width = 0.024f;
            lock.gravity = 0.25f;
            lock.tucked = true;
            addLock(out, lock);
        }
    }
}

// Loose hair from a parting at `partX` (0: in the middle): two layers of locks over the whole
// scalp, combed away from the parting and falling to `hem`; `fringe` adds bangs over the forehead.
void looseHair(TriMesh& out, float hem, float partX, bool fringe, float wave, float lengthCap = 1.0f) {
    int index = 0;
    for (int layer = 0; layer < 2; ++layer) {
        const float lift = layer ? 0.0085f : 0.0045f;
        for (int ring = 0; ring < 12; ++ring) {
            const float polar = 0.12f + 0.17f * float(ring) + 0.05f * float(layer);
            const int count = 6 + ring * 2;
            for (int k = 0; k < count; ++k, ++index) {
                const float azimuth =
                    2 * kPi * (float(k) + 0.5f * float(layer) + 0.3f * hash(index, 3)) / float(count);
                if (!onHairline(azimuth, polar)) continue;
                Lock lock;
                lock.root = onScalp(azimuth, polar, lift);
                const bool bangs = std::cos(azimuth) > 0.35f && polar > kBangsFrom && polar < 0.75f;
                if (fringe && bangs && std::abs(lock.root.x - partX) < 0.05f) continue;  // the bangs' place
                const float side = lock.root.x >= partX ? 1.0f : -1.0f;
                // Away from the parting, then down; at the front, back past the temples.
                const float front = std::max(0.0f, std::cos(azimuth));
                const vec3 want =
                    vec3(side * (0.05f + 0.95f * front), -0.8f, front > 0 ? -0.5f * front : -0.3f);
                lock.direction = along(lock.root, want);
                lock.lift = lift;
                lock.hem = hem + 0.03f * hash(index, 5) - 0.015f;
                lock.length = std::min(1.0f, lengthCap * (0.9f + 0.2f * hash(index, 7)));
                lock.width = 0.038f - 0.006f * float(layer);
                lock.gravity = 0.20f + 0.06f * hash(index, 9);
                lock.wave = wave;
                lock.phase = 6.0f * hash(index, 11);
                lock.tucked = true;
                addLock(out, lock);
            }
        }
    }
    if (!fringe) return;
    // Bangs: two rows across the front of the parting, combed forwards over the top of the head
    // and falling over the forehead, ending above the brows along a line that follows them (a
    // little higher towards the temples), each at its own length; they cover the place the layers
    // leave them. A third row of finer locks in front softens their ends.
    for (int row = 0; row < 3; ++row) {
        const bool fine = row == 2;
        for (int k = 0; k < (fine ? 18 : 14); ++k) {
            const int salt = 60 + row * 20 + k;
            const float spacing = fine ? 0.0056f : 0.0072f;
            const float x = partX + (float(k) - (fine ? 8.5f : 6.5f) + 0.5f * float(row % 2) +
                                     0.4f * (hash(salt, 17) - 0.5f)) *
                                        spacing;
            const vec3 above(x, 1.90f, 0.012f + 0.026f * float(std::min(row, 1)) + (fine ? 0.012f : 0.0f));
            const float across = (x - partX) / 0.05f;
            Lock lock;
            lock.root = castOnto(bodySolid(), above, {0, -1, 0}, 0.4f);
            lock.root += bodyNormal(lock.root) * (0.007f + 0.002f * float(row));
            lock.direction = along(lock.root, vec3(0.25f * across, -0.3f, 1.0f));
            lock.lift = 0.0075f + 0.002f * hash(salt, 13) - 0.0015f * float(std::min(row, 1)) +
                        (fine ? 0.001f : 0.0f);
            lock.hem = 1.660f + 0.008f * across * across + (fine ? 0.012f : 0.006f) * hash(salt, 15) -
                       (fine ? 0.004f : 0.0f);
            lock.length = 0.20f;
            lock.width = fine ? 0.012f : 0.022f;
            lock.gravity = 0.12f;
            addLock(out, lock);
        }
    }
}

// Hair pulled back over the scalp from the hairline to `tie`.
void pulledBack(TriMesh& out, const vec3& tie, float sideOnly = 0) {
    int index = 100;
    for (int ring = 0; ring < 11; ++ring) {
        const float polar = 0.15f + 0.18f * float(ring);
        const int count = 10 + ring * 3;
        for (int k = 0; k < count; ++k, ++index) {
            const float azimuth = 2 * kPi * (float(k) + 0.4f * hash(index, 17)) / float(count);
            if (!onHairline(azimuth, polar)) continue;
            Lock lock;
            lock.root = onScalp(azimuth, polar, 0.004f);
            if (sideOnly != 0 && lock.root.x * sideOnly < -0.004f) continue;
            lock.direction = along(lock.root, *&tie - lock.root);
            lock.lift = 0.004f + 0.002f * hash(index, 19);
            lock.length = 0.5f;
            lock.width = 0.026f;
            lock.tie = &tie;
            addLock(out, lock);
        }
    }
}

// A tube of hair (the dense part of the picture all round), for ties, braids and buns.
TriMesh hairTube(const std::vector<vec3>& points, float r0, float r1, int sides = 8) {
    TriMesh tube = tubeMesh(points, r0, r1, sides);
    const std::size_t ring = std::size_t(sides + 1);
    for (std::size_t i = 0; i < tube.uvs.size(); ++i) {
        const std::size_t row = i / ring;
        tube.uvs[i] = row < points.size()
                          ? vec2(0.3f + 0.4f * float(i % ring) / float(sides),
                                 glm::mix(0.12f, 0.55f, float(row) / float(points.size() - 1)))
                          : vec2(0.5f, kDenseV);
    }
    return tube;
}

// How a line of hair falls, for the tails and the braid: it leaves its start along `start` (as
// given, not normalised), each step of 1.2 cm turns it down by `gravity`, and `passes` pushes keep
// it `lift` off her head, neck and back; it ends below `hem` or at `most` points.
struct Fall {
    vec3 start{0, -1, 0};
    float hem = 0;
    float lift = 0;
    float gravity = 0;
    std::size_t most = 0;
    int passes = 1;
};

std::vector<vec3> fallLine(vec3 from, const Fall& fall) {
    std::vector<vec3> points{from};
    vec3 p = from;
    vec3 dir = fall.start;
    while (p.y > fall.hem && points.size() < fall.most) {
        dir = glm::normalize(dir + vec3(0, -fall.gravity, 0));
        vec3 next = p + dir * 0.012f;
        for (int pass = 0; pass < fall.passes; ++pass) {
            const float d = bodyDistance(next);
            if (d < fall.lift) next += bodyNormal(next) * (fall.lift - d);
        }
        dir = glm::normalize(next - p);
        p = next;
        points.push_back(p);
    }
    return points;
}

// The line a tail falls along from its tie: out along `outwards`, then down under gravity, kept
// `lift` off her head, neck and back.
std::vector<vec3> tailLine(vec3 tie, vec3 outwards, float hem, float lift) {
    return fallLine(tie, {.start = glm::normalize(outwards),
                          .hem = hem,
                          .lift = lift,
                          .gravity = 0.16f,
                          .most = 90,
                          .passes = 2});
}

// How thick a tail is at `t` along it (0 at the tie, 1 at the tip): gathered at the tie, full a
// little below it, tapering to the tip.
float tailRadius(float t, float full) {
    if (t < 0.22f) return full * (0.55f + 0.45f * std::sin(0.5f * kPi * t / 0.22f));
    return full * glm::mix(1.0f, 0.22f, std::pow((t - 0.22f) / 0.78f, 1.3f));
}

// A tail from a tie along `line`: round in section, a body of hair wrapped in strand cards that
// twist a little around it and end at different lengths, with a few finer locks outside them.
void tail(TriMesh& out, const std::vector<vec3>& line, float full) {
    const std::size_t n = line.size();
    if (n < 3) return;
    // Frames carried along the line, so that the cards keep their places around it.
    std::vector<vec3> e1(n), e2(n);
    vec3 along = glm::normalize(line[1] - line[0]);
    e1[0] = glm::normalize(glm::cross(along, std::abs(along.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        along = glm::normalize(line[std::min(i + 1, n - 1)] - line[i ? i - 1 : 0]);
        vec3 e = i ? e1[i - 1] : e1[0];
        e = glm::normalize(e - along * glm::dot(e, along));
        e1[i] = e;
        e2[i] = glm::cross(along, e);
    }
    TriMesh body = hairTube(line, full * 0.5f, full * 0.16f, 10);
    // The tube's radius follows the tail's swell: rings out from the line by the tail's radius.
    const std::size_t ring = 11;
    for (std::size_t i = 0; i < n * ring && i < body.positions.size(); ++i) {
        const std::size_t row = i / ring;
        const float t = float(row) / float(n - 1);
        const vec3 radial = body.positions[i] - line[row];
        const float r = glm::length(radial);
        if (r > 1e-6f) body.positions[i] = line[row] + radial / r * tailRadius(t, full) * 0.85f;
    }
    out.append(body);
    for (int layer = 0; layer < 2; ++layer) {
        const int count = layer ? 9 : 14;
        for (int k = 0; k < count; ++k) {
            const int index = 400 + layer * 50 + k;
            const float a0 =
                2 * kPi * (float(k) + 0.5f * float(layer) + 0.3f * hash(index, 51)) / float(count);
            const float twist = 0.8f * (hash(index, 53) - 0.5f);
            const float reach = layer ? 0.55f + 0.35f * hash(index, 55) : 0.85f + 0.15f * hash(index, 55);
            const std::size_t last = std::max<std::size_t>(2, std::size_t(float(n - 1) * reach));
            std::vector<vec3> points, normals;
            for (std::size_t i = 0; i <= last; ++i) {
                const float t = float(i) / float(n - 1);
                const float a = a0 + twist * t;
                const vec3 radial = e1[i] * std::cos(a) + e2[i] * std::sin(a);
                const float r = tailRadius(t, full) * (layer ? 1.12f + 0.10f * hash(index, 57) : 1.0f);
                points.push_back(line[i] + radial * r);
                normals.push_back(radial);
            }
            const float width = 2 * kPi * full / float(count) * (layer ? 1.2f : 1.7f);
            addFacingCard(out, points, normals, width, width * 0.25f);
        }
    }
}

// The cap under the cards: the scalp, a few millimetres out, in the dense picture. Towards its edge
// it takes the picture's root rows, so that it fades out strand by strand along a hairline that
// wavers a little, and its own edge, a few millimetres further out, is clear and never shows.
TriMesh scalpCap() {
    constexpr float kFade = 0.10f;  // polar angle over which the cap fades in from the hairline
    const auto capV = [](vec3 p) {
        const vec3 d = glm::normalize(p - kHeadCentre);
        const float azimuth = std::atan2(d.x, d.z);
        const float waver = 0.012f * std::sin(azimuth * 17.0f) + 0.008f * std::sin(azimuth * 41.0f + 1.3f);
        const float inside = hairlineAt(azimuth) + 0.05f + waver - std::acos(std::clamp(d.y, -1.0f, 1.0f));
        return inside >= kFade ? kDenseV : kRootV * std::max(0.0f, inside) / kFade;
    };
    const TriMesh mesh = meshField([](vec3 p) { return bodyDistance(p) - 0.003f; },
                                   {vec3(-0.11f, 1.56f, -0.13f), vec3(0.11f, 1.78f, 0.11f)}, 0.008f);
    TriMesh out;
    std::vector<std::int32_t> keep(mesh.positions.size(), -1);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const vec3 p = mesh.positions[mesh.indices[t + k]];
            const vec3 d = glm::normalize(p - kHeadCentre);
            inside =
                inside && onHairline(std::atan2(d.x, d.z), std::acos(std::clamp(d.y, -1.0f, 1.0f)) - 0.09f);
        }
        if (!inside) continue;
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + k];
            if (keep[v] < 0) {
                const vec3 p = mesh.positions[v];
                keep[v] = std::int32_t(out.addVertex(
                    p, mesh.normals[v],
                    vec2(0.3f + 0.4f * (0.5f + 0.5f * std::sin(std::atan2(p.x, p.z) * 24.0f)), capV(p))));
            }
            ids[k] = std::uint32_t(keep[v]);
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

// A hair tie: a small ring of hair around a tail's root.
TriMesh tieRing(vec3 centre, vec3 axis) {
    const vec3 a = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    const vec3 b = glm::cross(axis, a);
    std::vector<vec3> ring;
    for (int i = 0; i < 16; ++i) {
        const float t = 2 * kPi * float(i) / 16.0f;
        ring.push_back(centre + (a * std::cos(t) + b * std::sin(t)) * 0.013f);
    }
    ring.push_back(ring.front());
    return hairTube(ring, 0.0045f, 0.0045f, 6);
}

// Three strands crossing over one another down `axis`: each weaves from side to side and, at the
// crossings, over and under the other two.
void braid(TriMesh& out, const std::vector<vec3>& axis, float width) {
    for (int k = 0; k < 3; ++k) {
        std::vector<vec3> strand;
        for (std::size_t i = 0; i < axis.size(); ++i) {
            const float t = float(i) / float(axis.size() - 1);
            const vec3 out_ = bodyNormal(axis[i]);
            const vec3 down = glm::normalize(axis[std::min(i + 1, axis.size() - 1)] - axis[i ? i - 1 : 0]);
            const vec3 across = glm::normalize(glm::cross(down, out_));
            const float phase = float(i) * 0.55f + 2 * kPi * float(k) / 3.0f;
            const float w = width * (1.0f - 0.45f * t);
            strand.push_back(axis[i] + across * (w * std::sin(phase)) +
                             out_ * (0.5f * w * std::sin(2 * phase)));
        }
        out.append(hairTube(strand, width * 0.55f, width * 0.33f, 8));
    }
}

// The line a braid follows down the back from `from`, `lift` off her.
std::vector<vec3> downTheBack(vec3 from, float hem, float lift) {
    return fallLine(
        from,
        {.start = vec3(0, -1, -0.25f), .hem = hem, .lift = lift, .gravity = 0.3f, .most = 80, .passes = 1});
}

// A bun: a ball of hair wrapped in strands that circle it at different tilts.
void bun(TriMesh& out, vec3 centre, float radius) {
    Solid ball;
    ball.add(Shape::ellipsoid(centre, {radius, radius * 0.85f, radius}));
    TriMesh core = meshSolid(ball, 0.006f);
    for (auto& uv : core.uvs)
        uv = vec2(0.5f, kDenseV);
    out.append(core);
    for (int k = 0; k < 12; ++k) {
        const float tilt = kPi * float(k) / 12.0f;
        const vec3 axis(std::sin(tilt) * 0.8f, 0.6f + 0.3f * hash(k, 23), std::cos(tilt) * 0.8f);
        const vec3 n = glm::normalize(axis);
        const vec3 a = glm::normalize(glm::cross(n, vec3(0.3f, 0.1f, 1)));
        const vec3 b = glm::cross(n, a);
        std::vector<vec3> loop;
        for (int i = 0; i <= 20; ++i) {
            const float t = 1.6f * kPi * float(i) / 20.0f + hash(k, 25) * 6.0f;
            const vec3 dir = a * std::cos(t) + b * std::sin(t);
            loop.push_back(centre +
                           dir * vec3(radius, radius * 0.85f, radius) * (1.10f + 0.04f * float(k % 3)));
        }
        addCard(out, loop, 0.024f, 0.016f);
    }
}

}  // namespace

bool tiedUnderHats(HairStyle style) {
    return style == HairStyle::Ponytail || style == HairStyle::Bun || style == HairStyle::Pigtails;
}

TriMesh buildHair(HairStyle style, bool underHat) {
    TriMesh out = scalpCap();
    switch (style) {
        case HairStyle::LongStraight:
            looseHair(out, 1.26f, 0.012f, true, 0.0f);
            break;
        case HairStyle::Bob:
            looseHair(out, 1.56f, -0.015f, false, 0.0f, 0.30f);
            break;
        case HairStyle::LongWavy:
            looseHair(out, 1.20f, 0.0f, false, 0.012f);
            break;
        case HairStyle::Pixie: {
            int index = 300;
            for (int ring = 0; ring < 11; ++ring) {
                const float polar = 0.10f + 0.19f * float(ring);
                const int count = 10 + ring * 4 + (ring > 5 ? 10 : 0);  // closer below the crown
                for (int k = 0; k < count; ++k, ++index) {
                    const float azimuth = 2 * kPi * (float(k) + 0.5f * hash(index, 27)) / float(count);
                    if (!onHairline(azimuth, polar)) continue;
                    Lock lock;
                    lock.root = onScalp(azimuth, polar, 0.005f);
                    lock.lift = 0.005f + 0.004f * hash(index, 29);
                    lock.width = 0.024f;
                    if (polar < 1.25f) {
                        // Swept forwards and to her right over the crown, down and back at the sides.
                        lock.direction =
                            along(lock.root, vec3(-0.6f, -0.4f, std::cos(azimuth) > -0.3f ? 0.7f : -0.6f));
                        lock.length = 0.055f + 0.045f * hash(index, 31);
                        if (std::cos(azimuth) > 0.3f) lock.hem = 1.664f;  // the fringe ends above the brows
                        lock.gravity = 0.05f;
                    } else {
                        // Short and close at the sides, behind the ears and down the nape.
                        lock.direction = along(lock.root, vec3(0, -1, -0.25f));
                        lock.length = 0.055f + 0.025f * hash(index, 31);
                        lock.gravity = 0.12f;
                        lock.width = 0.022f;
                        lock.tucked = true;
                    }
                    addLock(out, lock);
                }
            }
            behindTheEars(out, 0.06f);
            break;
        }
        case HairStyle::Ponytail: {
            // High at the back of the crown, or low at the nape under a hat.
            const vec3 tie = underHat ? atTheBack(kPi, 1.612f, 0.010f) : vec3(0, 1.690f, -0.104f);
            pulledBack(out, tie);
            const vec3 axis = underHat ? vec3(0, -0.6f, -1) : vec3(0, 0.3f, -1);
            out.append(tieRing(tie + glm::normalize(axis) * 0.006f, glm::normalize(axis)));
            tail(out, tailLine(tie + glm::normalize(axis) * 0.010f, axis, 1.38f, 0.022f), 0.024f);
            break;
        }
        case HairStyle::Pigtails: {
            for (int s = 0; s < 2; ++s) {
                const float side = s ? -1.0f : 1.0f;
                // Above the ears, or low behind them under a hat.
                const vec3 tie =
                    underHat ? atTheBack(2.35f * side, 1.605f, 0.010f) : vec3(0.074f * side, 1.690f, -0.060f);
                pulledBack(out, tie, side);
                const vec3 axis = underHat ? vec3(0.7f * side, -0.4f, -0.6f) : vec3(side, 0.2f, -0.3f);
                out.append(tieRing(tie + glm::normalize(axis) * 0.006f, glm::normalize(axis)));
                tail(out, tailLine(tie + glm::normalize(axis) * 0.010f, axis, 1.42f, 0.020f), 0.018f);
            }
            break;
        }
        case HairStyle::Bun: {
            // On the crown, or low at the nape under a hat.
            const vec3 tie = underHat ? atTheBack(kPi, 1.618f, 0.004f) : vec3(0, 1.738f, -0.078f);
            pulledBack(out, tie);
            bun(out, underHat ? tie + vec3(0, -0.004f, -0.026f) : vec3(0, 1.762f, -0.092f), 0.032f);
            break;
        }
        case HairStyle::Braid: {
            static const vec3 tie{0, 1.640f, -0.113f};
            pulledBack(out, tie);
            const std::vector<vec3> axis = downTheBack(tie + vec3(0, -0.006f, -0.018f), 1.27f, 0.030f);
            braid(out, axis, 0.015f);
            out.append(tieRing(axis.back(), glm::normalize(axis.back() - axis[axis.size() - 2])));
            // The loose end below the tie.
            for (int k = 0; k < 8; ++k) {
                Lock lock;
                lock.root = axis.back() + vec3(0.004f * float(k % 3 - 1), 0, 0.003f * float(k % 2));
                lock.direction = vec3(0.15f * float(k % 3 - 1), -1, -0.2f);
                lock.length = 0.06f + 0.02f * hash(k, 33);
                lock.width = 0.016f;
                lock.lift = 0.016f;
                addLock(out, lock);
            }
            break;
        }
    }
    return out;
}

std::vector<std::uint8_t> strandPng() {
    constexpr int kWide = 128, kHigh = 256, kStrands = 44;
    Image image = Image::filled(kWide, kHigh, 4, 255, 255, 255, 0);
    for (int y = 0; y < kHigh; ++y) {
        const float v = (float(y) + 0.5f) / float(kHigh);
        for (int x = 0; x < kWide; ++x) {
            const float u = (float(x) + 0.5f) / float(kWide);
            // How far from the middle of the card (0) to its edge (1). A card is shaped like a lock:
            // its middle begins first at the root and reaches furthest to the tip, so that even
            // where the picture is seen small, blurred, a card starts and ends in a soft point
            // rather than a square.
            const float side = std::abs(u - 0.5f) * 2.0f;
            const float edge = std::min(u, 1.0f - u) / 0.25f;
            // The middle of a card is solid from its root rows to near the tip; towards the edges,
            // single strands.
            const bool solid = edge >= 1.0f && v > kRootV * (0.5f + side) && v < 0.80f - 0.4f * side;
            float alpha = solid ? 1.0f : 0.0f;
            float shade = 0;
            float nearest = 1e9f;
            for (int k = 0; k < kStrands; ++k) {
                const float centre = (float(k) + 0.3f + 0.4f * hash(k, 41)) / float(kStrands);
                const float from =
                    kRootV * std::clamp(0.15f + 0.6f * side + 0.5f * (hash(k, 45) - 0.5f), 0.05f, 0.95f);
                const float end = 0.99f - 0.30f * side - 0.14f * hash(k, 43);
                const float dist = std::abs(u - centre) * float(kWide);
                if (dist < nearest) {
                    nearest = dist;
                    shade = 0.78f + 0.22f * hash(k, 47);
                }
                if (v < from || v > end) continue;
                // Thin where the strand begins and where it ends.
                const float half = 1.3f * std::sqrt(std::min({1.0f, (v - from) / 0.04f, (end - v) / 0.3f}));
                alpha = std::max(alpha, std::clamp(half + 0.5f - dist, 0.0f, 1.0f));
            }
            const float root = 0.72f + 0.28f * std::min(1.0f, v / 0.12f);
            const auto grey = std::uint8_t(std::lround(std::clamp(shade * root, 0.0f, 1.0f) * 255.0f));
            std::uint8_t* px = image.at(x, y);
            px[0] = px[1] = px[2] = grey;
            px[3] = std::uint8_t(std::lround(alpha * 255.0f));
        }
    }
    return encodePng(image);
}

}  // namespace atelier::modelgen
