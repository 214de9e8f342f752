// How lit surfaces catch the light, on spheres side by side: a glossy one shows a small bright
// highlight that a matte one has not, a fabric picture's alpha makes a matte material glossy, cloth
// sheen lightens a dark fabric towards its outline, and a white sphere in full light stays short of
// clipping. The plain lighting of the lowest quality step still lights and colours them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/texture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

constexpr float kRadius = 1.4f;
constexpr int kPixelsPerUnit = 24;

std::shared_ptr<Mesh> sphere() {
    auto mesh = std::make_shared<Mesh>();
    const int rings = 32, segments = 48;
    for (int r = 0; r <= rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float theta = float(M_PI) * float(r) / rings, phi = 2 * float(M_PI) * float(s) / segments;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh->positions.push_back(n * kRadius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(float(s) / segments, float(r) / rings);
        }
    }
    std::vector<std::uint32_t> triangles;
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = mesh->positions[a], pb = mesh->positions[b], pc = mesh->positions[c];
        // Left-handed: clockwise seen from outside, that is (b - a) x (c - a) points outwards.
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto i = std::uint32_t(r * (segments + 1) + s), j = i + std::uint32_t(segments + 1);
            if (r > 0) add(i, j, i + 1);
            if (r < rings - 1) add(i + 1, j, j + 1);
        }
    }
    mesh->submeshes = {triangles};
    return mesh;
}

std::shared_ptr<Material> surface(float grey, float roughness, float sheen = 0) {
    auto material = std::make_shared<Material>("Atelier/Lit");
    material->setMainColor(Color{grey, grey, grey, 1});
    material->setNumber("_Roughness", roughness);
    material->setNumber("_Sheen", sheen);
    return material;
}

// Three spheres a row, two rows: centres at x -3.5, 0, 3.5 and y 2.2, -2.2.
constexpr const char* kScene = R"(
<scene name="Spheres">
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0.2 0.2 0.2 1"/>
  </object>
  <object name="Glossy" position="-3.5 2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/Glossy"/></object>
  <object name="Matte" position="0 2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/Matte"/></object>
  <object name="Fabric" position="3.5 2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/Fabric"/></object>
  <object name="Sheen" position="-3.5 -2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/Sheen"/></object>
  <object name="Dark" position="0 -2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/Dark"/></object>
  <object name="White" position="3.5 -2.2 0"><MeshRenderer mesh="Test/Sphere" material="Test/White"/></object>
</scene>
)";

struct Disc {
    int brightest = 0;
    int darkest = 255;
    double mean = 0;
    int nearBrightest = 0;  // pixels within 10 of the brightest
    double outline = 0;     // mean brightness of the ring between 80 and 95 percent of the radius
};

Disc measure(const Image& picture, float cx, float cy) {
    Disc disc;
    const float x0 = 160 + cx * kPixelsPerUnit, y0 = 120 + cy * kPixelsPerUnit, r = kRadius * kPixelsPerUnit;
    std::vector<int> inside;
    int ringCount = 0;
    for (int y = int(y0 - r); y <= int(y0 + r); ++y) {
        for (int x = int(x0 - r); x <= int(x0 + r); ++x) {
            const float d = std::hypot(float(x) + 0.5f - x0, float(y) + 0.5f - y0) / r;
            if (d > 0.95f) continue;
            const Rgb p = pixelAt(picture, x, y);
            const int light = (p.r + p.g + p.b) / 3;
            inside.push_back(light);
            if (d > 0.8f) {
                disc.outline += light;
                ++ringCount;
            }
        }
    }
    disc.brightest = *std::max_element(inside.begin(), inside.end());
    disc.darkest = *std::min_element(inside.begin(), inside.end());
    for (int light : inside)
        disc.mean += light;
    disc.mean /= double(std::max<size_t>(inside.size(), 1));
    disc.nearBrightest =
        int(std::count_if(inside.begin(), inside.end(), [&](int v) { return v >= disc.brightest - 10; }));
    disc.outline /= std::max(ringCount, 1);
    return disc;
}

TEST(LitSurfaces, GlossFabricSheenAndTheToneCurve) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    window.assets().add("Test/Sphere", sphere());
    window.assets().add("Test/Glossy", surface(0.5f, 0.2f));
    window.assets().add("Test/Matte", surface(0.5f, 1.0f));
    // A matte material with a fabric picture whose alpha says "glossy" (roughness 0.2).
    auto fabric = surface(0.5f, 1.0f);
    auto gloss = std::make_shared<Texture>("gloss", Image::filled(4, 4, 4, 255, 255, 255, 51));
    fabric->setMainTexture(gloss);
    window.assets().add("Test/Fabric", fabric);
    window.assets().add("Test/Sheen", surface(0.08f, 1.0f, 1.0f));
    window.assets().add("Test/Dark", surface(0.08f, 1.0f, 0.0f));
    window.assets().add("Test/White", surface(1.0f, 0.6f));
    ASSERT_TRUE(window.loadText(kScene));
    const Image picture = window.frame();

    const Disc glossy = measure(picture, -3.5f, 2.2f), matte = measure(picture, 0, 2.2f),
               fabricDisc = measure(picture, 3.5f, 2.2f);
    EXPECT_GT(glossy.brightest, matte.brightest + 40);
    EXPECT_LT(glossy.nearBrightest, 60) << "a small highlight, not a lit patch";
    EXPECT_NEAR(fabricDisc.brightest, glossy.brightest, 6);

    const Disc sheen = measure(picture, -3.5f, -2.2f), dark = measure(picture, 0, -2.2f);
    EXPECT_GT(sheen.outline, dark.outline + 8);

    const Disc white = measure(picture, 3.5f, -2.2f);
    EXPECT_LT(white.brightest, 252);
    EXPECT_GT(white.brightest, 215);
}

// The lowest step drops the shadow map, the relief and the key light's highlight: a sphere is still
// lit from one side and dark on the other, about as bright overall as with the full lighting, and
// the glossy one keeps no sharp highlight.
TEST(LitSurfaces, ThePlainLightingOfTheLowestStepStillShadesTheSpheres) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    window.assets().add("Test/Sphere", sphere());
    window.assets().add("Test/Glossy", surface(0.5f, 0.2f));
    window.assets().add("Test/Matte", surface(0.5f, 1.0f));
    window.assets().add("Test/Fabric", surface(0.5f, 1.0f));
    window.assets().add("Test/Sheen", surface(0.08f, 1.0f, 1.0f));
    window.assets().add("Test/Dark", surface(0.08f, 1.0f, 0.0f));
    window.assets().add("Test/White", surface(1.0f, 0.6f));
    ASSERT_TRUE(window.loadText(kScene));
    window.platform().setQualityMode(QualityMode::High);
    const Image full = window.frame();
    window.platform().setQualityMode(QualityMode::Low);
    ASSERT_TRUE(window.platform().renderQuality().plainLight);
    const Image plain = window.frame();

    const Disc matteFull = measure(full, 0, 2.2f), matte = measure(plain, 0, 2.2f);
    EXPECT_GT(matte.brightest - matte.darkest, 60) << "lit on one side, in shade on the other";
    EXPECT_NEAR(matte.mean, matteFull.mean, 12);
    const Disc glossyFull = measure(full, -3.5f, 2.2f), glossy = measure(plain, -3.5f, 2.2f);
    EXPECT_LT(glossy.brightest, glossyFull.brightest - 20) << "the key light's highlight is left out";
    EXPECT_GT(glossy.brightest, matte.darkest + 60);
    const Disc white = measure(plain, 3.5f, -2.2f);
    EXPECT_GT(white.brightest, 200);
    EXPECT_LT(white.brightest, 252);
}

}  // namespace
}  // namespace atelier::testing
