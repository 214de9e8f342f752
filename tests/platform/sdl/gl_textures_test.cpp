// Texture sampling: mipmapped trilinear textures (the garments' patterns) get 8x anisotropic
// filtering where the GPU has it, so patterns seen at a slant stay sharp; point-sampled interface
// art keeps plain sampling.
#include "platform/sdl/gl_textures.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "window_fixture.h"

namespace atelier::testing {
namespace {

float anisotropyOf(unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLfloat value = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, &value);
    return value;
}

TEST(GlTextures, MipmappedPatternsAreFilteredAnisotropically) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    ASSERT_TRUE(epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
                epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        << "llvmpipe has anisotropic filtering";
    const Image image = Image::filled(64, 64, 4, 200, 200, 200, 255);
    const unsigned pattern =
        uploadTexture(image, TextureWrap::Repeat, TextureFilter::Trilinear, true, "pattern");
    const unsigned sprite = uploadTexture(image, TextureWrap::Clamp, TextureFilter::Point, false, "sprite");
    EXPECT_EQ(anisotropyOf(pattern), 8.0f);
    EXPECT_EQ(anisotropyOf(sprite), 1.0f);
    glDeleteTextures(1, &pattern);
    glDeleteTextures(1, &sprite);
}

}  // namespace
}  // namespace atelier::testing
