/*
 * Gives each texture a process-wide unique id from an atomic counter, and raises its version when
 * its image is replaced.
 */
#include "engine/scene/texture.h"

#include <atomic>

namespace atelier {
namespace {

std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), image_(std::move(image)), id_(nextTextureId()) {}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    apply();
}

}  // namespace atelier
