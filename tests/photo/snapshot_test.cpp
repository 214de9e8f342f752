// Photo mode's pictures on the game's own scene: the capture after the flash, the files it writes,
// saving and sharing through the activity, closing the frame and leaving photo mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "bridge/system_messaging.h"
#include "catalogue/my_player.h"
#include "engine/anim/animator.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "engine/scene/texture.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "photo_game.h"

namespace atelier {
namespace {

using testing::controller;

// Follows a picture from the shutter to the player's gallery: the flash, the capture, the numbered
// PNG in the test's temporary folder, the frame with its share icons, and the calls that save or
// share it. The set-up stops in photo mode before any picture, so each test chooses when to tap
// the shutter and what to look at on the way. Results are read from the folder, the scene and the
// recorded bridge calls. The photo mode flag, the touch setting and the language texts are static,
// while the scene and the controller belong to the test's own game.
class SnapshotTest : public testing::PhotoGame {
protected:
    void SetUp() override {
        startWithCameras(0);
        enterPhotoMode();
    }
    // Builds the path the game is expected to write: picture(2) is Screenshot2.png in the test's
    // data folder.
    std::string picture(int number) const { return str(data.path().string(), "/Screenshot", number, ".png"); }
    // Searches the startAction calls recorded since the bridge was last cleared. The check for an
    // empty argument list has to come first, because the first argument is read right after it.
    bool sharedAd(const std::string& action) const {
        for (const auto& call : game->bridge().callsTo("startAction"))
            if (!call.args.empty() && std::get<std::string>(call.args[0]) == action) return true;
        return false;
    }
};

TEST_F(SnapshotTest, TheShutterFlashesThenWritesTheScreenAsPngAndFramesIt) {
    ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
    game->runFrames(2);
    EXPECT_TRUE(object("Blic").getComponent<Animator>()->getBool("Start"));
    // Two frames in, the flash is running and nothing is on disk yet: the capture comes after the
    // flash, not with the tap.
    EXPECT_FALSE(files::exists(picture(0)));

    // The share icons come in last, so once they are active the file is complete and can be read.
    // The limit of 400 frames turns a capture that never ends into a failure.
    ASSERT_TRUE(game->runUntil([&] { return object("Share IKONE").activeSelf(); }, 400));
    auto bytes = files::readBytes(picture(0));
    ASSERT_TRUE(bytes);
    auto image = decodeImage(*bytes, nullptr, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
    // Three channels: the picture is stored without an alpha channel.
    EXPECT_EQ(image->channels, 3);
    EXPECT_TRUE(object("okvir slike").activeSelf());
    EXPECT_FALSE(object("ScreenShot panel").activeSelf());  // the interface stays out of the shot
    EXPECT_FALSE(object("holderLeftMeni").activeSelf());
    // The post starts out as the share text with one space behind it, the same form the Twitter
    // call hands over.
    EXPECT_EQ(controller(*game).keyboardText, LanguageManager::shareText + " ");
}

TEST_F(SnapshotTest, TakenNumbersAreSkippedAndEachPictureOfTheRunTakesTheNext) {
    // The game from the set-up goes first, so that the files are in place before the next one
    // starts. The folder belongs to the fixture and outlives the game.
    game.reset();
    // One byte is no picture, yet it takes the number: only the file's existence counts.
    files::writeBytes(picture(0), std::vector<std::uint8_t>{1});
    files::writeBytes(picture(1), std::vector<std::uint8_t>{1});
    startWithCameras(0);
    enterPhotoMode();

    takePicture();
    // Numbers 0 and 1 are taken, so the first picture of this run gets 2, and the one after it 3.
    EXPECT_EQ(controller(*game).countScreenshot, 2);
    EXPECT_TRUE(files::exists(picture(2)));
    ASSERT_TRUE(game->tap("Share ikone_3"));
    const auto saved = game->bridge().callsTo("SaveToSD");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(std::get<std::string>(saved[0].args[0]), picture(2));
    EXPECT_EQ(std::get<std::string>(saved[0].args[1]), LanguageManager::imageSaved);
    EXPECT_TRUE(sharedAd("Save"));

    closeFrame();
    takePicture();
    EXPECT_TRUE(files::exists(picture(3)));
}

TEST_F(SnapshotTest, EachShareTargetMakesItsOwnCallsToTheActivity) {
    takePicture();
    struct Case {
        const char* icon;
        const char* activityCall;  // empty: none
        std::string text;          // the post the activity puts into the share target's address
        bool ad;
    };
    // Twitter gets the editable post and raises no ad action; Instagram gets a text of its own and
    // does raise one.
    for (const Case& c :
         {Case{"Share ikone_1", "ShareToTwitter", LanguageManager::shareText + " ", false},
          Case{"Share ikone_2", "ShareToInstagram", LanguageManager::shareTextInstagram, true}}) {
        SCOPED_TRACE(c.icon);
        // Cleared on each pass, so that the single call and the ad action found below belong to
        // this icon.
        game->bridge().clear();
        ASSERT_TRUE(game->tap(c.icon));
        const auto calls = game->bridge().callsTo(c.activityCall);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args[0]), picture(0));
        EXPECT_EQ(std::get<std::string>(calls[0].args[1]), c.text);
        EXPECT_EQ(sharedAd("Save"), c.ad);
    }
    game->bridge().clear();
    // Facebook does not go through the activity, so the bridge must stay without a single call, ad
    // actions included.
    controller(*game).ShareTo("ShareToFacebook");
    EXPECT_TRUE(game->bridge().calls().empty());
}

TEST_F(SnapshotTest, AFailedSaveSkipsTheAdAction) {
    takePicture();
    game->bridge().failMethod("SaveToSD", "no gallery");
    game->bridge().clear();
    ASSERT_TRUE(game->tap("Share ikone_3"));
    // The ad action depends on the result of SaveToSD: a player whose picture was not saved gets
    // no "Save" action.
    EXPECT_FALSE(sharedAd("Save"));
}

TEST_F(SnapshotTest, ClosingTheFrameBringsTheInterfaceBackForTheNextPicture) {
    takePicture();
    closeFrame();
    EXPECT_TRUE(object("ScreenShot panel").activeSelf());
    EXPECT_TRUE(object("Interfejs splash ekran_3").activeSelf());
    EXPECT_TRUE(object("holderLeftMeni").activeSelf());
    EXPECT_TRUE(object("DUGMICI dressup malecki_18").activeSelf());
    EXPECT_TRUE(object("HolderTutorialGesture").activeSelf());
    EXPECT_FALSE(object("Free coins holder").activeSelf());  // hidden before the capture: not found then
    // Closing the frame goes back one step only; photo mode itself stays on for the next picture.
    EXPECT_TRUE(MyPlayer::isInPhotoMode);
}

// A closed frame holds no picture (its pixels, in memory and on the GPU, go); the next picture
// taken shows in it.
TEST_F(SnapshotTest, AClosedFrameLetsItsPictureGoAndTheNextOneShowsInIt) {
    // Gives null when the renderer has no material, so a frame without a picture can be asked as
    // well.
    auto shownPicture = [&] {
        Material* material = object("SLIKA textura").getComponent<Renderer>()->material();
        return material ? material->mainTexture() : nullptr;
    };
    takePicture();
    // Held weakly, because a shared pointer kept here would itself keep the texture alive and the
    // check after closing could never pass.
    std::weak_ptr<Texture> first = shownPicture();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->name(), "Screenshot 0");
    closeFrame();
    EXPECT_TRUE(first.expired()) << "the closed frame still holds its picture";

    takePicture();
    const std::shared_ptr<Texture> second = shownPicture();
    ASSERT_TRUE(second);
    // The texture's name counts like the files do, from 0, so the second picture is number 1.
    EXPECT_EQ(second->name(), "Screenshot 1");
    EXPECT_EQ(second->width(), 1920);
    EXPECT_TRUE(second->hasPixels());
    EXPECT_TRUE(object("okvir slike").activeSelf());
}

TEST_F(SnapshotTest, TheFrameWidensAfterEveryPictureAndItsCloseButtonOnlyOnce) {
    // Read before the first picture, since taking one changes the button's scale.
    const float closeStart = object("OkvirSlikeClose").localScale().x;
    const float aspect = 1920.f / 1080.f;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        takePicture();
        // The size is set afresh for each picture: 3.9 * 1.7778 * 1.3 is about 9.013 across and
        // 4.3 * 1.3 is 5.59 high, in both passes. Scaling the current size again would make the
        // second frame larger.
        EXPECT_NEAR(object("okvir slike").localScale().x, 3.9f * aspect * 1.3f, 1e-3f);
        EXPECT_NEAR(object("okvir slike").localScale().y, 4.3f * 1.3f, 1e-3f);
        // Divided by the aspect only once: a scale of 1 becomes 0.5625 and stays there. A second
        // division would make it about 0.316.
        EXPECT_NEAR(object("OkvirSlikeClose").localScale().x, closeStart / aspect, 1e-4f);
        closeFrame();
    }
}

TEST_F(SnapshotTest, LeavingPhotoModeRestoresTheDressUpScreen) {
    ASSERT_TRUE(game->tap("ScreenShotPlay"));
    game->runFrames(60);
    EXPECT_FALSE(MyPlayer::isInPhotoMode);
    EXPECT_FALSE(Input::multiTouchEnabled);
    EXPECT_FALSE(rendererOn("ScreenShotClose"));
    EXPECT_TRUE(rendererOn("ScreenShot"));
    // The photo button has its own name back, so the name it carries in photo mode finds nothing,
    // even among inactive objects. The scene is asked directly because object() reports a missing
    // name as a failure.
    EXPECT_EQ(game->scene().findIncludingInactive("ScreenShotPlay"), nullptr);
    EXPECT_FALSE(object("CameraPlay").activeSelf());
    EXPECT_TRUE(sharedAd("BackButton"));
}

TEST_F(SnapshotTest, TheBackKeyClosesTheFrame) {
    takePicture();
    // With the frame open, the back key closes the frame and leaves photo mode on.
    game->key(Key::Escape);
    game->runFrames(80);
    EXPECT_TRUE(object("ScreenShot panel").activeSelf());
    EXPECT_TRUE(MyPlayer::isInPhotoMode);
}

TEST_F(SnapshotTest, ASecondBackKeyAfterTheFrameClosedLeavesPhotoMode) {
    takePicture();
    game->key(Key::Escape);
    game->runFrames(80);
    // Sent only after the first press has had 80 frames to close the frame. With nothing left to
    // close, this press leaves photo mode.
    game->key(Key::Escape);
    game->runFrames(80);
    EXPECT_FALSE(MyPlayer::isInPhotoMode);
    EXPECT_FALSE(rendererOn("ScreenShotClose"));
}

TEST_F(SnapshotTest, TheCaptureWaitsWhileTheFlashIsStillFlagged) {
    auto* flash = object("Blic").getComponent<Animator>();
    flash->setEnabled(false);  // held: the flash clip would end it and start a capture of its own
    flash->setBool("Start", true);
    // Started by hand, without the shutter, so that the flag set above is the only thing the
    // capture can be waiting for.
    controller(*game).startRoutine("ScreenshotEncode", controller(*game).ScreenshotEncode());
    game->runFrames(120);
    EXPECT_FALSE(files::exists(picture(0)));
    flash->setBool("Start", false);
    // The same 120 frames that brought no file before are now enough: the flag alone made the
    // difference.
    game->runFrames(120);
    EXPECT_TRUE(files::exists(picture(0)));
}

TEST_F(SnapshotTest, ACameraHolderInThePanelLeavesItForTheCaptureAndComesBackUnderIt) {
    SceneObject& holder = object("HolderPhoneCamera");
    // Kept to compare with the holder's parent after the panel has been hidden and shown again.
    SceneObject* panel = &object("ScreenShot panel");
    holder.setLocalScale(Vec3(0.5f));
    ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
    game->runFrames(40);
    // The panel is hidden for the shot and would take its children with it. The holder is moved to
    // the top of the scene and stays active, so that it can be in the picture.
    EXPECT_EQ(holder.parent(), nullptr);
    EXPECT_TRUE(holder.activeInHierarchy());
    // With the 40 frames above this makes 200, the time takePicture allows for the frame and its
    // icons to come in.
    game->runFrames(160);
    closeFrame();
    EXPECT_EQ(holder.parent(), panel);
}

TEST_F(SnapshotTest, LeavingPhotoModeWithTheAccessoriesOpenShowsTheirResetButtons) {
    // The set-up ended in photo mode, so it is left first to reach the category buttons of the
    // dress-up screen.
    ASSERT_TRUE(game->tap("ScreenShotPlay"));
    game->runFrames(60);
    ASSERT_TRUE(game->tap("Category_4"));
    game->runFrames(90);
    ASSERT_TRUE(game->tap("Plane005"));
    game->runFrames(90);
    // Makes sure the accessories really are open; otherwise the reset buttons would have no reason
    // to come back at the end.
    ASSERT_EQ(controller(*game).currentCategory, 4);
    enterPhotoMode();
    EXPECT_FALSE(object("Reset dugmici").activeSelf());
    ASSERT_TRUE(game->tap("ScreenShotPlay"));
    EXPECT_TRUE(object("Reset dugmici").activeSelf());
}

TEST_F(SnapshotTest, AMissingObjectMeasuresZero) {
    // A name that is not in the scene gives 0 for both measures, so callers get a number and need
    // no check of their own.
    EXPECT_EQ(controller(*game).getPixelStartOfObject("No such object"), 0);
    EXPECT_EQ(controller(*game).getPixelWidthOfObject("No such object"), 0);
}

// A folder where the picture's file should go makes the write fail, as a full or read-only
// storage would.
void blockPicture(const std::filesystem::path& file) {
    // A file cannot take the place of a directory, even an empty one. Unlike a removed write
    // permission, this also stops a test run by root.
    std::filesystem::create_directories(file);
}

// Both the messaging object and its label may be absent; either case gives an empty text, so a
// missing toast fails the comparison and does not crash the test.
std::string toastText() {
    return SystemMessaging::Show && SystemMessaging::Show->systemText
               ? SystemMessaging::Show->systemText->text()
               : std::string();
}

TEST_F(SnapshotTest, AFailedWriteToastsInThePlayersLanguageShowsNoFrameAndKeepsPhotoMode) {
    struct Case {
        const char* language;
        const char* toast;
    };
    for (Case c : {Case{"_en", "The image could not be saved"},
                   Case{"_de", "Das Bild konnte nicht gespeichert werden"}}) {
        SCOPED_TRACE(c.language);
        LanguageManager::chosenLanguage = c.language;
        // Has to follow the change of language, as it loads the texts of the language chosen at
        // that moment.
        LanguageManager::RefreshTexts();
        // Blocked only now, in the running game: a number already taken when the game starts would
        // be skipped and the write would succeed. The second pass blocks the same number, since a
        // failed try does not use it up.
        blockPicture(picture(0));
        ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
        game->runFrames(200);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_FALSE(object("okvir slike").activeSelf());
        EXPECT_FALSE(object("Share IKONE").activeSelf());
        EXPECT_FALSE(game->tap("Share ikone_3"));              // nothing to save
        EXPECT_TRUE(object("ScreenShot panel").activeSelf());  // photo mode, ready for another try
        EXPECT_TRUE(object("Interfejs splash ekran_3").activeInHierarchy());
        // A failed write must also clear its hidden temporary file, whose name begins with a dot.
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".Screenshot")) << entry.path();
        // Removes the empty directory that blocked the write, so that the next pass begins with a
        // clear folder.
        std::filesystem::remove(picture(0));
        game->runFrames(200);  // the toast goes
    }
}

TEST_F(SnapshotTest, AfterAFailedWriteTheOldFrameStaysAwayAndTheNextTryTakesTheFreeNumber) {
    takePicture();
    closeFrame();
    // Where the closed frame rests. After the failed try it must still be there, or the previous
    // picture's frame would come in again.
    const float away = object("okvir slike").localPosition().y;
    blockPicture(picture(1));
    ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
    game->runFrames(200);
    EXPECT_FLOAT_EQ(object("okvir slike").localPosition().y, away);

    std::filesystem::remove(picture(1));
    takePicture();
    // The failed try left number 1 free, so the repeated one takes it and no number is lost.
    EXPECT_TRUE(files::exists(picture(1)));
    game->bridge().clear();
    ASSERT_TRUE(game->tap("Share ikone_3"));
    ASSERT_EQ(game->bridge().callsTo("SaveToSD").size(), 1u);
    // The save must name the new file and not the picture taken before the failure.
    EXPECT_EQ(std::get<std::string>(game->bridge().callsTo("SaveToSD")[0].args[0]), picture(1));
}

// What a crash in the middle of writing a picture leaves is cleared at the next start; other
// files, the pictures themselves and the temporary files of a writer still running stay.
class LeftoverPictureFilesTest : public testing::PhotoGame {};

TEST_F(LeftoverPictureFilesTest, TheNextStartRemovesUnfinishedPicturesOnly) {
    // Process numbers above the kernel's largest belong to no process: their writers are gone.
    const char* ours[] = {".Screenshot3.png.tmp-99999999-0", ".Screenshot12.png.tmp-99999998-7"};
    // The number in the name is this test's own process, which is certainly alive, so its writer
    // counts as still at work.
    const std::string running = ".Screenshot4.png.tmp-" + std::to_string(getpid()) + "-1";
    // Each name misses one condition for removal: the first is a finished picture, the second
    // lacks the leading dot, and the third has a living writer.
    const char* others[] = {"Screenshot3.png", "Screenshot4.png.tmp-99999999-1", running.c_str()};
    for (const char* name : ours)
        ASSERT_TRUE(files::writeText(data / name, "half a picture"));
    for (const char* name : others)
        ASSERT_TRUE(files::writeText(data / name, "keep"));
    // This fixture has no set-up of its own, so the game starts here for the first time, with the
    // files already lying in its folder.
    startWithCameras(0);
    for (const char* name : ours)
        EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
    for (const char* name : others)
        EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
}

}  // namespace
}  // namespace atelier
