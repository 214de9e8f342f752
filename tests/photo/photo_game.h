// The game on its own scene in photo mode's reach: the intro left, fake device cameras installed
// before the first frame (none unless a test says otherwise), and the steps photo tests repeat.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "platform/headless/fake_camera_feeds.h"
#include "support/game_fixture.h"

namespace atelier::testing {

class PhotoGame : public ::testing::Test {
protected:
    void startWithCameras(int devices) {
        cameras.setDeviceCount(devices);
        game = startGame(data.path());
        ASSERT_TRUE(game->loaded());
        game->platform().setCameraFeeds(&cameras);
        ASSERT_TRUE(runUntilInteractive(*game));
        leaveIntro(*game);
        game->runFrames(1);
    }

    SceneObject& object(const std::string& name) {
        SceneObject* found = game->scene().findIncludingInactive(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool rendererOn(const std::string& name) {
        auto* renderer = object(name).getComponent<Renderer>();
        return renderer && renderer->enabled();
    }
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : game->bridge().calls())
            names.push_back(call.method);
        return names;
    }
    void enterPhotoMode() {
        ASSERT_TRUE(game->tap("ScreenShot"));
        game->runFrames(60);
    }
    // Shutter, flash (0.4 s), capture, a second for the file, the frame and then its icons in.
    void takePicture() {
        ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
        game->runFrames(200);
        ASSERT_TRUE(object("Share IKONE").activeSelf());
    }
    void closeFrame() {
        ASSERT_TRUE(game->tap("OkvirSlikeClose"));
        game->runFrames(80);
    }

    TempDir data;
    FakeCameraFeeds cameras;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace atelier::testing
