// The live camera background with fake device cameras: none, one, two; on, switched and off.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/texture.h"
#include "photo/phone_camera.h"
#include "photo_game.h"

namespace atelier {
namespace {

// Drives photo mode with fake cameras that count the feeds asked for, alive and playing. The tests
// tap the real buttons where they can and compare the surface's scale with the one it had before
// going live.
class PhoneCameraTest : public testing::PhotoGame {
protected:
    PhoneCamera& camera() { return *object("PhoneCamera").getComponent<PhoneCamera>(); }
    Material* surface() { return object("PhoneCamera").getComponent<Renderer>()->material(); }
    // Going live takes several frames, since the feed has to start and deliver a picture before
    // the surface is stretched.
    void liveOn() {
        ASSERT_TRUE(game->tap("CameraPlay"));
        game->runFrames(10);
    }
    void expectScale(Vec3 expected) {
        const Vec3 scale = object("PhoneCamera").localScale();
        EXPECT_NEAR(scale.x, expected.x, 1e-4f);
        EXPECT_NEAR(scale.y, expected.y, 1e-4f);
        EXPECT_NEAR(scale.z, expected.z, 1e-4f);
    }
};

TEST_F(PhoneCameraTest, WithoutACameraTheButtonShowsButCanNeitherBeSeenNorTapped) {
    startWithCameras(0);
    enterPhotoMode();
    // The object stays active while its renderer and collider are off, so checking activeSelf
    // alone would not tell whether the button can be used.
    EXPECT_TRUE(object("CameraPlay").activeSelf());
    EXPECT_FALSE(rendererOn("CameraPlay"));
    EXPECT_FALSE(object("CameraPlay").getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(object("PhoneCamera").activeSelf());
    EXPECT_TRUE(cameras.requests().empty());
}

// The desktop lists its cameras on a worker while the game starts: a list that is not there in
// the first frames is still what photo mode offers when it opens.
TEST_F(PhoneCameraTest, CamerasListedAfterTheStartAreOfferedWhenPhotoModeOpens) {
    startWithCameras(0);
    // The count changes after the start, so the list has to be read again when photo mode opens
    // and not kept from the first frames.
    cameras.setDeviceCount(2);
    enterPhotoMode();
    EXPECT_TRUE(rendererOn("CameraPlay"));
    EXPECT_TRUE(object("CameraPlay").getComponent<BoxCollider>()->enabled());
    liveOn();
    ASSERT_EQ(cameras.requests().size(), 1u);
    EXPECT_EQ(cameras.requests()[0].device, "Fake camera 1");
    EXPECT_EQ(cameras.playingFeeds(), 1);
}

TEST_F(PhoneCameraTest, WithTwoCamerasTheSecondStartsMirroredAndASwitchTakesTheFirst) {
    startWithCameras(2);
    enterPhotoMode();
    // Read before going live, because the expected scales are multiples of the untouched one.
    const Vec3 start = object("PhoneCamera").localScale();
    liveOn();
    ASSERT_EQ(cameras.requests().size(), 1u);
    EXPECT_EQ(cameras.requests()[0].device, "Fake camera 1");
    EXPECT_EQ(cameras.requests()[0].width, 960);
    EXPECT_EQ(cameras.requests()[0].height, 540);
    EXPECT_EQ(cameras.requests()[0].fps, 30);
    EXPECT_TRUE(object("Interfejs splash ekran_6").activeSelf());
    EXPECT_EQ(camera().scaleFactorX, -1);
    EXPECT_EQ(camera().scaleFactorY, -1);
    // The size asked for is 960 by 540, but the stretch follows the picture delivered: 640 / 480
    // widens x by 1.3333. The negative signs mirror x and flip y.
    expectScale({-start.x * 640.f / 480.f, -start.y, start.z});
    ASSERT_NE(surface()->mainTexture(), nullptr);
    EXPECT_EQ(surface()->mainTexture()->width(), 640);

    ASSERT_TRUE(game->tap("Interfejs splash ekran_6"));
    game->runFrames(10);
    ASSERT_EQ(cameras.requests().size(), 2u);
    EXPECT_EQ(cameras.requests()[1].device, "Fake camera 0");
    // The first camera is not mirrored, so x turns positive again while y stays flipped. The
    // stretch must start from the original scale and not from the one already applied.
    EXPECT_EQ(camera().scaleFactorX, 1);
    expectScale({start.x * 640.f / 480.f, -start.y, start.z});
    // Two feeds were requested in turn, but the first has to be released when the second takes
    // over.
    EXPECT_EQ(cameras.liveFeeds(), 1);
}

// A switch while the last one still starts its feed: whatever the gap, the surface ends up
// stretched once, mirrored as the device it shows needs, and one feed runs.
TEST_F(PhoneCameraTest, TwoQuickSwitchesStretchTheSurfaceOnceForTheDeviceShown) {
    // A gap of 0 puts both switches before the next frame, and the larger gaps let the second
    // arrive at different stages of the first one's start.
    for (int gap : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(gap);
        startWithCameras(2);
        enterPhotoMode();
        const Vec3 start = object("PhoneCamera").localScale();
        liveOn();
        camera().SwitchCamera();
        game->runFrames(gap);
        camera().SwitchCamera();
        game->runFrames(12);
        // Two switches among two cameras lead back to the second device, at index 1, so the
        // mirrored state is expected again.
        EXPECT_EQ(camera().red_brojKamere, 1);
        EXPECT_EQ(camera().scaleFactorX, -1);
        EXPECT_EQ(camera().scaleFactorY, -1);
        // A stretch applied twice would show up here as a factor of 1.7778 on x instead of 1.3333.
        expectScale({-start.x * 640.f / 480.f, -start.y, start.z});
        EXPECT_EQ(cameras.liveFeeds(), 1);
        // Ends this round's game before the next one is started.
        game.reset();
    }
}

TEST_F(PhoneCameraTest, TurningOffFreesTheFeedRestoresTheScaleAndTheDollCameraClip) {
    startWithCameras(1);
    enterPhotoMode();
    const Vec3 start = object("PhoneCamera").localScale();
    liveOn();
    EXPECT_FALSE(object("Interfejs splash ekran_6").activeSelf());  // one camera: no switching
    // A sole camera is treated like the first of two and is not mirrored.
    EXPECT_EQ(camera().scaleFactorX, 1);
    EXPECT_EQ(cameras.playingFeeds(), 1);

    ASSERT_TRUE(game->tap("Pozadina dugme002"));
    game->runFrames(5);
    EXPECT_EQ(cameras.liveFeeds(), 0);
    EXPECT_FALSE(object("PhoneCamera").activeSelf());
    expectScale(start);
    EXPECT_TRUE(object("Main Camera2").getComponent<AnimationPlayer>()->isPlaying());
}

TEST_F(PhoneCameraTest, AskingTwiceOpensOneFeedAndTurningOffWhenOffDoesNothing) {
    startWithCameras(1);
    enterPhotoMode();
    // Turning off while nothing is live must do nothing. This comes before liveOn() so that it
    // also shows the camera can still be started afterwards.
    camera().ResizeMinThumb();
    EXPECT_FALSE(object("PhoneCamera").activeSelf());
    liveOn();
    // The request count must stay at 1, so a second request while live may not open another feed.
    camera().ResizeMaxThumb();
    game->runFrames(10);
    EXPECT_EQ(cameras.requests().size(), 1u);
}

TEST_F(PhoneCameraTest, AFeedThatNeverDeliversCanStillBeTurnedOff) {
    startWithCameras(1);
    // Set before going live, so the feed is opened but never hands over a picture.
    cameras.setDelivering(false);
    enterPhotoMode();
    liveOn();
    game->runFrames(30);
    // The factor turns to -1 once a picture has arrived, so 1 shows that the start is still
    // waiting. Turning off has to work from that state too.
    EXPECT_EQ(camera().scaleFactorY, 1);  // still waiting for a picture
    ASSERT_TRUE(game->tap("Pozadina dugme003"));
    game->runFrames(5);
    EXPECT_EQ(cameras.liveFeeds(), 0);
    EXPECT_FALSE(object("PhoneCamera").activeSelf());
}

TEST_F(PhoneCameraTest, LeavingPhotoModeStopsTheLiveCamera) {
    startWithCameras(2);
    enterPhotoMode();
    liveOn();
    ASSERT_TRUE(game->tap("ScreenShotPlay"));
    game->runFrames(5);
    // Leaving photo mode has to release the feed itself, since the user has not pressed the button
    // that turns the camera off.
    EXPECT_EQ(cameras.liveFeeds(), 0);
    EXPECT_FALSE(object("PhoneCamera").activeSelf());
    EXPECT_FALSE(object("CameraPlay").activeSelf());
    EXPECT_FALSE(object("Interfejs splash ekran_6").activeSelf());
}

TEST_F(PhoneCameraTest, ThePictureIsTakenOverTheLiveCameraWithoutTheSwitchButton) {
    startWithCameras(2);
    enterPhotoMode();
    liveOn();
    takePicture();
    EXPECT_TRUE(object("okvir slike").activeSelf());
    EXPECT_TRUE(object("PhoneCamera").activeInHierarchy());  // in the doll's world, not the panel
    // The switch button goes away while the picture is shown, and closing the frame has to bring
    // it back because the camera is still live.
    EXPECT_FALSE(object("Interfejs splash ekran_6").activeSelf());
    closeFrame();
    EXPECT_TRUE(object("Interfejs splash ekran_6").activeSelf());
}

TEST_F(PhoneCameraTest, ASnapshotReplacesTheLiveFeedByAStillFrame) {
    startWithCameras(1);
    enterPhotoMode();
    liveOn();
    // TakeSnapshot works over several frames, so it is started as a routine and given frames to
    // finish before the result is read.
    camera().startRoutine("TakeSnapshot", camera().TakeSnapshot());
    game->runFrames(5);
    ASSERT_NE(camera().snap, nullptr);
    // The surface must show the very texture kept in snap, and the feed is gone by then, so the
    // picture no longer depends on the camera.
    EXPECT_EQ(surface()->mainTexture(), camera().snap);
    EXPECT_EQ(camera().snap->width(), 640);
    EXPECT_EQ(cameras.liveFeeds(), 0);
    EXPECT_TRUE(rendererOn("PhoneCamera"));
}

}  // namespace
}  // namespace atelier
