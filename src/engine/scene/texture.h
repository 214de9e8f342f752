// Texture: a picture with CPU pixels that renderers sample. Backends upload it on first use and
// again whenever its version changes; a texture that nothing holds any more is freed there too.
// A gpuOnly texture's pixels live on the GPU alone once uploaded.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace atelier {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    Texture(std::string name, Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    // Change pixels through this, then apply() so that backends upload them again.
    Image& pixels() { return image_; }
    void setImage(Image image);
    void apply() { ++version_; }

    // Loaded pictures that only the GPU reads: a backend that uploads drops their CPU pixels once
    // it holds them (the size and channel count stay). Pictures the game reads back keep theirs.
    bool gpuOnly = false;
    bool hasPixels() const { return !image_.pixels.empty(); }
    void releasePixels() { std::vector<std::uint8_t>().swap(image_.pixels); }

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // The picture's relief, when its library found one beside it (see asset_library.h): a
    // tangent-space normal map of the same tile (red along u, green along v, blue out of the
    // surface). Lit materials that show this picture as their main texture draw it too.
    std::shared_ptr<Texture> normalMap;

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Trilinear;
    bool mipmaps = true;

private:
    std::string name_;
    Image image_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace atelier
