// Texture sampling: mipmapped trilinear textures (the garments' patterns) get up to 8x anisotropic
// filtering where a GPU has it, so patterns seen at a slant stay sharp; Mesa's software rasterizers,
// whose anisotropic filtering stalls whole frames, and point-sampled interface art keep plain
// sampling.
#include "platform/sdl/gl_textures.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "window_fixture.h"

namespace atelier::testing {
namespace {

float anisotropyOf(unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLfloat value = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, &value);
    return value;
}

TEST(GlTextures, AnisotropicFilteringOnlyWhereAGpuDoesItInHardware) {
    struct Case {
        std::string_view renderer;
        bool extension;
        float driverMost;
        float expected;
    };
    const Case cases[] = {
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", true, 16, 8},
        {"Mali-G78", true, 4, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, 16, 1},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, 16, 1},
        {"softpipe", true, 16, 1},
        {"Software Rasterizer", true, 16, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anisotropyFor(c.renderer, c.extension, c.driverMost), c.expected) << c.renderer;
}

TEST(GlTextures, PatternsOnThisSoftwareRasterizerAndSpritesKeepPlainSampling) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer.find("llvmpipe"), std::string::npos) << "the tests draw on llvmpipe: " << renderer;
    const Image image = Image::filled(64, 64, 4, 200, 200, 200, 255);
    const unsigned pattern =
        uploadTexture(image, TextureWrap::Repeat, TextureFilter::Trilinear, true, "pattern");
    const unsigned sprite = uploadTexture(image, TextureWrap::Clamp, TextureFilter::Point, false, "sprite");
    EXPECT_EQ(anisotropyOf(pattern), 1.0f);
    EXPECT_EQ(anisotropyOf(sprite), 1.0f);
    glDeleteTextures(1, &pattern);
    glDeleteTextures(1, &sprite);
}

}  // namespace
}  // namespace atelier::testing
