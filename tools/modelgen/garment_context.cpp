#include "tools/modelgen/garment_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "tools/modelgen/body.h"
#include "tools/modelgen/cloth_drape.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/panel_uvs.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

constexpr float kBackSide = 0.0025f;
// Only near its open edges can the inside of a garment be seen.
constexpr float kEdgeBand = 0.05f;
constexpr float kPatternRepeat = 0.3f;
constexpr float kTurn = 6.2831853f;
constexpr float kHemRadius = 0.0018f;  // the rolled hem along a garment's open edges
constexpr int kEdgePasses = 24;
constexpr float kHemStep = 0.008f;      // between the rings of a hem's roll
constexpr float kCuffBand = 0.012f;     // how far up from a sleeve's hem its cuff reaches
constexpr float kOverCuff = 0.004f;     // how close above its cuff a sleeve's cloth comes down
constexpr float kRingSpacing = 0.025f;  // between the rings of most drapes

// The widest body, per height band and angle around the drape's axis.
class Profile {
public:
    static constexpr int kBins = 72;

    // The rings lie at the drape's top and hem and on a grid of `spacing` in between that every
    // drape shares, so two drapes at one height (a belt over a loose top) clear the body alike.
    // A point of the body counts for the rings up to `band` above it.
    Profile(const TriMesh& surface, const std::vector<int>& labels, const DrapeLayout& layout, float spacing,
            float band) {
        heights_.push_back(layout.top);
        for (float k = std::floor(layout.top / spacing); k * spacing > layout.hem + 0.25f * spacing;
             k -= 1.0f)
            if (k * spacing < layout.top - 0.25f * spacing) heights_.push_back(k * spacing);
        heights_.push_back(layout.hem);
        levels_ = int(heights_.size());
        radius_.assign(std::size_t(levels_) * kBins, 0.0f);
        const float from = std::max(layout.top, layout.hangFrom);
        for (std::size_t i = 0; i < surface.positions.size(); ++i) {
            const vec3 p = surface.positions[i];
            if (p.y > from + band || p.y < layout.hem - band || !layout.parts(labels[i])) continue;
            const vec2 d = vec2(p.x, p.z) - layout.centre;
            // Rings a little further up count the point too: the meshed body has a vertex only
            // every cell or so, and a ring must not miss the body between its vertices.
            const int b = bin(std::atan2(d.x, d.y));
            for (int level = ringAbove(p.y); level >= 0 && heights_[std::size_t(level)] <= p.y + band;
                 --level) {
                float& r = at(level, b);
                r = std::max(r, std::min(glm::length(d), layout.cap));
            }
        }
        // Fabric hangs: going down it never comes closer to the axis than above.
        for (int level = 0; level < levels_; ++level) {
            smoothLevel(level);
            for (int b = 0; level > 0 && b < kBins; ++b)
                at(level, b) = std::max(at(level, b), at(level - 1, b));
        }
        // Rings at the top that found no body take the first ring below that did.
        for (int level = levels_ - 2; level >= 0; --level)
            for (int b = 0; b < kBins; ++b)
                if (at(level, b) == 0) at(level, b) = at(level + 1, b);
    }

    int levels() const { return levels_; }
    float height(int level) const { return heights_[std::size_t(level)]; }
    // Interpolated between bins.
    float radius(int level, float angle) const {
        const float f = (angle / kTurn) * kBins;
        const float lo = std::floor(f);
        const int b0 = int(lo);
        const float w = f - lo;
        return glm::mix(at(level, wrap(b0)), at(level, wrap(b0 + 1)), w);
    }

private:
    // A point counts for the ring at or above it (and so, as the fabric hangs, for every ring
    // further down): both rings around it clear it, and so does the sheet between them.
    int ringAbove(float y) const {
        int level = 0;
        while (level + 1 < levels_ && heights_[std::size_t(level + 1)] >= y)
            ++level;
        return level;
    }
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
        // A bin that found no body takes the ring above first (the fabric hangs from there), and
        // only then its neighbours' widths, which may belong to quite another side of the body.
        for (int b = 0; b < kBins; ++b)
            row[std::size_t(b)] = at(level, b) == 0 && level > 0 ? at(level - 1, b) : at(level, b);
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

    std::vector<float> heights_;  // top first
    int levels_ = 0;
    std::vector<float> radius_;
};

// The way out of the body at `p`.
vec3 awayFromBody(vec3 p) {
    const Solid& body = bodySolid();
    constexpr float h = 0.002f;
    const vec3 g(body.distance(p + vec3(h, 0, 0)) - body.distance(p - vec3(h, 0, 0)),
                 body.distance(p + vec3(0, h, 0)) - body.distance(p - vec3(0, h, 0)),
                 body.distance(p + vec3(0, 0, h)) - body.distance(p - vec3(0, 0, h)));
    const float length = glm::length(g);
    return length > 1e-9f ? g / length : vec3(0, 1, 0);
}

// Points along a line about `step` apart (its first and last kept), so a hem costs what it shows.
std::vector<vec3> resampled(const std::vector<vec3>& line, float step) {
    std::vector<vec3> out{line.front()};
    float travelled = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        travelled += glm::distance(line[i - 1], line[i]);
        if (travelled < step && i + 1 < line.size()) continue;
        out.push_back(line[i]);
        travelled = 0;
    }
    return out;
}

// The open edges of a sheet cut from the meshed body follow the mesh's cells in small steps.
// Each edge is smoothed along itself (its points keep their own height over the skin, so the
// smoothing does not pull an armhole into the arm), and a rolled hem of real thickness is laid
// along it: returned apart, so the sheet's back side is not doubled under it.
TriMesh finishEdges(TriMesh& sheet) {
    const Solid& body = bodySolid();
    TriMesh hems;
    for (const EdgeChain& chain : openEdges(sheet)) {
        const std::size_t n = chain.vertices.size();
        if (n < 4) continue;
        std::vector<vec3> points(n), out(n);
        std::vector<float> height(n);
        for (std::size_t i = 0; i < n; ++i) {
            points[i] = sheet.positions[chain.vertices[i].front()];
            height[i] = body.distance(points[i]);
        }
        // Away from the cloth, along the surface: the chain runs with the cloth on its left.
        for (std::size_t i = 0; i < n; ++i) {
            const vec3 along = points[chain.closed || i + 1 < n ? (i + 1) % n : i] -
                               points[chain.closed || i > 0 ? (i + n - 1) % n : i];
            const vec3 w = glm::cross(along, sheet.normals[chain.vertices[i].front()]);
            out[i] = glm::length(w) > 1e-9f ? glm::normalize(w) : vec3(0);
        }
        const std::vector<vec3> start = points;
        for (int pass = 0; pass < kEdgePasses; ++pass) {
            std::vector<vec3> p = points;
            std::vector<float> h = height;
            for (std::size_t i = 0; i < n; ++i) {
                if (!chain.closed && (i == 0 || i + 1 == n)) continue;
                const std::size_t before = (i + n - 1) % n, after = (i + 1) % n;
                p[i] = 0.5f * points[i] + 0.25f * (points[before] + points[after]);
                h[i] = 0.5f * height[i] + 0.25f * (height[before] + height[after]);
            }
            for (std::size_t i = 0; i < n; ++i) {
                // The edge only ever grows: the notches fill in to the line of the points between
                // them, and a corner is never cut back off the skin it covers.
                const float back = glm::dot(p[i] - start[i], out[i]);
                if (back < 0) p[i] -= back * out[i];
                p[i] += awayFromBody(p[i]) * std::clamp(h[i] - body.distance(p[i]), -0.01f, 0.01f);
            }
            points = std::move(p);
            height = std::move(h);
        }
        std::vector<vec3> line;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::uint32_t v : chain.vertices[i])
                sheet.positions[v] = points[i];
            // The roll lies mostly under the edge, so that it stays below the next layer out.
            line.push_back(points[i] - awayFromBody(points[i]) * (0.3f * kHemRadius));
        }
        if (chain.closed) line.push_back(line.front());
        hems.append(patternedTube(resampled(line, kHemStep), kHemRadius, kHemRadius, 5, kPatternRepeat));
    }
    return hems;
}

// What hanging cloth falls onto: the trunk, the legs and the feet. The arms hang beside a skirt,
// not in it.
const Solid& hangingBody() {
    static const Solid solid = [] {
        Solid out;
        for (const Shape& shape : bodySolid().shapes())
            if (shape.group != kArmLeft && shape.group != kArmRight) out.add(shape);
        return out;
    }();
    return solid;
}

// A point of a layout's own frame in the doll's space (a sleeve's frame is turned along the arm).
vec3 inDoll(const DrapeLayout& layout, vec3 p) {
    return layout.tilted ? layout.pivot + layout.tilt * (p - layout.pivot) : p;
}

vec3 inLayout(const DrapeLayout& layout, vec3 p) {
    return layout.tilted ? layout.pivot + glm::transpose(layout.tilt) * (p - layout.pivot) : p;
}

// The shapes of the limb a sheet that follows the skin is laid around (the arm nearest its axis).
Solid limbAround(const DrapeLayout& layout) {
    const vec3 centre =
        inDoll(layout, vec3(layout.centre.x, 0.5f * (layout.top + layout.hem), layout.centre.y));
    const int group = bodySolid().nearestGroup(centre);
    Solid limb;
    for (const Shape& shape : bodySolid().shapes())
        if (shape.group == group && !shape.carve) limb.add(shape);
    return limb;
}

// How far out from `axis` along `out` (both in the layout's frame) a point lies `layout.offset`
// over the skin of `limb`.
float skinRadius(const DrapeLayout& layout, const Solid& limb, vec3 axis, vec3 out) {
    float radius = 0.05f;
    for (int step = 0; step < 12; ++step)
        radius -= limb.distance(inDoll(layout, axis + out * radius)) - layout.offset;
    return radius;
}

// Whether a drape's ring at height `y` is its cuff, held as laid.
bool isCuff(const DrapeLayout& layout, float y) {
    return layout.gatherBelow > layout.hem && y <= layout.hem + kCuffBand + 1e-4f;
}

// How far out a fold stands at `angle`, from -1 to 1: `lobes` folds around, some a little wider
// than others, as cloth gathers.
float fold(float angle, int lobes) {
    return std::sin(float(lobes) * angle + 0.7f * std::sin(3.0f * angle + 1.1f) +
                    0.35f * std::sin(5.0f * angle + 2.3f));
}

float ringLength(const std::vector<vec3>& grid, int ring, int row) {
    float length = 0;
    for (int c = 0; c + 1 < row; ++c)
        length += glm::distance(grid[std::size_t(ring * row + c)], grid[std::size_t(ring * row + c + 1)]);
    return length;
}

// A sheet as narrow as a sleeve settles with creases a cell or two wide, finer than its grid can
// show (they fold its triangles over); a few passes moving each free particle halfway towards its
// neighbours' middle smooth them out while the folds, many cells wide, stay. The solid is kept
// out after each pass.
void smoothCreases(ClothSheet& cloth, int rings, int columns, bool closed, const Field& solid,
                   float clearance) {
    constexpr int kPasses = 2;
    auto at = [&](int r, int c) {
        return cloth.positions[std::size_t(r * columns + (c + columns) % columns)];
    };
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<vec3> next = cloth.positions;
        for (int r = 1; r + 1 < rings; ++r) {
            for (int c = closed ? 0 : 1; c < (closed ? columns : columns - 1); ++c) {
                const std::size_t i = std::size_t(r * columns + c);
                if (cloth.inverseMass[i] <= 0) continue;
                const vec3 middle = 0.25f * (at(r - 1, c) + at(r + 1, c) + at(r, c - 1) + at(r, c + 1));
                vec3 p = glm::mix(cloth.positions[i], middle, 0.5f);
                const float d = solid(p);
                if (d < clearance) p += fieldNormal(solid, p, 0.002f) * (clearance - d);
                next[i] = p;
            }
        }
        cloth.positions = std::move(next);
    }
}

// A drape let fall as cloth below `layout.settleBelow`. `cut` is the sheet as cut (each ring as
// long around as the flare makes it), `hang` each point's place hanging straight from the body
// (a closed ring repeats its first point last). The cloth starts gathered: each ring keeps
// part of its flare and takes the rest of its length up in folds standing out from there; then it
// falls under gravity, held to its cut lengths and `layout.offset` off the
// body. Returns the settled points in `cut`'s order.
std::vector<vec3> settledDrape(const std::vector<vec3>& cut, const std::vector<vec3>& hang, int rings,
                               int row, bool closed, const DrapeLayout& layout, const Field& outline) {
    const int columns = closed ? row - 1 : row;
    const vec3 axis(layout.centre.x, 0, layout.centre.y);
    std::vector<vec3> start = cut;
    for (int r = 0; r < rings; ++r) {
        const float y = cut[std::size_t(r * row)].y;
        if (y > layout.settleBelow || isCuff(layout, y)) continue;
        const float target = ringLength(cut, r, row);
        auto gathered = [&](float depth) {
            for (int c = 0; c < row; ++c) {
                const std::size_t i = std::size_t(r * row + c);
                const vec3 out = hang[i] - vec3(axis.x, hang[i].y, axis.z);
                const float hangRadius = glm::length(out);
                const float cutRadius = glm::distance(vec3(cut[i].x, 0, cut[i].z), axis);
                const float angle = std::atan2(out.x, out.z);
                const float radius = glm::mix(hangRadius, cutRadius, layout.flareKept) +
                                     depth * (1.0f + fold(angle, layout.folds));
                start[i] = vec3(axis.x, cut[i].y, axis.z) + out / std::max(hangRadius, 1e-6f) * radius;
            }
        };
        float lo = 0, hi = 0.2f;
        for (int step = 0; step < 24; ++step) {
            const float depth = 0.5f * (lo + hi);
            gathered(depth);
            (ringLength(start, r, row) < target ? lo : hi) = depth;
        }
        gathered(lo);
    }
    std::vector<vec3> points;
    for (int r = 0; r < rings; ++r)
        for (int c = 0; c < columns; ++c)
            points.push_back(start[std::size_t(r * row + c)]);
    ClothSheet cloth = gridCloth(points, rings, columns, closed, layout.bendStiffness);
    // Around a ring the cloth is as long as it was cut; up and down, as it hangs.
    auto cutAt = [&](std::uint32_t i) { return cut[std::size_t(int(i) / columns * row + int(i) % columns)]; };
    for (auto& link : cloth.links) {
        const int ra = int(link.a) / columns, rb = int(link.b) / columns;
        if (ra == rb) {
            link.rest = glm::distance(cutAt(link.a), cutAt(link.b));
        } else if (int(link.a) % columns != int(link.b) % columns) {
            const std::uint32_t a2 = std::uint32_t(ra * columns + int(link.b) % columns);
            const std::uint32_t b2 = std::uint32_t(rb * columns + int(link.a) % columns);
            const float across =
                0.5f * (glm::distance(cutAt(link.a), cutAt(a2)) + glm::distance(cutAt(link.b), cutAt(b2)));
            const float down = points[link.a].y - points[link.b].y;
            link.rest = std::sqrt(across * across + down * down);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].y > layout.settleBelow || isCuff(layout, points[i].y)) cloth.inverseMass[i] = 0;
    ClothSettings settings;
    settings.clearance = layout.offset;
    if (layout.tilted) settings.gravity = glm::transpose(layout.tilt) * settings.gravity;
    // It keeps off the body, and out of the outline of the body it hangs from (as a drape laid
    // without settling lies): the folds' hollows rest on that outline.
    const Solid& fallsOn = layout.followsSkin ? bodySolid() : hangingBody();
    const Field body = [&outline, &layout, &fallsOn](vec3 p) {
        const float skin = fallsOn.distance(inDoll(layout, p));
        // Nor does it hang down over a cuff: it gathers into it from above.
        if (layout.gatherBelow > layout.hem)
            return std::min(skin, p.y - layout.hem - kCuffBand - kOverCuff + layout.offset);
        return layout.followsSkin ? skin : std::min(skin, outline(p) + layout.offset);
    };
    settleCloth(cloth, body, settings);
    if (layout.followsSkin) smoothCreases(cloth, rings, columns, closed, body, layout.offset);
    std::vector<vec3> out(cut.size());
    for (int r = 0; r < rings; ++r)
        for (int c = 0; c < row; ++c)
            out[std::size_t(r * row + c)] = cloth.positions[std::size_t(r * columns + c % columns)];
    return out;
}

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
    TriMesh sheet = offsetMesh(clipMesh(skin, region, &inside), offset);
    const TriMesh hems = finishEdges(sheet);
    TriMesh out = withBackSide(withPanelUvs(sheet, kPatternRepeat, PanelCut::Body), kBackSide, kEdgeBand);
    out.append(hems);
    return out;
}

TriMesh GarmentContext::shellOver(const Region& region, float offset, Detail detail) const {
    const TriMesh& skin = surface(detail).mesh;
    return withPatternUvs(withBackSide(offsetMesh(clipMesh(skin, region), offset), kBackSide, kEdgeBand),
                          kPatternRepeat);
}

TriMesh GarmentContext::drape(const DrapeLayout& layout) const {
    TriMesh turned;
    if (layout.tilted)
        for (const vec3& p : coarse_.mesh.positions)
            turned.positions.push_back(inLayout(layout, p));
    const Profile profile(layout.tilted ? turned : coarse_.mesh, coarse_.labels, layout, layout.ringSpacing,
                          kRingSpacing);
    const bool closed = layout.arcTo - layout.arcFrom >= kTurn - 1e-4f;
    const bool settles = layout.settleBelow > layout.hem;
    // Folds want a few points each across.
    const int perTurn = settles ? std::max(96, 6 * layout.folds) : 56;
    const int segments =
        std::max(8, int(std::ceil((layout.arcTo - layout.arcFrom) / kTurn * float(perTurn))));
    const int rings = profile.levels();
    TriMesh sheet;
    std::vector<vec3> grid, hang;
    const Solid limb = layout.followsSkin ? limbAround(layout) : Solid();
    for (int r = 0; r < rings; ++r) {
        const float y = profile.height(r);
        const float drop = (layout.top - y);
        float grow = layout.flare *
                     std::pow(drop / std::max(layout.top - layout.hem, 1e-3f), layout.flarePower) *
                     (layout.top - layout.hem);
        // A cuff gathers the cloth back in.
        if (y < layout.gatherBelow)
            grow *= std::clamp((y - layout.hem - kCuffBand) / (layout.gatherBelow - layout.hem - kCuffBand),
                               0.0f, 1.0f);
        for (int s = 0; s <= segments; ++s) {
            float angle = layout.arcFrom + (layout.arcTo - layout.arcFrom) * float(s) / float(segments);
            const float wave = layout.waveDepth * (drop / std::max(layout.top - layout.hem, 1e-3f)) *
                               std::sin(angle * float(layout.waves));
            const vec3 out(std::sin(angle), 0, std::cos(angle));
            const vec3 axis(layout.centre.x, y, layout.centre.y);
            const float straight =
                layout.followsSkin
                    ? skinRadius(layout, limb, axis, out)
                    : profile.radius(r, angle < 0 ? angle + kTurn : std::fmod(angle, kTurn)) + layout.offset;
            grid.push_back(axis + out * (straight + grow + (settles ? 0.0f : wave)));
            hang.push_back(axis + out * straight);
        }
    }
    const int row = segments + 1;
    if (settles) {
        // How far a point is outside the sheet hanging straight from the body.
        const Field outline = [&profile, &layout](vec3 p) {
            const vec2 d = vec2(p.x, p.z) - layout.centre;
            float angle = std::atan2(d.x, d.y);
            if (angle < 0) angle += kTurn;
            int level = 0;
            while (level + 2 < profile.levels() && profile.height(level + 1) > p.y)
                ++level;
            const float above = profile.height(level), below = profile.height(level + 1);
            const float t = std::clamp((above - p.y) / std::max(above - below, 1e-6f), 0.0f, 1.0f);
            return glm::length(d) - layout.offset -
                   glm::mix(profile.radius(level, angle), profile.radius(level + 1, angle), t);
        };
        grid = settledDrape(grid, hang, rings, row, closed, layout, outline);
    }
    for (vec3& p : grid)
        p = inDoll(layout, p);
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
    return withBackSide(withPanelUvs(sheet, kPatternRepeat, layout.cut), layout.thickness);
}

}  // namespace atelier::modelgen
