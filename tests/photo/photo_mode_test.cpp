// Entering and leaving photo mode on the game's own scene: the photo panel's clips move the
// photo button out and back although it takes another name while photo mode is on.
#include <gtest/gtest.h>

#include "photo_game.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

class PhotoModeTest : public testing::PhotoGame {};

TEST_F(PhotoModeTest, ThePhotoButtonMovesOutOnEveryEntryAndBackOnLeavingWithoutAWarning) {
    startWithCameras(0);
    testing::LogCapture log;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        enterPhotoMode();
        EXPECT_EQ(object("ScreenShotPlay").name(), "ScreenShotPlay");
        EXPECT_NEAR(object("ScreenShotPlay").localPosition().x, 0.8f, 1e-4f);
        ASSERT_TRUE(game->tap("ScreenShotClose"));
        game->runFrames(60);
        EXPECT_NEAR(object("ScreenShot").localPosition().x, -2.0f, 1e-4f);
    }
    for (const std::string& line : log.warnings())
        EXPECT_EQ(line.find("animation:"), std::string::npos) << line;
}

}  // namespace
}  // namespace atelier
