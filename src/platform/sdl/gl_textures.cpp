/*
 * Uploads pictures to GL textures and keeps them in a cache keyed by texture id. get() returns a
 * ready texture at once, while prepare() spreads the upload of a picture without mipmaps over
 * several calls. Both work on the same entry, whose version tells whether the picture has changed
 * and whose row counts tell how much is up, so get() can finish what prepare() began. collect()
 * drops entries that are unused or whose source is gone. All of it needs the GL context current.
 */
#include "platform/sdl/gl_textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image_ops.h"

namespace atelier {
namespace {

GLint maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048;
}

// Up to 8x, as far as the GPU goes; 1 without the extension (core only from OpenGL 4.6) and on a
// software rasterizer.
float anisotropyLimit() {
    // Worked out once, on the first call, which therefore needs a current context; later calls
    // reuse the result.
    static const float limit = [] {
        const bool extension = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                               epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
        GLfloat most = 1;
        // Asked only with the extension, since GL rejects the query otherwise; `most` then stays
        // 1.
        if (extension) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return anisotropyFor(renderer ? renderer : "", extension, most);
    }();
    return limit;
}

struct Formats {
    GLint internal;
    GLenum format;
};

Formats formatsOf(int channels) {
    switch (channels) {
        case 1:
            return {GL_R8, GL_RED};
        case 3:
            return {GL_RGB8, GL_RGB};
        default:
            return {GL_RGBA8, GL_RGBA};
    }
}

void setWrap(TextureWrap wrap) {
    const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
}

void setSampling(int channels, TextureWrap wrap, TextureFilter filter, bool mipmaps) {
    setWrap(wrap);
    // `mipmaps` must say whether the bound texture has its whole chain: a mipmap filter on a
    // texture without one makes it incomplete, and it does not sample properly.
    GLint minFilter = GL_LINEAR;
    if (filter == TextureFilter::Point) minFilter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (filter == TextureFilter::Bilinear) minFilter = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    if (filter == TextureFilter::Trilinear) minFilter = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // Patterns on sleeves and skirts are seen at a slant: anisotropic filtering keeps them from
    // smearing there, where plain mipmaps blur them.
    if (mipmaps && filter == TextureFilter::Trilinear && anisotropyLimit() > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, anisotropyLimit());
    // A one-channel picture reads as grey with full alpha; the text shader reads its red channel.
    // One channel at a time: GLES 3.0 has no GL_TEXTURE_SWIZZLE_RGBA.
    const GLint grey[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
    // The plain order is set too, because a reused texture name may still carry the grey swizzle
    // of an earlier one-channel picture.
    const GLint colour[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    const GLenum channelNames[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                    GL_TEXTURE_SWIZZLE_A};
    for (int i = 0; i < 4; ++i)
        glTexParameteri(GL_TEXTURE_2D, channelNames[i], channels == 1 ? grey[i] : colour[i]);
}

// Levels 1 and on, each halved from the one before. Built on the CPU rather than by
// glGenerateMipmap: on a software rasterizer that compiles a blit program per format on the first
// frame, which cost more than averaging the pixels here.
void uploadMipChain(const Image& image) {
    // Works on the bound texture and expects an unpack alignment of 1: rows are tightly packed,
    // and a three-channel level one pixel wide has rows of 3 bytes, which the default alignment of
    // 4 would misread.
    const Formats f = formatsOf(image.channels);
    Image level = halved(image);
    // GL counts a chain as complete when every level halves the last, rounded down but at least 1,
    // to the end: 8x2 needs 4x1, 2x1 and 1x1.
    for (int n = 1; !level.empty(); ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, f.internal, level.width, level.height, 0, f.format, GL_UNSIGNED_BYTE,
                     level.pixels.data());
        if (level.width == 1 && level.height == 1) break;
        level = halved(level);
    }
}

// The bound texture's level 0 with the size and channels of `like`, whose pixels are gone.
Image readLevelZero(const Image& like) {
    Image level{like.width, like.height, like.channels, {}};
    level.pixels.resize(size_t(like.width) * size_t(like.height) * size_t(like.channels));
    // Makes GL write rows without padding, as the buffer is sized: a row of 5 RGB pixels takes 15
    // bytes, where the default alignment would advance 16 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, formatsOf(like.channels).format, GL_UNSIGNED_BYTE, level.pixels.data());
    return level;
}

}  // namespace

float anisotropyFor(std::string_view renderer, bool hasExtension, float driverMost) {
    if (!hasExtension) return 1.0f;
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.find(software) != std::string_view::npos) return 1.0f;
    // A driver limit of 16 gives 8, and 4 stays 4.
    return std::clamp(driverMost, 1.0f, 8.0f);
}

// Returns 0 when the picture cannot be used, and then leaves `into` as it was, so its owner
// decides what becomes of it. On success the picture is left bound.
unsigned uploadTexture(const Image& image, TextureWrap wrap, TextureFilter filter, bool mipmaps,
                       const std::string& what, unsigned into) {
    if (image.empty() || !isWellFormed(image)) {
        log::warn(str("render: texture '", what, "' has no usable pixels (", image.width, "x", image.height,
                      "x", image.channels, ", ", image.pixels.size(), " bytes)"));
        return 0;
    }
    if (image.width > maxTextureSize() || image.height > maxTextureSize()) {
        log::warn(str("render: texture '", what, "' is ", image.width, "x", image.height,
                      ", larger than this GPU takes (", maxTextureSize(), ")"));
        return 0;
    }
    GLuint name = into;
    // With `into` given, the storage is replaced under the same name, so no second texture is
    // created.
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Formats f = formatsOf(image.channels);
    // Image rows run bottom-up, the order glTexImage2D takes, so uv (0, 0) is the bottom-left.
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, image.width, image.height, 0, f.format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (mipmaps) uploadMipChain(image);
    setSampling(image.channels, wrap, filter, mipmaps);
    return name;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.name) glDeleteTextures(1, &entry.name);
}

unsigned GlTextureCache::get(const std::shared_ptr<Texture>& texture, std::uint64_t frame, TextureWrap wrap,
                             bool inWorld) {
    if (!texture) return 0;
    // A texture that asks for clamping wins over the wrap the caller wants.
    if (texture->wrap == TextureWrap::Clamp) wrap = TextureWrap::Clamp;
    Entry& entry = entries_[texture->id()];
    entry.lastUsed = frame;
    const bool mipmaps = texture->mipmaps && inWorld;
    if (entry.version == texture->version()) {
        // prepare() has begun this version but not finished: the remaining rows go up in one go,
        // so a half-filled picture is not handed out. With 300 of 1000 rows up, 700 follow here.
        if (entry.rowsUp < entry.rowsTotal) {
            uploadRows(*texture, entry, entry.rowsTotal - entry.rowsUp);
            releaseIfGpuOnly(*texture, entry);
        }
        // A picture first used outside the world has no chain yet; it is added on the first use in
        // the world and then kept.
        if (mipmaps && !entry.mipmapped && entry.name) {
            glBindTexture(GL_TEXTURE_2D, entry.name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // A GPU-only picture's level 0 is read back for its chain: the driver's own mipmap
            // generation compiles programs on a software rasterizer, a frame of a second.
            uploadMipChain(texture->hasPixels() ? texture->image() : readLevelZero(texture->image()));
            setSampling(texture->image().channels, wrap, texture->filter, true);
            entry.mipmapped = true;
            entry.wrap = wrap;
        }
        // Wrap is state of the GL texture, so a picture shared by users with different wraps is
        // switched whenever the wanted one differs from the last.
        if (entry.name && entry.wrap != wrap) {
            glBindTexture(GL_TEXTURE_2D, entry.name);
            setWrap(wrap);
        }
        entry.wrap = wrap;
        return entry.name;
    }
    // Recorded before the upload, so a picture that fails is not tried and logged again on every
    // call: get() returns 0 until the version changes.
    entry.version = texture->version();
    entry.source = texture;
    entry.wrap = wrap;
    entry.mipmapped = mipmaps;
    // Equal counts mean that no rows are pending, which holds for a picture uploaded whole.
    entry.rowsUp = entry.rowsTotal = 0;
    unsigned name =
        uploadTexture(texture->image(), wrap, texture->filter, mipmaps, texture->name(), entry.name);
    // The old picture must not stand in for a new version that failed, so its texture goes.
    if (!name && entry.name) {
        glDeleteTextures(1, &entry.name);
    }
    entry.name = name;
    ++uploads_;
    if (name) releaseIfGpuOnly(*texture, entry);
    return name;
}

// Does one step of the upload per call and returns false while more calls are needed. True means
// that there is nothing left to do, which includes a null texture and a picture that could not be
// uploaded.
bool GlTextureCache::prepare(const std::shared_ptr<Texture>& texture, std::uint64_t frame, TextureWrap wrap) {
    if (!texture) return true;
    if (texture->wrap == TextureWrap::Clamp) wrap = TextureWrap::Clamp;
    const Image& image = texture->image();
    auto found = entries_.find(texture->id());
    const bool started = found != entries_.end() && found->second.version == texture->version();
    // Mipmapped pictures go up whole through get(), as do unusable or oversized ones, which
    // uploadTexture() then reports.
    const bool banded = !texture->mipmaps && !image.empty() && isWellFormed(image) &&
                        image.width <= maxTextureSize() && image.height <= maxTextureSize();
    // A finished picture still passes through get(), which renews its last use and its wrap.
    if (!banded || (started && found->second.rowsUp == found->second.rowsTotal)) {
        get(texture, frame, wrap);
        return true;
    }
    Entry& entry = entries_[texture->id()];
    entry.lastUsed = frame;
    if (!started) {
        // Its storage first, then the rows in the calls to come.
        if (!entry.name) glGenTextures(1, &entry.name);
        glBindTexture(GL_TEXTURE_2D, entry.name);
        const Formats f = formatsOf(image.channels);
        glTexImage2D(GL_TEXTURE_2D, 0, f.internal, image.width, image.height, 0, f.format, GL_UNSIGNED_BYTE,
                     nullptr);
        setSampling(image.channels, wrap, texture->filter, false);
        // Marks this version as started for the next call. If the version changes midway, the
        // upload begins again from row 0.
        entry.version = texture->version();
        entry.source = texture;
        entry.wrap = wrap;
        entry.mipmapped = false;
        entry.rowsUp = 0;
        entry.rowsTotal = image.height;
        ++uploads_;
        return false;  // the allocation is a call's work of its own
    }
    // Rounded up, so that kUploadBands calls suffice and a picture with fewer rows than bands
    // still advances. If there were 4 bands, 10 rows would go up as 3, 3, 3 and 1, while rounding
    // down would give a 3-row picture 0 rows per call, without end.
    uploadRows(*texture, entry, (image.height + kUploadBands - 1) / kUploadBands);
    if (entry.rowsUp < entry.rowsTotal) return false;
    releaseIfGpuOnly(*texture, entry);
    return true;
}

void GlTextureCache::uploadRows(const Texture& texture, Entry& entry, int rows) {
    const Image& image = texture.image();
    // The last band may be shorter; the clamp keeps it inside the picture.
    rows = std::min(rows, entry.rowsTotal - entry.rowsUp);
    if (rows <= 0) return;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t rowBytes = size_t(image.width) * size_t(image.channels);
    // Continues at the first row not yet up: with 100 RGBA pixels a row and 30 rows done, the
    // source starts at byte 12000.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, entry.rowsUp, image.width, rows, formatsOf(image.channels).format,
                    GL_UNSIGNED_BYTE, image.pixels.data() + size_t(entry.rowsUp) * rowBytes);
    entry.rowsUp += rows;
}

// Call this only once all rows are up, since the pixels in memory are given up here. The entry is
// pinned because the GL texture is then the copy to keep: collect() spares it, however long
// unused, while its source lives.
void GlTextureCache::releaseIfGpuOnly(Texture& texture, Entry& entry) {
    if (!texture.gpuOnly) return;
    texture.releasePixels();
    entry.pinned = true;
}

void GlTextureCache::collect(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& pair) {
        const Entry& entry = pair.second;
        // Adding on the left avoids an unsigned subtraction that would wrap if lastUsed were ahead
        // of `frame`. Were kUnusedFrames 60, an entry last used in frame 100 would stay through
        // 160 and go at 161; a later get() uploads it afresh.
        if (!entry.source.expired() && (entry.pinned || entry.lastUsed + kUnusedFrames >= frame))
            return false;
        if (entry.name) glDeleteTextures(1, &entry.name);
        return true;
    });
}

}  // namespace atelier
