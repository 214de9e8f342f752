#include "tools/modelgen/cloth_drape.h"

#include <algorithm>

#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

constexpr float kGradientStep = 0.002f;
// The distance fields of blended shapes are not exact: a particle is looked at again once it has
// moved half as far as it was from the surface.
constexpr float kFieldTrust = 0.5f;
constexpr int kStretchPasses = 2000;
constexpr int kPassesWithoutGain = 100;
constexpr float kLengthTolerance = 0.001f;
constexpr int kStepStretchPasses = 8;
constexpr float kFriction = 0.8f;

void satisfy(ClothSheet& sheet, const ClothSheet::Link& link, float stiffness) {
    vec3& pa = sheet.positions[link.a];
    vec3& pb = sheet.positions[link.b];
    const float wa = sheet.inverseMass[link.a], wb = sheet.inverseMass[link.b];
    if (wa + wb <= 0) return;
    const vec3 d = pb - pa;
    const float length = glm::length(d);
    if (length < 1e-9f) return;
    const vec3 correction = d * (stiffness * (length - link.rest) / (length * (wa + wb)));
    pa += correction * wa;
    pb -= correction * wb;
}

// Keeps particles out of the solid, and each one's known room (how far it may go before the
// field must be looked at again) up to date.
class Collider {
public:
    Collider(const ClothSheet& sheet, const Field& solid, float clearance)
        : solid_(solid),
          clearance_(clearance),
          room_(sheet.positions.size(), -1.0f),
          anchor_(sheet.positions) {}

    // With `previous`, a particle touching the solid loses most of its speed along it (cloth
    // grips the skin instead of sliding off as soon as it is pulled a little to one side).
    void apply(ClothSheet& sheet, std::vector<vec3>* previous = nullptr) {
        for (std::size_t i = 0; i < sheet.positions.size(); ++i) {
            if (sheet.inverseMass[i] <= 0) continue;
            vec3& p = sheet.positions[i];
            if (room_[i] > 0 && glm::distance(p, anchor_[i]) < room_[i]) continue;
            const float d = solid_(p);
            if (d < clearance_) {
                p += fieldNormal(solid_, p, kGradientStep) * (clearance_ - d);
                if (previous) (*previous)[i] = glm::mix((*previous)[i], p, kFriction);
            }
            anchor_[i] = p;
            room_[i] = kFieldTrust * std::max(d - clearance_, 0.0f);
        }
    }

private:
    const Field& solid_;
    float clearance_;
    std::vector<float> room_;
    std::vector<vec3> anchor_;
};

// One pass holding the weave's links between their rest length less `maxCompression` and plus
// `maxStretch`; it runs one way on even passes and back on odd ones, so a pull travels the length
// of the sheet in few passes. How far, in all, links were out of their bounds (beyond what
// floating-point rounding leaves over).
float limitLengths(ClothSheet& sheet, float maxStretch, float maxCompression, int pass) {
    float outside = 0;
    for (std::size_t k = 0; k < sheet.links.size(); ++k) {
        const auto& link = sheet.links[pass % 2 ? sheet.links.size() - 1 - k : k];
        if (!link.structural) continue;
        const float length = glm::distance(sheet.positions[link.a], sheet.positions[link.b]);
        const float longest = link.rest * (1.0f + maxStretch);
        const float shortest = link.rest * (1.0f - maxCompression);
        if (length <= longest && length >= shortest) continue;
        if (length > longest * (1.0f + kLengthTolerance)) outside += length - longest;
        if (length < shortest * (1.0f - kLengthTolerance)) outside += shortest - length;
        satisfy(sheet, {link.a, link.b, length > longest ? longest : shortest, 1.0f, true}, 1.0f);
    }
    return outside;
}

}  // namespace

void ClothSheet::link(std::uint32_t a, std::uint32_t b, float stiffness, bool structural) {
    links.push_back({a, b, glm::distance(positions[a], positions[b]), stiffness, structural});
}

ClothSheet gridCloth(const std::vector<vec3>& positions, int rows, int columns, bool closed,
                     float bendStiffness) {
    ClothSheet sheet;
    sheet.positions = positions;
    sheet.inverseMass.assign(positions.size(), 1.0f);
    auto at = [columns](int r, int c) { return std::uint32_t(r * columns + c); };
    auto column = [columns, closed](int c) { return closed ? (c % columns + columns) % columns : c; };
    const int across = closed ? columns : columns - 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c < across) sheet.link(at(r, c), at(r, column(c + 1)), 1.0f, true);
            if (r + 1 < rows) sheet.link(at(r, c), at(r + 1, c), 1.0f, true);
            if (r + 1 < rows && c < across) {
                sheet.link(at(r, c), at(r + 1, column(c + 1)), 0.5f, false);
                sheet.link(at(r + 1, c), at(r, column(c + 1)), 0.5f, false);
            }
            if (closed || c + 2 < columns) sheet.link(at(r, c), at(r, column(c + 2)), bendStiffness, false);
            if (r + 2 < rows) sheet.link(at(r, c), at(r + 2, c), bendStiffness, false);
        }
    }
    return sheet;
}

void settleCloth(ClothSheet& sheet, const Field& solid, const ClothSettings& settings) {
    const std::size_t n = sheet.positions.size();
    std::vector<vec3> previous = sheet.positions;
    Collider collider(sheet, solid, settings.clearance);
    collider.apply(sheet);
    const float dt2 = settings.timeStep * settings.timeStep;
    for (int step = 0; step < settings.steps; ++step) {
        for (std::size_t i = 0; i < n; ++i) {
            if (sheet.inverseMass[i] <= 0) continue;
            const vec3 velocity = (sheet.positions[i] - previous[i]) * (1.0f - settings.damping);
            previous[i] = sheet.positions[i];
            sheet.positions[i] += velocity + settings.gravity * dt2;
        }
        for (int pass = 0; pass < settings.iterations; ++pass)
            for (const auto& link : sheet.links)
                satisfy(sheet, link, link.stiffness);
        for (int pass = 0; pass < kStepStretchPasses; ++pass)
            limitLengths(sheet, settings.maxStretch, settings.maxCompression, pass);
        collider.apply(sheet, &previous);
    }
    // Last, the weave is brought within its limits, the solid kept out after each pass. Where
    // the solid and the pins leave the weave no room, the passes stop once they stop helping.
    float reference = 1e30f;
    for (int pass = 0, since = 0; pass < kStretchPasses && since < kPassesWithoutGain; ++pass, ++since) {
        const float excess = limitLengths(sheet, settings.maxStretch, 1.0f, pass);
        if (excess <= 0) break;
        if (excess < reference * 0.9f) {
            reference = excess;
            since = 0;
        }
        collider.apply(sheet);
    }
}

}  // namespace atelier::modelgen
