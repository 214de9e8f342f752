/*
 * Passes camera pictures from a producing thread to a texture through one mutex-guarded slot.
 * deliver() overwrites the slot and update() empties it, so pictures that come faster than frames
 * are dropped, not queued. The fallback source at the end serves platforms that set no camera
 * source of their own.
 */
#include "engine/scene/camera_feed.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// What a device camera texture reports before its first picture.
constexpr int kPlaceholderSize = 16;

class NoCameraFeeds final : public CameraFeeds {
public:
    std::vector<CameraDeviceInfo> devices() override { return {}; }
    std::unique_ptr<CameraFeed> open(const std::string& device, int, int, int) override {
        log::warn(str("camera '", device, "': this platform has no cameras"));
        return nullptr;
    }
};

}  // namespace

CameraFeed::CameraFeed(std::string device)
    : device_(std::move(device)),
      texture_(std::make_shared<Texture>("Camera " + device_,
                                         Image::filled(kPlaceholderSize, kPlaceholderSize, 3, 0, 0, 0))) {
    texture_->mipmaps = false;
    texture_->wrap = TextureWrap::Clamp;
    texture_->filter = TextureFilter::Bilinear;
}

void CameraFeed::deliver(Image picture) {
    std::lock_guard lock(mutex_);
    newest_ = std::move(picture);
}

void CameraFeed::update() {
    std::optional<Image> picture;
    {
        // The lock covers only the swap, so a thread in deliver() does not wait while the texture
        // takes the pixels. The swap also empties the slot, so no picture is set twice.
        std::lock_guard lock(mutex_);
        picture.swap(newest_);
    }
    if (!picture || picture->empty()) return;
    texture_->setImage(std::move(*picture));
}

int CameraFeed::width() const {
    return texture_->width();
}
int CameraFeed::height() const {
    return texture_->height();
}

CameraFeeds& noCameraFeeds() {
    static NoCameraFeeds none;
    return none;
}

CameraFeeds& Platform::cameraFeeds() const {
    return cameraFeeds_ ? *cameraFeeds_ : noCameraFeeds();
}

}  // namespace atelier
