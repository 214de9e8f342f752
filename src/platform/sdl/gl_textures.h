// Textures on the GPU: each Texture is uploaded on first use and again when its version changes,
// and freed once nothing holds the Texture any more or no frame has drawn it for a while. A
// gpuOnly texture gives up its CPU pixels once uploaded and then stays until the Texture goes,
// as it could not be uploaded again; one first drawn flat and later in the world gets its mip
// chain from its level 0 read back from the GPU.
// Needs a current OpenGL context for its whole life.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/image/image.h"
#include "engine/scene/texture.h"

namespace atelier {

class GlTextureCache {
public:
    static constexpr std::uint64_t kUnusedFrames = 300;  // about five seconds at 60 fps

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for drawing `texture` in frame `frame`, sampled with `wrap` (a texture that
    // asks to be clamped always is); 0 when it cannot be uploaded (logged once per version), and
    // the caller draws with a stand-in. Binds it to the active unit when it uploads, re-wraps or
    // adds its mipmaps. `inWorld` false: the picture is drawn flat on the screen, where it is never
    // much smaller than its pixels, so it gets no mipmaps (a chain costs a third more memory and, on
    // a software rasterizer, most of the upload's time). A texture first drawn flat gets its chain
    // when it is first drawn in the world.
    unsigned get(const std::shared_ptr<Texture>& texture, std::uint64_t frame, TextureWrap wrap,
                 bool inWorld = true);
    // Uploads `texture` ahead of the frame that first draws it. A new picture without mipmaps gets
    // its storage in one call and then a band of its rows a call (kUploadBands of them), so that no
    // frame takes a screen-sized upload; anything else goes up whole. True once all of it is up. A
    // texture drawn before it is all up gets the rest then: a picture is never drawn in part.
    bool prepare(const std::shared_ptr<Texture>& texture, std::uint64_t frame, TextureWrap wrap);
    static constexpr int kUploadBands = 4;
    // Frees what is gone or was not drawn for kUnusedFrames.
    void collect(std::uint64_t frame);

    int resident() const { return int(entries_.size()); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        unsigned name = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        TextureWrap wrap = TextureWrap::Repeat;
        bool mipmapped = false;
        bool pinned = false;  // its pixels are only here
        int rowsUp = 0;       // of a picture going up in bands: the rows of level 0 uploaded so far
        int rowsTotal = 0;
        std::weak_ptr<Texture> source;
    };
    // Frees the CPU pixels of a picture marked GPU-only, which this cache then holds on to.
    static void releaseIfGpuOnly(Texture& texture, Entry& entry);
    // Uploads up to `rows` more rows of a picture going up in bands.
    static void uploadRows(const Texture& texture, Entry& entry, int rows);
    std::unordered_map<std::uint64_t, Entry> entries_;
    int uploads_ = 0;
};

// How many times a mipmapped pattern is filtered anisotropically: up to 8x, as far as the GPU
// goes; 1 without the extension (core only from OpenGL 4.6) and on Mesa's software rasterizers,
// which filter texel by texel over the whole footprint: a shoe seen at a slant kept one of their
// threads busy for up to a second a frame there, and the frames behind it waited.
float anisotropyFor(std::string_view renderer, bool hasExtension, float driverMost);

// Uploads `image` into a new GL texture (or into `into` when given) with the sampling settings;
// 0 for an image that is malformed or too large (logged with `what`).
unsigned uploadTexture(const Image& image, TextureWrap wrap, TextureFilter filter, bool mipmaps,
                       const std::string& what, unsigned into = 0);

}  // namespace atelier
