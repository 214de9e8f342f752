// The desktop's camera feeds on GStreamer, through the test pattern device (machines here have no
// camera): pictures arrive from the streaming thread and reach the texture only through update().
#include "platform/desktop/gst_camera_feeds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/texture.h"

namespace atelier {
namespace {

// Updates until the texture holds a delivered picture; the first run scans GStreamer's plugins.
bool waitForPicture(CameraFeed& feed) {
    for (int i = 0; i < 500; ++i) {
        feed.update();
        if (feed.height() > 16) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(GstCameraFeeds, WithoutATestPatternAMachineWithoutCamerasListsNothingToOpen) {
    GstCameraFeeds feeds(false);
    for (const auto& device : feeds.devices())
        EXPECT_NE(device.name, "Test pattern");
    EXPECT_EQ(feeds.open("No such camera", 640, 480, 30), nullptr);
}

// The list is made on a thread of its own from construction: a program that quits while it is
// still being made waits for it, and nothing runs on afterwards.
TEST(GstCameraFeeds, FeedsGoneBeforeTheirListIsAskedForEndCleanly) {
    for (int i = 0; i < 3; ++i) {
        GstCameraFeeds feeds(i % 2 == 0);
    }
    GstCameraFeeds feeds(true);
    EXPECT_EQ(feeds.devices().front().name, "Test pattern");
}

TEST(GstCameraFeeds, TheTestPatternDeliversTightRgbRowsAtAnOddWidth) {
    GstCameraFeeds feeds(true);
    ASSERT_FALSE(feeds.devices().empty());
    EXPECT_EQ(feeds.devices()[0].name, "Test pattern");
    // 641 RGB pixels make rows of 1924 bytes in GStreamer's buffers, padded past 1923.
    auto feed = feeds.open("Test pattern", 641, 101, 30);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->height(), 16);  // the placeholder until a picture comes
    feed->play();
    EXPECT_TRUE(feed->isPlaying());
    ASSERT_TRUE(waitForPicture(*feed));
    const Image& picture = feed->texture()->image();
    EXPECT_EQ(picture.width, 641);
    EXPECT_EQ(picture.height, 101);
    EXPECT_EQ(picture.channels, 3);
    EXPECT_EQ(picture.pixels.size(), 641u * 101u * 3u);
    // The pattern's first bar is white and its second yellow, on every row near the top.
    const std::uint8_t* white = picture.at(10, 5);
    const std::uint8_t* yellow = picture.at(120, 5);
    EXPECT_GT(white[2], 180);
    EXPECT_LT(yellow[2], 60);
    EXPECT_GT(yellow[0], 180);
    feed->stop();
    EXPECT_FALSE(feed->isPlaying());
}

}  // namespace
}  // namespace atelier
