#include "tools/modelgen/garment_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"

namespace atelier::modelgen {

namespace {

constexpr float kBackSide = 0.0025f;
// Only near its open edges can the inside of a garment be seen.
constexpr float kEdgeBand = 0.05f;
constexpr float kPatternRepeat = 0.3f;
constexpr float kTurn = 6.2831853f;

// The widest body, per height band and angle around the drape's axis.
class Profile {
public:
    static constexpr int kBins = 72;

    Profile(const TriMesh& surface, const std::vector<int>& labels, const DrapeLayout& layout, float band)
        : layout_(layout) {
        levels_ = std::max(2, int(std::ceil((layout.top - layout.hem) / band)) + 1);
        radius_.assign(std::size_t(levels_) * kBins, 0.0f);
        for (std::size_t i = 0; i < surface.positions.size(); ++i) {
            const vec3 p = surface.positions[i];
            if (p.y > layout.top + band || p.y < layout.hem - band || !layout.parts(labels[i])) continue;
            const vec2 d = vec2(p.x, p.z) - layout.centre;
            const int level = std::clamp(int(std::lround((layout.top - p.y) / band)), 0, levels_ - 1);
            float& r = at(level, bin(std::atan2(d.x, d.y)));
            r = std::max(r, std::min(glm::length(d), layout.cap));
        }
        for (int level = 0; level < levels_; ++level)
            smoothLevel(level);
        // Fabric hangs: going down it never comes closer to the axis than above.
        for (int level = 1; level < levels_; ++level)
            for (int b = 0; b < kBins; ++b)
                at(level, b) = std::max(at(level, b), at(level - 1, b));
    }

    int levels() const { return levels_; }
    float height(int level) const {
        return layout_.top - (layout_.top - layout_.hem) * float(level) / float(levels_ - 1);
    }
    // Interpolated between bins.
    float radius(int level, float angle) const {
        const float f = (angle / kTurn) * kBins;
        const float lo = std::floor(f);
        const int b0 = int(lo);
        const float w = f - lo;
        return glm::mix(at(level, wrap(b0)), at(level, wrap(b0 + 1)), w);
    }

private:
    static int wrap(int b) { return ((b % kBins) + kBins) % kBins; }
    static int bin(float angle) {
        return wrap(int(std::floor((angle < 0 ? angle + kTurn : angle) / kTurn * kBins)));
    }
    float& at(int level, int b) { return radius_[std::size_t(level) * kBins + std::size_t(b)]; }
    float at(int level, int b) const { return radius_[std::size_t(level) * kBins + std::size_t(b)]; }

    // Empty bins take their neighbours' widths; then a little widening over neighbours, so the
    // sheet clears the body between the sampled vertices.
    void smoothLevel(int level) {
        std::vector<float> row(kBins);
        for (int b = 0; b < kBins; ++b)
            row[std::size_t(b)] = at(level, b);
        for (int pass = 0; pass < kBins && std::count(row.begin(), row.end(), 0.0f); ++pass) {
            std::vector<float> next = row;
            for (int b = 0; b < kBins; ++b)
                if (row[std::size_t(b)] == 0)
                    next[std::size_t(b)] =
                        std::max(row[std::size_t(wrap(b - 1))], row[std::size_t(wrap(b + 1))]);
            row = next;
        }
        for (int b = 0; b < kBins; ++b) {
            const float m =
                std::max({row[std::size_t(wrap(b - 1))], row[std::size_t(b)], row[std::size_t(wrap(b + 1))]});
            at(level, b) = 0.5f * (m + std::max(row[std::size_t(b)], 0.5f * (row[std::size_t(wrap(b - 2))] +
                                                                             row[std::size_t(wrap(b + 2))])));
        }
    }

    DrapeLayout layout_;
    int levels_ = 0;
    std::vector<float> radius_;
};

}  // namespace

namespace {

GarmentContext::Surface labelledSurface(float cell) {
    GarmentContext::Surface surface{bodySurface(cell), {}};
    surface.labels.reserve(surface.mesh.positions.size());
    for (const auto& p : surface.mesh.positions)
        surface.labels.push_back(bodyPartAt(p));
    return surface;
}

}  // namespace

GarmentContext::GarmentContext(float cell, float fineCell)
    : coarse_(labelledSurface(cell)), fine_(labelledSurface(fineCell)) {}

TriMesh GarmentContext::shell(const std::vector<std::string>& parts, float offset, float margin,
                              Detail detail) const {
    const TriMesh& skin = surface(detail).mesh;
    const std::vector<int>& labels = surface(detail).labels;
    std::vector<char> wanted(kBodyParts.size(), 0);
    for (const auto& name : parts)
        if (int i = bodyPartIndex(name); i >= 0) wanted[std::size_t(i)] = 1;
    // A point belongs when it, or a point a margin above, below or to either side of it, lies on
    // a wanted part: the garment then reaches a little over the skin around its parts, so no gap
    // opens at its edges, and its border follows the parts' own smooth borders. Points far from
    // every wanted vertex are out at once, which spares the exact test almost everywhere.
    const float reach = margin * 2.0f;
    std::unordered_map<std::int64_t, std::vector<vec3>> near;
    auto key = [reach](vec3 p) {
        const glm::ivec3 c = glm::ivec3(glm::floor(p / reach)) + glm::ivec3(1 << 12);
        return (std::int64_t(c.x) << 40) | (std::int64_t(c.y) << 20) | std::int64_t(c.z);
    };
    std::vector<char> inside(skin.positions.size(), 0);
    for (std::size_t i = 0; i < skin.positions.size(); ++i) {
        if (labels[i] < 0 || !wanted[std::size_t(labels[i])]) continue;
        inside[i] = 1;
        near[key(skin.positions[i])].push_back(skin.positions[i]);
    }
    auto close = [&near, &key, reach](vec3 p) {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto it = near.find(key(p + vec3(float(dx), float(dy), float(dz)) * reach));
                    if (it == near.end()) continue;
                    for (const vec3& q : it->second)
                        if (glm::distance(p, q) < reach) return true;
                }
        return false;
    };
    const Region region = [&wanted, &close, margin](vec3 p) {
        if (!close(p)) return false;
        for (vec3 step :
             {vec3(0), vec3(0, margin, 0), vec3(0, -margin, 0), vec3(margin, 0, 0), vec3(-margin, 0, 0)}) {
            const int part = bodyPartAt(p + step);
            if (part >= 0 && wanted[std::size_t(part)]) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < skin.positions.size(); ++i)
        if (!inside[i]) inside[i] = region(skin.positions[i]);
    const TriMesh sheet = offsetMesh(clipMesh(skin, region, &inside), offset);
    return withPatternUvs(withBackSide(sheet, kBackSide, kEdgeBand), kPatternRepeat);
}

TriMesh GarmentContext::shellOver(const Region& region, float offset, Detail detail) const {
    const TriMesh& skin = surface(detail).mesh;
    return withPatternUvs(withBackSide(offsetMesh(clipMesh(skin, region), offset), kBackSide, kEdgeBand),
                          kPatternRepeat);
}

TriMesh GarmentContext::drape(const DrapeLayout& layout) const {
    const Profile profile(coarse_.mesh, coarse_.labels, layout, 0.025f);
    const bool closed = layout.arcTo - layout.arcFrom >= kTurn - 1e-4f;
    const int segments = std::max(8, int(std::ceil((layout.arcTo - layout.arcFrom) / kTurn * 56)));
    const int rings = profile.levels();
    TriMesh sheet;
    std::vector<vec3> grid;
    for (int r = 0; r < rings; ++r) {
        const float y = profile.height(r);
        const float drop = (layout.top - y);
        const float grow = layout.flare *
                           std::pow(drop / std::max(layout.top - layout.hem, 1e-3f), layout.flarePower) *
                           (layout.top - layout.hem);
        for (int s = 0; s <= segments; ++s) {
            float angle = layout.arcFrom + (layout.arcTo - layout.arcFrom) * float(s) / float(segments);
            const float wave = layout.waveDepth * (drop / std::max(layout.top - layout.hem, 1e-3f)) *
                               std::sin(angle * float(layout.waves));
            const float radius = profile.radius(r, angle < 0 ? angle + kTurn : std::fmod(angle, kTurn)) +
                                 layout.offset + grow + wave;
            grid.emplace_back(layout.centre.x + radius * std::sin(angle), y,
                              layout.centre.y + radius * std::cos(angle));
        }
    }
    const int row = segments + 1;
    auto at = [&](int r, int s) { return grid[std::size_t(r * row + s)]; };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const int sp = closed ? (s == segments ? 1 : s + 1) : std::min(s + 1, segments);
            const int sm = closed ? (s == 0 ? segments - 1 : s - 1) : std::max(s - 1, 0);
            const vec3 along = at(r, sp) - at(r, sm);
            const vec3 down = at(std::min(r + 1, rings - 1), s) - at(std::max(r - 1, 0), s);
            const vec3 n = glm::normalize(glm::cross(down, along));
            sheet.addVertex(at(r, s), n, vec2(0));
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = std::uint32_t(r * row + s), b = std::uint32_t((r + 1) * row + s);
            sheet.addTriangle(a, b, b + 1);
            sheet.addTriangle(a, b + 1, a + 1);
        }
    }
    return withPatternUvs(withBackSide(sheet, layout.thickness), kPatternRepeat);
}

}  // namespace atelier::modelgen
