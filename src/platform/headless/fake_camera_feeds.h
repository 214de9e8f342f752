// FakeCameraFeeds: device cameras for headless runs and tests. It lists as many devices as it is
// told ("Fake camera 0", "Fake camera 1", ...; none by default, like a machine without a camera)
// and opens feeds that deliver a test pattern of colour bars at the picture size it is told, at
// their first update after play(), unless pictures are held back. Rows come in a camera's order,
// top first, as the desktop's feeds deliver them. It remembers every open
// request and how many feeds are alive, so tests can see what the game asked for and freed.
//
//     FakeCameraFeeds cameras(2);
//     game.platform().setCameraFeeds(&cameras);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/camera_feed.h"

namespace atelier {

struct CameraRequest {
    std::string device;
    int width = 0;
    int height = 0;
    int fps = 0;
};

class FakeCameraFeeds final : public CameraFeeds {
public:
    explicit FakeCameraFeeds(int deviceCount = 0);

    std::vector<CameraDeviceInfo> devices() override;
    std::unique_ptr<CameraFeed> open(const std::string& device, int width, int height, int fps) override;

    void setDeviceCount(int count) { state_->deviceCount = count; }
    // The size of the pictures that feeds opened from now on deliver.
    void setPictureSize(int width, int height);
    // False: open feeds deliver nothing, as a camera that never starts.
    void setDelivering(bool delivering) { state_->delivering = delivering; }

    const std::vector<CameraRequest>& requests() const { return state_->requests; }
    int liveFeeds() const { return state_->live; }
    int playingFeeds() const { return state_->playing; }

    // Colour bars, so that a picture of the feed shows which way up and round it is drawn.
    static Image testPattern(int width, int height);

private:
    struct State {
        int deviceCount = 0;
        int pictureWidth = 640;
        int pictureHeight = 480;
        bool delivering = true;
        int live = 0;
        int playing = 0;
        std::vector<CameraRequest> requests;
    };
    class Feed;
    std::shared_ptr<State> state_;
};

}  // namespace atelier
