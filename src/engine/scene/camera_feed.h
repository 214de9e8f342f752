// Camera feeds: the device cameras that photo mode shows behind the doll. A backend lists its
// devices and opens a feed on one of them; the feed's own worker (a capture thread, a test
// pattern) hands over pictures, and update(), on the main thread once a frame, moves the newest
// one into the feed's texture. Until a first picture arrives the texture is a 16x16 placeholder,
// so callers wait for a real size. A machine without cameras lists none, which is a normal case.
//
//     auto feed = platform.cameraFeeds().open(devices[0].name, 960, 540, 30);
//     feed->play();
//     every frame: feed->update();  then draw feed->texture()
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/scene/platform.h"

namespace atelier {

class Texture;

class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // Main thread: the newest delivered picture, if any came since the last call, becomes the
    // texture's pixels.
    void update();
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int width() const;
    int height() const;
    const std::string& deviceName() const { return device_; }

protected:
    explicit CameraFeed(std::string device);
    // Any thread: keeps `picture` (RGB) as the newest one; an older one not taken yet is dropped.
    void deliver(Image picture);

private:
    std::string device_;
    std::shared_ptr<Texture> texture_;
    std::mutex mutex_;
    std::optional<Image> newest_;
};

class CameraFeeds {
public:
    virtual ~CameraFeeds() = default;
    // The devices in the platform's order; empty without a camera.
    virtual std::vector<CameraDeviceInfo> devices() = 0;
    // A stopped feed on the named device. Size and rate are wishes: the device decides, and the
    // texture takes the size that is delivered. None (logged) when the device cannot be opened.
    virtual std::unique_ptr<CameraFeed> open(const std::string& device, int width, int height, int fps) = 0;
};

// The source of a platform that has no cameras: it lists no device and opens nothing.
CameraFeeds& noCameraFeeds();

}  // namespace atelier
