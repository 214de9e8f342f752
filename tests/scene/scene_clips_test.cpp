// The clips: each is on the object that the game plays it on, panels end where the game's "open"
// tests look for them, and clip events call what the game expects when it expects it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/renderer.h"
#include "main_scene.h"

namespace atelier::testing {
namespace {

// The animation data of the loaded main scene is checked against tables of object, clip and event
// names. Clips are reached in two ways: by name through an object's AnimationPlayer, or through
// the states of an Animator's controller. hasEvent then tells whether a clip calls a function
// exactly at its start or its end. The later tests look at positions instead: panels are played
// forward and backward and compared with the heights that count as open, and closed backdrops must
// lie above the screen.
TEST(SceneClips, EveryClipTheGamePlaysIsOnItsObject) {
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    struct Case {
        const char* object;
        const char* clip;
    };
    const Case cases[] = {
        {"LeftMain", "anim_LeftHolde"},
        {"Reset dugmici", "Reset idugmici izlaze"},
        {"HolderScroll", "anim_scrollHolder"},
        {"InAppPanel", "Inapp izlazi"},
        {"Kartica pokloni_2", "Inapp izlazi"},
        {"Claim money_2", "Colect coins sialzi"},
        {"ScreenShot", "slikaj dugme kad je stisnuto"},
        {"ScreenShot", "slikaj dugme lebdi"},
        {"ScreenShot panel", "anim_screenShotRight"},
        {"ScreenShot panel", "Foto mode"},
        {"HolderTutorialGesture", "Izlazi Gestures za slikanje"},
        {"Free coins dugme", "Free coins skace"},
        {"okvir slike", "Fotka dolazi"},
        {"Share IKONE", "Share ikone dolaze"},
        {"Language drop", "Language ulazi"},
        {"Category_0", "dugme pretisnuto nestalo"},
        {"Category_7", "dugme pretisnuto nestalo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " / " + c.clip);
        auto* player = object(game, c.object).getComponent<AnimationPlayer>();
        // An assertion, since the next line uses the pointer; it ends the whole test, so later
        // rows are not checked after a missing player.
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->state(c.clip), nullptr);
    }
    // Played by their default clip.
    for (const char* name : {"Trail", "HolderScroll", "Plane005", "Main Camera2"}) {
        auto* player = object(game, name).getComponent<AnimationPlayer>();
        ASSERT_NE(player, nullptr) << name;
        EXPECT_NE(player->defaultClip(), nullptr) << name;
    }
    // Checks that Category_0 to Category_7 can be found; the clip itself is looked up in the table
    // above for the first and the last of them.
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(game.find("Category_" + std::to_string(i)), nullptr) << i;
}

// Where a clip event sits: at the clip's start (the end of a backward play) or at its end.
enum class At { Start, End };

// Times are compared exactly: in a clip of length 1, an event at 0.99 is not at the end. An event
// with the right name at another time does not end the search, so a function may be called several
// times in one clip.
bool hasEvent(const AnimationClip& clip, const std::string& function, At at) {
    for (const AnimationEvent& event : clip.events) {
        if (event.function != function) continue;
        if (at == At::Start && event.time == 0) return true;
        if (at == At::End && event.time == clip.length) return true;
    }
    return false;
}

TEST(SceneClips, ClipEventsCallTheGameWhenItExpects) {
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    struct Case {
        const char* object;
        const char* clip;
        const char* function;
        At at;
    };
    // Start suits clips that are also played backward: DisableResetButton sits at time 0, so a
    // backward play of its clip reaches it last, when the buttons have gone.
    const Case cases[] = {
        {"BUY", "Buy se sklanja", "SklanjaSeAnimacijaGotova", At::End},
        {"Reset dugmici", "Reset idugmici izlaze", "DisableResetButton", At::Start},
        {"Kartica pokloni_2", "Inapp izlazi", "OpenEvent", At::Start},
        {"okvir slike", "Fotka dolazi", "EndAnimation", At::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " / " + c.clip);
        auto* player = object(game, c.object).getComponent<AnimationPlayer>();
        ASSERT_NE(player, nullptr);
        AnimationState* state = player->state(c.clip);
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(hasEvent(*state->clip(), c.function, c.at));
    }

    // The coins panel shares the gift card's clip name, not its event.
    AnimationState* coins = object(game, "InAppPanel").getComponent<AnimationPlayer>()->state("Inapp izlazi");
    // The two players hold clips of the same name with different contents, so an event added to
    // one must not turn up in the other.
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->clip()->events.empty());

    auto* flash = object(game, "Blic").getComponent<Animator>();
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(flash->controller, nullptr);
    // findParameter gives an index, or -1 when there is no such parameter; the check comes before
    // the cast to size_t, which would turn -1 into a huge index.
    int start = flash->controller->findParameter("Start");
    ASSERT_NE(start, -1);
    EXPECT_EQ(flash->controller->parameters[size_t(start)].type, ParameterType::Bool);
    // It is enough that one state's clip has the event. States may have no clip, hence the null
    // test before hasEvent.
    bool flashCalls = false;
    for (const ControllerState& s : flash->controller->states)
        if (s.clip && hasEvent(*s.clip, "startBlic", At::End)) flashCalls = true;
    EXPECT_TRUE(flashCalls);

    auto* intro = object(game, "intro maska").getComponent<Animator>();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->controller->findParameter("Start"), -1);
    // Both directions of the intro need the same pair: StartAnimation at time 0 and EndAnimation
    // at the clip's full length.
    for (const char* state : {"Leave", "Return"}) {
        SCOPED_TRACE(state);
        int index = intro->controller->findState(state);
        ASSERT_NE(index, -1);
        const auto& clip = intro->controller->states[size_t(index)].clip;
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(hasEvent(*clip, "StartAnimation", At::Start));
        EXPECT_TRUE(hasEvent(*clip, "EndAnimation", At::End));
    }
}

// Opening moves a panel down: with the limit -2.9, a local y of -3.3 is open and -2.9 itself is
// closed. Each row loads its own scene and checks the panel closed, played open, then played back.
TEST(SceneClips, PanelsEndWhereTheOpenTestsLookForThem) {
    struct Case {
        const char* panel;
        const char* clip;
        float openBelow;  // the panel counts as open while its local y is below this
    };
    for (Case c :
         {Case{"InAppPanel", "Inapp izlazi", -2.9f}, Case{"Kartica pokloni_2", "Inapp izlazi", -2.9f},
          Case{"Claim money_2", "Colect coins sialzi", 0.2f}}) {
        SCOPED_TRACE(c.panel);
        LoadedScene loaded = loadMainScene();
        HeadlessGame& game = *loaded.game;
        SceneObject& panel = object(game, c.panel);
        EXPECT_GE(panel.localPosition().y, c.openBelow) << "closed at start";

        playToEnd(game, panel, c.clip, true);
        EXPECT_LT(panel.localPosition().y, c.openBelow);
        // The open limit is in the parent's space, but being on screen is a matter of world space,
        // so position() is used here and localPosition() above.
        EXPECT_NEAR(panel.position().x, 0.0f, 0.01f) << "centred";
        EXPECT_LT(std::abs(panel.position().y), 1.0f) << "on screen";

        // The last argument gives the direction: false plays the same clip backward, which has to
        // bring the panel back above its limit.
        playToEnd(game, panel, c.clip, false);
        EXPECT_GE(panel.localPosition().y, c.openBelow);
        EXPECT_GT(panel.position().y, 7.5f) << "above the screen";
    }
}

TEST(SceneClips, ThePanelsLeaveTheScreenEntirely) {
    // A closed panel's backdrop must not reach into the screen (the main camera shows y -5 to 5).
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    for (const char* backdrop : {"Plane016", "Kartica pokloni_3", "Daily backdrop"}) {
        auto* renderer = object(game, backdrop).getComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << backdrop;
        // The lowest edge counts, not the centre: a backdrop 10 high centred at y 9 reaches down
        // to 4 and would show. No clip is played first, so this is the pose the scene loads with.
        EXPECT_GT(renderer->bounds().min().y, 5.0f) << backdrop;
    }
}

}  // namespace
}  // namespace atelier::testing
