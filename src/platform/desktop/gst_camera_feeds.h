// GstCameraFeeds: the desktop's device cameras on GStreamer. The device monitor lists the video
// sources once ("Video/Source"; none on most desktops and in CI, which is logged once and is a
// normal case), on a thread of its own from construction on: starting GStreamer and probing the
// devices takes milliseconds that the first frame cannot spare, and the window's opening hides. A
// question before the list is done waits for it; questions come from one thread. A feed is a pipeline of the
// device's own source element, videoconvert and an appsink asking for RGB: GStreamer's streaming thread
// copies each sample (row by row, with the stride that GstVideoInfo gives) into the feed's hand-over slot,
// and the main thread's update() only moves the newest picture into the texture, so the frame loop never
// waits for the camera. Rows stay in the camera's order, top first: the live background's
// vertical flip stands them upright.
//
// $ATELIER_CAMERA_TEST_PATTERN=1 adds a device "Test pattern" (videotestsrc at the requested size
// and rate), so the live background can be tried on a machine without a camera.
#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/camera_feed.h"

namespace atelier {

class GstCameraFeeds final : public CameraFeeds {
public:
    explicit GstCameraFeeds(bool withTestPattern = false);
    ~GstCameraFeeds() override;
    GstCameraFeeds(const GstCameraFeeds&) = delete;
    GstCameraFeeds& operator=(const GstCameraFeeds&) = delete;

    // Reads $ATELIER_CAMERA_TEST_PATTERN.
    static std::unique_ptr<GstCameraFeeds> fromEnvironment();

    std::vector<CameraDeviceInfo> devices() override;
    std::unique_ptr<CameraFeed> open(const std::string& device, int width, int height, int fps) override;

private:
    struct Listing;
    const Listing& listed();

    bool withTestPattern_;
    std::unique_ptr<Listing> listing_;
    std::thread lister_;  // fills listing_, joined by the first question or the destructor
};

}  // namespace atelier
