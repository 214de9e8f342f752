// Which textures get a chain of mipmaps on the GPU: those drawn in the world, not the pictures
// drawn flat on the screen; a picture first drawn flat and then in the world gets its chain then.
// And which keep their CPU pixels once uploaded.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/gl_textures.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

std::shared_ptr<Texture> picture() {
    return std::make_shared<Texture>("picture", Image::filled(64, 32, 4, 200, 100, 50, 255));
}

// The width of mip level 1 (0 when the texture has no chain) and the minifying filter.
struct Sampling {
    int levelOneWidth = 0;
    int minFilter = 0;
};

Sampling samplingOf(unsigned name) {
    Sampling s;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &s.levelOneWidth);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
    return s;
}

class GlTexturesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error(); }
    WindowScene window;
};

TEST_F(GlTexturesTest, APictureDrawnFlatGetsNoMipmaps) {
    GlTextureCache cache;
    auto texture = picture();
    const Sampling s = samplingOf(cache.get(texture, 1, TextureWrap::Repeat, false));
    EXPECT_EQ(s.levelOneWidth, 0);
    EXPECT_EQ(s.minFilter, GL_LINEAR);
}

TEST_F(GlTexturesTest, APictureDrawnInTheWorldGetsItsChain) {
    GlTextureCache cache;
    auto texture = picture();
    const Sampling s = samplingOf(cache.get(texture, 1, TextureWrap::Repeat, true));
    EXPECT_EQ(s.levelOneWidth, 32);
    EXPECT_EQ(s.minFilter, GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(GlTexturesTest, APictureFirstDrawnFlatGetsItsChainWhenDrawnInTheWorldWithoutANewUpload) {
    GlTextureCache cache;
    auto texture = picture();
    const unsigned flat = cache.get(texture, 1, TextureWrap::Repeat, false);
    const unsigned world = cache.get(texture, 2, TextureWrap::Repeat, true);
    EXPECT_EQ(world, flat);
    EXPECT_EQ(cache.uploads(), 1);
    const Sampling s = samplingOf(world);
    EXPECT_EQ(s.levelOneWidth, 32);
    EXPECT_EQ(s.minFilter, GL_LINEAR_MIPMAP_LINEAR);
    // Drawn flat again, it keeps the chain it has.
    EXPECT_EQ(samplingOf(cache.get(texture, 3, TextureWrap::Repeat, false)).levelOneWidth, 32);
}

TEST_F(GlTexturesTest, ATextureThatAsksForNoMipmapsGetsNoneInTheWorld) {
    GlTextureCache cache;
    auto texture = picture();
    texture->mipmaps = false;
    EXPECT_EQ(samplingOf(cache.get(texture, 1, TextureWrap::Repeat, true)).levelOneWidth, 0);
}

// A loaded picture lives on the GPU alone once uploaded: its size stays for the layout, and it is
// kept through idle frames, as it could not be uploaded again.
TEST_F(GlTexturesTest, AGpuOnlyPictureDropsItsPixelsOnceUploadedAndStaysWhileHeld) {
    GlTextureCache cache;
    auto texture = picture();
    texture->gpuOnly = true;
    texture->mipmaps = false;
    const unsigned name = cache.get(texture, 1, TextureWrap::Repeat, true);
    ASSERT_NE(name, 0u);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    cache.collect(1 + 2 * GlTextureCache::kUnusedFrames);
    EXPECT_EQ(cache.resident(), 1);
    EXPECT_EQ(cache.get(texture, 2 + 2 * GlTextureCache::kUnusedFrames, TextureWrap::Repeat, true), name);
    EXPECT_EQ(cache.uploads(), 1);
    texture.reset();
    cache.collect(3 + 2 * GlTextureCache::kUnusedFrames);
    EXPECT_EQ(cache.resident(), 0);
}

// The mip levels of the bound texture at `level`, as `channels` bytes a texel.
std::vector<std::uint8_t> levelPixels(unsigned name, int level, int channels) {
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * size_t(channels));
    const GLenum format = channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// An interface picture drawn flat gives up its pixels at once, as every loaded picture does; if it
// is later drawn in the world its chain is made from its level 0 read back from the GPU, never by
// the driver (which stalls a software driver), with the same colours.
TEST_F(GlTexturesTest, AGpuOnlyPictureFirstDrawnFlatDropsItsPixelsAndGetsItsChainFromTheGpu) {
    for (int channels : {1, 3, 4}) {
        SCOPED_TRACE(channels);
        GlTextureCache cache;
        Image image = Image::filled(64, 32, channels, 200, 100, 50, 255);
        for (int x = 0; x < 64; ++x)  // columns in pairs, dark and light: level 1 is their average
            image.at(x, 5)[0] = x % 2 ? 40 : 80;
        auto texture = std::make_shared<Texture>("picture", image);
        texture->gpuOnly = true;
        const unsigned name = cache.get(texture, 1, TextureWrap::Repeat, false);
        ASSERT_NE(name, 0u);
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_EQ(texture->width(), 64);
        EXPECT_EQ(samplingOf(name).levelOneWidth, 0);
        EXPECT_EQ(cache.get(texture, 2, TextureWrap::Repeat, true), name);
        EXPECT_EQ(cache.uploads(), 1);
        EXPECT_EQ(samplingOf(name).levelOneWidth, 32);
        EXPECT_EQ(levelPixels(name, 0, channels), image.pixels);
        const std::vector<std::uint8_t> one = levelPixels(name, 1, channels);
        ASSERT_EQ(one.size(), size_t(32 * 16 * channels));
        EXPECT_EQ(one[0], 200);
        EXPECT_EQ(one[size_t(2 * 32 * channels)], 130);  // row 2 of level 1: rows 4 and 5 averaged
        if (channels >= 3) {
            EXPECT_EQ(one[2], 50);
        }
        cache.collect(2 + 2 * GlTextureCache::kUnusedFrames);
        EXPECT_EQ(cache.resident(), 1);  // its pixels are only on the GPU
    }
}

TEST_F(GlTexturesTest, APictureTheGameReadsKeepsItsPixelsAndLeavesWhenIdle) {
    GlTextureCache cache;
    auto texture = picture();
    cache.get(texture, 1, TextureWrap::Repeat, false);
    EXPECT_TRUE(texture->hasPixels());
    cache.collect(2 + GlTextureCache::kUnusedFrames);
    EXPECT_EQ(cache.resident(), 0);
}

// A screen-sized picture about to be shown (the photo in its frame) goes up over several frames:
// its storage, then a band of rows a frame. Its rows all differ, three bytes a pixel on an odd
// width, so that a band missing or out of place shows.
std::shared_ptr<Texture> photo() {
    Image image = Image::filled(33, 37, 3, 0, 0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = std::uint8_t(7 * y);
            p[1] = std::uint8_t(5 * x);
            p[2] = std::uint8_t(x + y);
        }
    auto texture = std::make_shared<Texture>("photo", std::move(image));
    texture->mipmaps = false;
    return texture;
}

TEST_F(GlTexturesTest, APicturePreparedInBandsIsWholeOnceDoneAndNotUploadedAgain) {
    GlTextureCache cache;
    auto texture = photo();
    texture->gpuOnly = true;
    const std::vector<std::uint8_t> pixels = texture->image().pixels;
    for (int call = 0; call < GlTextureCache::kUploadBands; ++call) {
        EXPECT_FALSE(cache.prepare(texture, 1, TextureWrap::Clamp)) << "call " << call;
        EXPECT_TRUE(texture->hasPixels()) << "the rows still to go up are kept";
    }
    EXPECT_TRUE(cache.prepare(texture, 1, TextureWrap::Clamp));
    EXPECT_FALSE(texture->hasPixels()) << "a GPU-only picture lets go once it is all up";
    const unsigned name = cache.get(texture, 2, TextureWrap::Clamp, false);
    EXPECT_EQ(levelPixels(name, 0, 3), pixels);
    EXPECT_EQ(cache.uploads(), 1);
}

// Drawn before all its bands are up, the picture gets the rest at once: never drawn in part.
TEST_F(GlTexturesTest, APictureDrawnPartWayThroughItsBandsIsDrawnWhole) {
    for (int calls : {1, 2, GlTextureCache::kUploadBands}) {
        SCOPED_TRACE(calls);
        GlTextureCache cache;
        auto texture = photo();
        for (int call = 0; call < calls; ++call)
            cache.prepare(texture, 1, TextureWrap::Clamp);
        const unsigned name = cache.get(texture, 2, TextureWrap::Clamp, false);
        ASSERT_NE(name, 0u);
        EXPECT_EQ(levelPixels(name, 0, 3), texture->image().pixels);
        EXPECT_TRUE(cache.prepare(texture, 3, TextureWrap::Clamp)) << "nothing left to prepare";
        EXPECT_EQ(cache.uploads(), 1);
    }
}

// The window says when a prepared picture is all up, so that the photo's frame waits for it.
TEST_F(GlTexturesTest, TheWindowSaysWhenAPreparedPictureIsAllUp) {
    auto texture = photo();
    window.platform().prepareTexture(texture);
    EXPECT_FALSE(window.platform().texturePrepared(texture));
    int frames = 0;
    for (; frames < 20 && !window.platform().texturePrepared(texture); ++frames)
        window.frame();
    EXPECT_EQ(frames, GlTextureCache::kUploadBands + 1) << "its storage, then a band a frame";
}

}  // namespace
}  // namespace atelier::testing
