// The game's window on the desktop, through SDL's events on the real window backend: F11 and
// Alt+Enter switch the full screen without the game seeing the keys; minimized, the game's time
// stands still and its sounds wait; the screen, the drawing and the capture follow the drawable
// size; Escape on the title screen asks before the game quits.
#include <gtest/gtest.h>

#include "game_services/input.h"
#include "localization/language_manager.h"
#include "platform/desktop/desktop_activity.h"
#include "platform/sdl/sdl_audio.h"
#include "support/temp_dir.h"
#include "window_game.h"

namespace atelier {
namespace {

SDL_Event keyEvent(SDL_Keycode code, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class NoNotifications final : public Notifier {
public:
    bool show(const std::string&, const std::string&) override { return true; }
};

class WindowMannersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
        game.runFrames(2);
    }
    void TearDown() override {
        Input::reset();
        LanguageManager::reset();
    }
    SdlWindow& window() { return game.platform().window(); }
    const InputState& input() { return game.engine().input(); }

    testing::WindowGame game;
};

TEST_F(WindowMannersTest, F11AndAltEnterSwitchTheFullScreenAndTheGameNeverSeesThem) {
    ASSERT_FALSE(window().fullscreen());
    game.push(keyEvent(SDLK_F11, true));
    game.runFrames(1);
    EXPECT_TRUE(window().fullscreen());
    EXPECT_TRUE(input().keysPressed.empty());

    game.push(keyEvent(SDLK_F11, true, KMOD_NONE, 1));  // held: the key repeats, the screen stays
    game.push(keyEvent(SDLK_F11, false));
    game.runFrames(1);
    EXPECT_TRUE(window().fullscreen());

    game.push(keyEvent(SDLK_RETURN, true, KMOD_LALT));
    game.runFrames(1);
    EXPECT_FALSE(window().fullscreen());
    EXPECT_FALSE(input().keyPressed(Key::Return));
    game.push(keyEvent(SDLK_RETURN, false, KMOD_LALT));
    game.runFrames(1);
    EXPECT_FALSE(input().keyHeld(Key::Return));

    game.push(keyEvent(SDLK_RETURN, true));  // Enter alone is the game's
    game.runFrames(1);
    EXPECT_TRUE(input().keyPressed(Key::Return));
    EXPECT_FALSE(window().fullscreen());
}

TEST_F(WindowMannersTest, MinimizedTheGamesTimeStandsStillAndItsSoundsWait) {
    auto& sound = dynamic_cast<SdlAudioDevice&>(game.platform().audio());
    game.push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    game.runFrames(1);  // this frame's time was taken before the window went
    const double minimized = game.engine().time();
    game.runFrames(3);
    EXPECT_EQ(game.engine().time(), minimized);
    EXPECT_TRUE(game.platform().paused());
    EXPECT_TRUE(sound.paused());

    game.push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    game.runFrames(2);
    EXPECT_GT(game.engine().time(), minimized);
    EXPECT_FALSE(sound.paused());
}

TEST_F(WindowMannersTest, TheScreenAndTheCaptureAreTheDrawableSizeAfterAResize) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 400);
    game.runFrames(1);
    const ScreenSize drawable = window().drawableSize();
    EXPECT_EQ(game.engine().screen().width, drawable.width);
    EXPECT_EQ(game.engine().screen().height, drawable.height);
    std::optional<Image> captured;
    game.engine().runAfterDraw([&] { captured = game.platform().captureScreen(); });
    game.runFrames(1);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->width, drawable.width);
    EXPECT_EQ(captured->height, drawable.height);
}

// The player goes back from the title screen: the desktop's activity asks, and only a yes quits.
TEST_F(WindowMannersTest, EscapeOnTheTitleScreenAsksWhetherToQuitAndQuitsOnYes) {
    ASSERT_TRUE(game.object("Camera intro").activeSelf());
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        testing::TempDir home("atelier-window-home");
        DesktopSettings desktop;
        desktop.home = home.path();
        desktop.configHome = home / ".config";
        desktop.notifier = std::make_shared<NoNotifications>();
        int asked = 0;
        desktop.confirmQuit = [&asked, yes] {
            ++asked;
            return yes;
        };
        {
            DesktopActivity activity(game.engine(), desktop);
            game.engine().setBridge(&activity);
            game.pressKey(SDLK_ESCAPE);
            game.engine().setBridge(&game.bridge());
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(game.engine().quitRequested(), yes);
    }
}

}  // namespace
}  // namespace atelier
