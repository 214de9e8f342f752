/*
 * Runs a fixture scene headless and checks the static Input state that game code reads: pointer,
 * buttons, keys and touches. While interaction is on, it mirrors the engine's input; after
 * TurnOffUserInteraction it reads as idle and the UI dispatcher is disabled, until
 * TurnOnUserInteraction brings both back.
 */
#include "game_services/input.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

std::unique_ptr<HeadlessGame> startGame() {
    return testing::startGame(testing::gameOptions(
        testing::sourceDir() / "tests/game_services/fixtures/input_and_sounds.scene.xml"));
}

class InputTest : public ::testing::Test {};

TEST_F(InputTest, CopiesThePlatformInputEveryFrame) {
    auto game = startGame();
    ASSERT_TRUE(game->loaded());
    game->pointer({300, 200});
    game->down();  // runs the frame of the press
    EXPECT_EQ(Input::mousePosition, Vec3(300, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // Button 7 was never pressed; asking for such a high number must simply give false.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, SwitchedOffTheGameIsDeafAndThePointerIsOffScreen) {
    auto game = startGame();
    ASSERT_TRUE(game->loaded());
    Input::TurnOffUserInteraction();
    ASSERT_TRUE(game->tap("Button"));
    game->key(Key::Escape);

    // A press or release shows only in the frame it happens, so the results are gathered over four
    // frames instead of being read once at the end.
    bool anyPress = false;
    for (int frame = 0; frame < 4; ++frame) {
        game->runFrames(1);
        anyPress = anyPress || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) ||
                   Input::GetKeyDown(Key::Escape) || Input::GetKeyUp(Key::Escape);
        EXPECT_EQ(Input::mousePosition, Input::outsite);
        EXPECT_EQ(Input::touchCount, 0);
        EXPECT_EQ(Input::touches, nullptr);
    }
    EXPECT_FALSE(anyPress);

    // The off-screen position must also miss the world: a ray cast through it may hit nothing on
    // any layer within 1000 units.
    auto* camera = game->find("Main Camera")->getComponent<Camera>();
    Ray ray = camera->screenPointToRay(Input::mousePosition);
    EXPECT_FALSE(raycast(game->scene(), ray, 1000.f, kAllLayers).has_value());
}

TEST_F(InputTest, SwitchedOnAgainTheEarlierDispatcherIsCurrentAgain) {
    auto game = startGame();
    ASSERT_TRUE(game->loaded());
    UiEventDispatcher* before = game->engine().currentUiDispatcher();
    ASSERT_NE(before, nullptr);

    Input::TurnOffUserInteraction();
    EXPECT_FALSE(before->enabled());
    // Clearing the current dispatcher while input is off proves that switching on restores the one
    // remembered at switch-off, not whatever is current by then.
    game->engine().setCurrentUiDispatcher(nullptr);
    Input::TurnOnUserInteraction();

    EXPECT_EQ(game->engine().currentUiDispatcher(), before);
    EXPECT_TRUE(before->enabled());
    game->pointer({10, 10});
    game->runFrames(1);
    EXPECT_EQ(Input::mousePosition, Vec3(10, 10, 0));
}

TEST_F(InputTest, TouchesReadZeroWhileOff) {
    auto game = startGame();
    ASSERT_TRUE(game->loaded());
    // The touch goes straight into the engine's input and is read back with no frame run between.
    // Seeing finger 3 first shows that the zeroes below come from the switch, not from a missing
    // touch.
    game->engine().mutableInput().touches.push_back(Touch{3, {50, 60}, {1, 1}, 0.1f, TouchPhase::Moved, 1});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::TurnOffUserInteraction();
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(none.position, Vec2(0));
    EXPECT_EQ(none.tapCount, 0);
}

}  // namespace
}  // namespace atelier
