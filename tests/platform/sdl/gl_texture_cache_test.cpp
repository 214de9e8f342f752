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

}  // namespace
}  // namespace atelier::testing
