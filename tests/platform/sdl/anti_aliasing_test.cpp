// Smooth edges on the doll, crisp interface: with the renderer's multisampled buffers (which llvmpipe
// gives) and with the FXAA fallback where none are asked for or none can be made, a turned lit
// quad's slanted edges blend into the background, while a sprite and a label draw pixel for pixel
// the same either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "platform/sdl/gl_multisample_target.h"
#include "support/log_capture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

bool isBackground(Rgb p) {
    return p.r == 51 && p.g == 51 && p.b == 51;
}

std::shared_ptr<Sprite> whiteSquare() {
    auto texture = std::make_shared<Texture>("square", Image::filled(24, 24, 4, 255, 255, 255, 255));
    texture->filter = TextureFilter::Point;
    texture->mipmaps = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->pixelsPerUnit = 24;
    return sprite;
}

Image drawEdges(WindowScene& window) {
    window.assets().add("Edges/Square", whiteSquare());
    EXPECT_TRUE(window.load(sdlFixture("edges.scene.xml")));
    return window.frame();
}

// Pixels between the background and the quad's flat shade, along the quad's slanted edges.
int blendedEdgePixels(const Image& picture) {
    const Rgb inside = pixelAt(picture, 100, 144);
    int count = 0;
    for (int y = 60; y < 230; ++y) {
        for (int x = 20; x < 180; ++x) {
            const Rgb p = pixelAt(picture, x, y);
            if (isBackground(p) || std::abs(p.r - inside.r) < 4) continue;
            if (p.r > 51 && p.r < inside.r) ++count;
        }
    }
    return count;
}

// The largest difference of a channel between two pictures inside a box.
int largestDifference(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    int largest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

TEST(AntiAliasing, TheWindowGetsFourSamplesAndTheCaptureIsTheResolvedPicture) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    EXPECT_EQ(window.platform().window().samples(), 4);
    const Image picture = drawEdges(window);
    // The quad's outline is about 4 x 72 pixels long: most of it blends.
    EXPECT_GT(blendedEdgePixels(picture), 150);
}

// The low look draws without the multisampled buffers (they go) and the high one with them again.
TEST(AntiAliasing, MultisamplingGoesWithTheLowLookAndComesBackWithTheHighOne) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    EXPECT_GT(blendedEdgePixels(drawEdges(window)), 150);
    window.platform().setQualityMode(QualityMode::Low);
    EXPECT_LT(blendedEdgePixels(window.frame()), 40);
    window.platform().setQualityMode(QualityMode::High);
    EXPECT_GT(blendedEdgePixels(window.frame()), 150);
}

// FXAA smooths the edges where no multisampling is had: a window that asked for no samples, and
// one whose multisampled buffers the driver cannot make (which says so in the log, once).
struct FxaaCase {
    const char* name;
    int samples;
    bool refuseBuffers;
};

class FxaaFallback : public ::testing::TestWithParam<FxaaCase> {};

// Keeps the multisampled buffers from being made while it lives.
struct RefusedBuffers {
    explicit RefusedBuffers(bool on) { GlMultisampleTarget::refuseStorageForTesting(on); }
    ~RefusedBuffers() { GlMultisampleTarget::refuseStorageForTesting(false); }
};

TEST_P(FxaaFallback, SmoothsTheLitEdgesOnly) {
    const FxaaCase& c = GetParam();
    RefusedBuffers refused(c.refuseBuffers);
    LogCapture log;
    WindowScene plain({320, 240}, {}, c.samples);
    ASSERT_TRUE(plain.ready()) << plain.error();
    EXPECT_EQ(plain.platform().window().samples(), c.samples);
    const Image smoothed = drawEdges(plain);
    EXPECT_GT(blendedEdgePixels(smoothed), 100);
    plain.frame();
    const auto fallbacks = std::count_if(log.warnings().begin(), log.warnings().end(), [](const auto& line) {
        return line.find("smoothed by FXAA instead") != std::string::npos;
    });
    EXPECT_EQ(fallbacks, c.refuseBuffers ? 1 : 0);
    if (c.refuseBuffers) {
        ASSERT_FALSE(log.warnings().empty());
        EXPECT_NE(log.warnings().front().find(
                      "no 4x multisampled framebuffer of 320x240: the buffers got no storage"),
                  std::string::npos)
            << log.warnings().front();
    }

    // Without the lit quad no smoothing runs: the sprite (x 220-244, y 132-156) and the label
    // (around y 48) are the same either way.
    plain.engine().scene().find("Turned quad")->setActive(false);
    const Image untouched = plain.frame();
    EXPECT_EQ(largestDifference(smoothed, untouched, 210, 120, 260, 170), 0) << "the sprite";
    EXPECT_EQ(largestDifference(smoothed, untouched, 90, 30, 230, 66), 0) << "the label";

    // Multisampling does not soften the sprite's pixel-aligned edges either.
    RefusedBuffers allowed(false);
    WindowScene multisampled;
    ASSERT_TRUE(multisampled.ready()) << multisampled.error();
    EXPECT_EQ(largestDifference(smoothed, drawEdges(multisampled), 210, 120, 260, 170), 0);
    EXPECT_TRUE(isBackground(pixelAt(smoothed, 219, 144)));
    EXPECT_EQ(pixelAt(smoothed, 221, 144).r, 255);
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, FxaaFallback,
                         ::testing::Values(FxaaCase{"NoSamplesAsked", 0, false},
                                           FxaaCase{"MultisampledBuffersRefused", 4, true}),
                         [](const ::testing::TestParamInfo<FxaaCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace atelier::testing
