/*
 * Imitates cameras by handing out feeds that deliver a generated picture. The factory and its
 * feeds share one State with the settings, the counters and the request log, and shared ownership
 * lets a feed outlive the factory. open logs the request, checks the name against devices and
 * builds a Feed, which delivers its picture from play.
 */
#include "platform/headless/fake_camera_feeds.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {

// Delivers from the worker side only when the main thread asks, so tests stay on frames.
class FakeCameraFeeds::Feed final : public CameraFeed {
public:
    // The picture size is fixed when the feed is opened, so a later setPictureSize leaves this
    // feed as it is.
    Feed(std::string device, std::shared_ptr<State> state, int width, int height)
        : CameraFeed(std::move(device)), state_(std::move(state)), width_(width), height_(height) {
        ++state_->live;
    }
    ~Feed() override {
        // Stopping first takes a feed destroyed while playing out of the playing count too.
        stop();
        --state_->live;
    }

    void play() override {
        // A repeated play neither counts twice nor delivers again.
        if (playing_) return;
        playing_ = true;
        ++state_->playing;
        // One picture is delivered for each start. The delivering flag is read at this moment, so
        // turning it on later affects a playing feed only after stop and another play.
        if (state_->delivering) deliver(testPattern(width_, height_));
    }
    void stop() override {
        if (!playing_) return;
        playing_ = false;
        --state_->playing;
    }
    bool isPlaying() const override { return playing_; }

private:
    std::shared_ptr<State> state_;
    int width_;
    int height_;
    bool playing_ = false;
};

FakeCameraFeeds::FakeCameraFeeds(int deviceCount) : state_(std::make_shared<State>()) {
    state_->deviceCount = deviceCount;
}

std::vector<CameraDeviceInfo> FakeCameraFeeds::devices() {
    std::vector<CameraDeviceInfo> list;
    // The second field is true for index 1 alone, so a list of one device has no entry with it
    // set.
    for (int i = 0; i < state_->deviceCount; ++i)
        list.push_back({str("Fake camera ", i), i == 1});
    return list;
}

void FakeCameraFeeds::setPictureSize(int width, int height) {
    state_->pictureWidth = width;
    state_->pictureHeight = height;
}

std::unique_ptr<CameraFeed> FakeCameraFeeds::open(const std::string& device, int width, int height, int fps) {
    // Logged before the name check, so requests for unknown devices show up in the list as well.
    state_->requests.push_back({device, width, height, fps});
    const auto list = devices();
    const bool known = std::any_of(list.begin(), list.end(), [&](const auto& d) { return d.name == device; });
    if (!known) {
        log::warn(str("camera '", device, "': no such device"));
        return nullptr;
    }
    // The feed gets the configured picture size, not the requested width and height, which are
    // just recorded.
    return std::make_unique<Feed>(device, state_, state_->pictureWidth, state_->pictureHeight);
}

Image FakeCameraFeeds::testPattern(int width, int height) {
    static constexpr std::array<std::array<std::uint8_t, 3>, 7> kBars{{{235, 235, 235},
                                                                       {235, 235, 16},
                                                                       {16, 235, 235},
                                                                       {16, 235, 16},
                                                                       {235, 16, 235},
                                                                       {235, 16, 16},
                                                                       {16, 16, 235}}};
    Image image = Image::filled(width, height, 3, 0, 0, 0);
    // With 480 rows, height / 8 is 60, so rows 420 to 479 keep the black fill. Under 8 rows the
    // division gives 0 and there is no dark band.
    for (int y = 0; y < height; ++y) {
        // Rows come top first, as from a camera; the bottom eighth stays dark, so up and down
        // differ too.
        if (y >= height - height / 8) continue;
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing spreads the seven bars over the full width. At width
            // 640, x = 91 gives 637 / 640 = 0, x = 92 gives 644 / 640 = 1, and the last x, 639,
            // gives 4473 / 640 = 6, so the index stays in range.
            const auto& bar = kBars[size_t(x) * kBars.size() / size_t(width)];
            std::uint8_t* pixel = image.at(x, y);
            pixel[0] = bar[0];
            pixel[1] = bar[1];
            pixel[2] = bar[2];
        }
    }
    return image;
}

}  // namespace atelier
