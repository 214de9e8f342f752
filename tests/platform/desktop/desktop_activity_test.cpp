// The desktop stand-in for the app's activity: notifications on its own schedule, pictures into the
// pictures folder, the free-coins offer and held credits, and what it refuses.
#include "platform/desktop/desktop_activity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "desktop_fixture.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using testing::DesktopFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Checks the desktop activity through its calls by method name and reads the effects from the
// recording notifier, the schedule file, the pictures folder, the opened addresses and the
// messages posted to the game. Notifications are shown by a worker thread, so tests call settle()
// before they look. A further start() stands for the game being opened again: the activity is new,
// while the data folder and the notifier's record carry over. The listing here is sorted, since a
// directory has no fixed order, and is empty for a folder that does not exist.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

using DesktopActivityTest = DesktopFixture;

TEST_F(DesktopActivityTest, ANotificationDueWhileTheGameRunsIsShownByTheWorker) {
    start();
    // The arguments are the text, the delay in seconds and the id. A delay of 0 makes it due at
    // once, while the game is still running.
    ASSERT_TRUE(activity->call("SendNotification", {std::string("Daily rewards"), 0, 1112333}));
    settle();
    EXPECT_THAT(notifier->shown(), ElementsAre("Atelier: Daily rewards"));
    EXPECT_THAT(activity->pendingNotifications(), IsEmpty());
    // A shown notification leaves the file as well as memory; otherwise the next start would show
    // it again.
    EXPECT_EQ(files::readText(game.dataDir() / "notifications.txt"), "");
}

TEST_F(DesktopActivityTest, ALaterCallWithTheSameIdReplacesThePendingOneInTheScheduleFile) {
    start();
    activity->call("SendNotification", {std::string("New item received"), 172800, 1112331});
    activity->call("SendNotification", {std::string("Daily rewards"), 86400, 1112333});
    // Has the id of the first call, so it replaces that entry although it falls due much earlier.
    activity->call("SendNotification", {std::string("All items on sale"), 3600, 1112331});

    const DateTime now = game.engine().now();
    // Three calls leave two entries. The replaced one is taken out and its successor goes to the
    // end, which is why 1112333 now comes first.
    const std::vector<ScheduledNotification> expected{{1112333, now.addSeconds(86400), "Daily rewards"},
                                                      {1112331, now.addSeconds(3600), "All items on sale"}};
    EXPECT_EQ(activity->pendingNotifications(), expected);
    // The file is checked apart from memory because it is all that the next start has to go by.
    EXPECT_EQ(NotificationSchedule::load(game.dataDir() / "notifications.txt").entries(), expected);
    EXPECT_THAT(notifier->shown(), IsEmpty());
}

TEST_F(DesktopActivityTest, ANotificationThatFellDueWhileClosedIsShownOnceAtTheNextStart) {
    start().call("SendNotification", {std::string("New item received"), 3600, 1112331});
    // This second start reads the first notification back from the file, so both are pending when
    // the game closes.
    start().call("SendNotification", {std::string("Daily rewards"), 86400, 1112333});
    activity.reset();  // the game closes
    // Two hours later the notification due after 3600 seconds has fallen due, while the one due
    // after 86400 has not.
    game.moveClock(7200);

    start();
    settle();
    EXPECT_THAT(notifier->shown(), ElementsAre("Atelier: New item received"));
    ASSERT_EQ(activity->pendingNotifications().size(), 1u);
    EXPECT_EQ(activity->pendingNotifications()[0].id, 1112333);

    start();
    settle();
    // The notifier keeps its record over all the starts, so a count still at one means that the
    // third start showed nothing again.
    EXPECT_EQ(notifier->shown().size(), 1u);
}

// A notification server that owns its name and never answers: show() holds until it is cancelled
// (or, should nobody cancel it, for half a minute, so that a fault fails instead of hanging).
class SilentServer final : public Notifier {
public:
    bool show(const std::string&, const std::string&) override {
        std::unique_lock lock(mutex_);
        ++calls_;
        changed_.notify_all();
        // The wait gives up the mutex, which lets calls() and cancel() in while show() holds. The
        // condition covers stray wake-ups and also a cancel that came before the wait: show() then
        // returns at once.
        changed_.wait_for(lock, std::chrono::seconds(30), [this] { return cancelled_; });
        // False even after a cancel: the notification was not shown and has to stay owed.
        return false;
    }
    void cancel() override {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that the change cannot slip in between the waiting side's check
        // and its sleep and be missed.
        cancelled_ = true;
        changed_.notify_all();
    }
    int calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    bool cancelled() const {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

private:
    // Mutable because the const readers lock it too; the test thread reads while the worker is
    // inside show().
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int calls_ = 0;
    bool cancelled_ = false;
};

TEST_F(DesktopActivityTest, AServerThatNeverAnswersHoldsNeitherTheQuitNorTheNotification) {
    // The test keeps a share of its own, so the server can still be asked after the activity is
    // gone.
    auto silent = std::make_shared<SilentServer>();
    DesktopSettings s = settings();
    s.notifier = silent;
    activity = std::make_unique<DesktopActivity>(game.engine(), s);
    ASSERT_TRUE(activity->call("SendNotification", {std::string("Daily rewards"), 0, 1112333}));
    // Makes sure that the worker is already inside show(). Closing earlier would not test a held
    // notification at all.
    ASSERT_TRUE(testing::waitFor([&] { return silent->calls() == 1; }));  // the worker is held
    // The game sends the next one under the same id meanwhile: the one owed stays.
    ASSERT_TRUE(activity->call("SendNotification", {std::string("Daily rewards"), 86400, 1112333}));

    // Closing has to cancel the held show(); otherwise it would wait for the half minute after
    // which the server gives up.
    activity.reset();  // the game closes
    EXPECT_TRUE(silent->cancelled());
    // Two entries under one id: the one that was being shown, never confirmed, and the one for
    // tomorrow. Normally the later call would have replaced the earlier.
    EXPECT_EQ(NotificationSchedule::load(game.dataDir() / "notifications.txt").entries().size(), 2u);

    start();
    settle();
    // The usual notifier is back and takes the owed notification; the other one keeps its due time
    // of a day ahead.
    EXPECT_THAT(notifier->shown(), ElementsAre("Atelier: Daily rewards"));
    ASSERT_EQ(activity->pendingNotifications().size(), 1u);
    EXPECT_EQ(activity->pendingNotifications()[0].due, game.engine().now().addSeconds(86400));
}

TEST_F(DesktopActivityTest, ANotificationTheServiceDidNotTakeIsShownAtTheNextStart) {
    struct Refusing final : Notifier {
        // Answers at once but with a refusal, unlike the silent server: the call ends normally and
        // still nothing was shown.
        bool show(const std::string&, const std::string&) override { return false; }
    };
    DesktopSettings s = settings();
    s.notifier = std::make_shared<Refusing>();
    activity = std::make_unique<DesktopActivity>(game.engine(), s);
    activity->call("SendNotification", {std::string("New item received"), 0, 1112331});
    settle();
    // Only a true result from show() removes an entry, so the refused one stays in the schedule.
    EXPECT_EQ(activity->pendingNotifications().size(), 1u);

    start();
    settle();
    EXPECT_THAT(notifier->shown(), ElementsAre("Atelier: New item received"));
    EXPECT_EQ(files::readText(game.dataDir() / "notifications.txt"), "");
}

// A schedule written under a clock set centuries ahead: the timer waits as long as it can count
// instead of overflowing into a notification shown at once.
TEST_F(DesktopActivityTest, ANotificationCenturiesAheadIsNotShownAtStart) {
    start().call("SendNotification", {std::string("Daily rewards"), 3600, 1112333});
    activity.reset();
    // The due time is now some 15.8 billion seconds away. In nanoseconds that is about 1.58e19,
    // more than the 9.22e18 a signed 64-bit count can hold. The factor is written as 500.0 because
    // the product would not fit into a 32-bit int either.
    game.moveClock(-500.0 * 365 * 86400);  // the clock is set right again

    start();
    settle();
    EXPECT_THAT(notifier->shown(), IsEmpty());
    // Not shown, but not dropped either: the entry goes on waiting.
    EXPECT_EQ(activity->pendingNotifications().size(), 1u);
}

TEST_F(DesktopActivityTest, WithoutADBusSessionNotificationsFallBackQuietly) {
    // No session bus and no display to start one from: the service cannot be reached at all.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/atelier-bus", 1);
    ::unsetenv("DISPLAY");
    testing::LogCapture log;
    DesktopSettings s = settings();
    // Without a notifier in the settings the activity has to make its own connection, which the
    // environment above leaves nowhere to go.
    s.notifier.reset();
    activity = std::make_unique<DesktopActivity>(game.engine(), s);
    const std::string picture = snapshot();
    EXPECT_TRUE(activity->call("SendNotification", {std::string("Daily rewards"), 0, 1112333}));
    // Its text is a second attempt to reach the service, after the one for the notification.
    EXPECT_TRUE(activity->call("SaveToSD", {picture, std::string("Image saved to gallery")}));
    settle();
    int reports = 0;
    for (const auto& line : log.warnings())
        reports += line.find("no notification service") != std::string::npos;
    // Two attempts, one warning: the missing service is reported once and not for each message.
    EXPECT_EQ(reports, 1);
    // The picture is saved all the same; only the message about it has nowhere to appear.
    EXPECT_EQ(filesIn(activity->galleryFolder()).size(), 1u);
}

TEST_F(DesktopActivityTest, SaveToSDCopiesIntoThePicturesFolderUnderNewNamesAndShowsTheText) {
    files::createDirectories(home.path() / ".config");
    // The player's own choice of pictures folder: $HOME is replaced by the home folder, so the
    // gallery becomes Bilder/Atelier inside it.
    files::writeText(home.path() / ".config/user-dirs.dirs",
                     "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    start();
    const std::string picture = snapshot();
    ASSERT_TRUE(activity->call("SaveToSD", {picture, std::string("Image saved to gallery")}));
    // The same picture within the same second would get the same name, so the second copy has "
    // (2)" added and does not overwrite the first.
    ASSERT_TRUE(activity->call("SaveToSD", {picture, std::string("Image saved to gallery")}));
    settle();

    EXPECT_EQ(activity->galleryFolder(), home.path() / "Bilder/Atelier");
    // The numbered copy sorts first because a space comes before a full stop in character order.
    EXPECT_THAT(filesIn(activity->galleryFolder()),
                ElementsAre("Atelier 2026-01-05 12-00-00 (2).png", "Atelier 2026-01-05 12-00-00.png"));
    // The source is still readable after both saves: the picture is copied, not moved.
    EXPECT_EQ(files::readText(activity->galleryFolder() / "Atelier 2026-01-05 12-00-00.png"),
              files::readText(picture));
    EXPECT_THAT(notifier->shown(),
                ElementsAre("Atelier: Image saved to gallery", "Atelier: Image saved to gallery"));
}

TEST_F(DesktopActivityTest, SaveToSDAlsoShowsTheGamesOwnToast) {
    start();
    // Empties the list of what the start posted, so that only the toast is left to compare.
    posted();
    ASSERT_TRUE(activity->call("SaveToSD", {snapshot(), std::string("Image saved to gallery")}));
    EXPECT_THAT(posted(), ElementsAre("SystemMessaging.RegularMessage(Image saved to gallery)"));
    ASSERT_FALSE(activity->call("SaveToSD", {std::string("/etc/hostname"), std::string("Saved")}));
    // A refused save must not tell the player that the picture was saved.
    EXPECT_THAT(posted(), IsEmpty());
}

TEST_F(DesktopActivityTest, SaveToSDRefusesAnythingButAPictureInTheDataFolder) {
    testing::TempDir outside{"atelier-outside"};
    // A real picture outside: only its place gets it refused.
    files::writeText(outside / "secret.png", std::string("\x89PNG\r\n\x1a\n", 8) + "the player's own");
    // The link lies in the data folder and has a picture's name, but leads outside. Judging the
    // path by its text alone would let it through.
    fs::create_symlink(outside / "secret.png", game.dataDir() / "link.png");
    // The opposite case: the right place and name, but the content is not a picture.
    files::writeText(game.dataDir() / "notes.png", "plain text under a picture's name");
    // A picture in the right place whose name does not end in .png.
    snapshot("Screenshot0.txt");
    start();
    for (const std::string& path :
         {(outside / "secret.png").string(), (game.dataDir() / "../x/secret.png").string(),
          (game.dataDir() / "link.png").string(), (game.dataDir() / "missing.png").string(),
          game.dataDir().string(), (game.dataDir() / "notes.png").string(),
          (game.dataDir() / "Screenshot0.txt").string()}) {
        SCOPED_TRACE(path);
        const NativeResult result = activity->call("SaveToSD", {path, std::string("Saved")});
        EXPECT_FALSE(result);
        // A refusal also has to say why, as the error text is all that the caller gets.
        EXPECT_FALSE(result.error.empty());
    }
    settle();
    // Checked after all the paths, so a single copy slipping through any of them would show here.
    EXPECT_THAT(filesIn(activity->galleryFolder()), IsEmpty());
    EXPECT_THAT(notifier->shown(), IsEmpty());
}

TEST_F(DesktopActivityTest, SharingSavesThePictureAndOpensTheServicePageWithThePost) {
    start();
    const std::string picture = snapshot();
    // Holds characters with a meaning of their own in an address. Left as it is, "&x=1" would end
    // the post early and become a separate parameter.
    const std::string post = "Look! https://play.google.com/store/apps/details?id=com.lunavel.atelier&x=1 ";
    ASSERT_TRUE(activity->call("ShareToTwitter", {picture, post}));
    ASSERT_TRUE(activity->call("ShareToTwitter", {picture, std::string("المكافآت اليومية")}));
    ASSERT_TRUE(activity->call("ShareToTwitter", {picture, std::string()}));
    ASSERT_TRUE(activity->call("ShareToInstagram", {picture, std::string("@lunavelgame")}));
    // Each byte of the post's UTF-8 that is not plain is written as % and two hex digits: "&"
    // becomes %26, a space %20, and an Arabic letter two such groups. An empty post leaves out the
    // text parameter, and the Instagram page opens without the post.
    EXPECT_THAT(
        game.platform().openedUrls(),
        ElementsAre("https://twitter.com/intent/tweet?text=Look%21%20https%3A%2F%2Fplay.google.com%2Fstore%2F"
                    "apps%2Fdetails%3Fid%3Dcom.lunavel.atelier%26x%3D1%20",
                    "https://twitter.com/intent/tweet?text=%D8%A7%D9%84%D9%85%D9%83%D8%A7%D9%81%D8%A2%D8%AA%"
                    "20%D8%A7%D9%84%D9%8A%D9%88%D9%85%D9%8A%D8%A9",
                    "https://twitter.com/intent/tweet", "https://www.instagram.com/"));
    // Every share also saves the picture, so four shares leave four copies for the player to
    // attach.
    EXPECT_EQ(filesIn(activity->galleryFolder()).size(), 4u);

    DesktopSettings plain = settings();
    // A page that does not use https is refused, whatever the picture and the post are.
    plain.twitterPage = "http://twitter.com/";
    activity = std::make_unique<DesktopActivity>(game.engine(), plain);
    EXPECT_FALSE(activity->call("ShareToTwitter", {picture, std::string()}));
    EXPECT_FALSE(activity->call("ShareToInstagram", {std::string("/etc/hostname"), std::string()}));
    // Still the four from before: neither of the refused shares opened a page.
    EXPECT_EQ(game.platform().openedUrls().size(), 4u);
}

TEST_F(DesktopActivityTest, TheFreeCoinsOfferPostsItsCredit) {
    start();
    posted();
    ASSERT_TRUE(activity->call("GetJar", {}));
    // The credit arrives a little after the call returns, so the messages are read only once
    // things have settled.
    settle();
    EXPECT_THAT(posted(), ElementsAre("GetJarReciverManager.ReciveJar(150)"));
}

TEST_F(DesktopActivityTest, HeldFreeCoinsArriveAtStartUntilTheGameResetsThem) {
    start().hold(2);
    // Holding credit stores it for later; the running game is not told.
    EXPECT_THAT(posted(), Not(Contains("GetJarReciverManager.ReciveTellmaroFreeCoins(2)")));

    start();
    EXPECT_THAT(posted(), Contains("GetJarReciverManager.ReciveTellmaroFreeCoins(2)"));
    // The game's sign that it has taken the coins. Until then they are kept and offered at each
    // start, so closing the game too early does not lose them.
    ASSERT_TRUE(activity->call("ResetTellmaroFreeCoins", {}));
    EXPECT_EQ(activity->heldFreeCoinUnits(), 0);

    start();
    // After the reset a start posts only the usual ready message.
    EXPECT_THAT(posted(), ElementsAre("TellmaroCMS.onCMSReady(true)"));
}

// Back on the title screen raises the ads service's "Exit": the desktop asks before it quits.
TEST_F(DesktopActivityTest, ExitAsksWhetherToQuitAndQuitsOnlyOnYes) {
    // The "no" goes first because both passes share one engine, where a quit requested in the
    // first could still be seen in the second.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        DesktopSettings answering = settings();
        int asked = 0;
        answering.confirmQuit = [&asked, yes] {
            ++asked;
            return yes;
        };
        activity = std::make_unique<DesktopActivity>(game.engine(), answering);
        ASSERT_TRUE(activity->call("startAction", {std::string("Click")}));
        // Another action goes through the same call and must not bring up the question.
        EXPECT_EQ(asked, 0);
        ASSERT_TRUE(activity->call("startAction", {std::string("Exit")}));
        EXPECT_EQ(asked, 1);
        // The answer alone decides: the question is asked in both passes, but only "yes" requests
        // the quit.
        EXPECT_EQ(game.engine().quitRequested(), yes);
    }
}

TEST_F(DesktopActivityTest, UnknownMethodsAndWrongArgumentsFailWithTheReason) {
    start();
    struct Case {
        const char* method;
        std::vector<NativeArg> args;
        const char* reason;
    };
    // Covers an unknown name, an argument of the wrong type, one too few, one too many and none at
    // all. The reasons are matched as parts of the error text, so its remaining wording is free to
    // change.
    const std::vector<Case> cases{
        {"OpenGallery", {}, "no method 'OpenGallery'"},
        {"SendNotification", {std::string("text"), std::string("soon"), 1}, "SendNotification takes"},
        {"SendNotification", {std::string("text"), 10}, "SendNotification takes"},
        {"SaveToSD", {1, std::string("text")}, "SaveToSD takes"},
        {"GetJar", {std::string("more")}, "GetJar takes"},
        {"startAction", {}, "takes 1 arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const NativeResult result = activity->call(c.method, c.args);
        EXPECT_FALSE(result);
        EXPECT_THAT(result.error, ::testing::HasSubstr(c.reason));
    }
    // The two malformed SendNotification calls must not leave a half-read entry in the schedule.
    EXPECT_THAT(activity->pendingNotifications(), IsEmpty());
}

}  // namespace
}  // namespace atelier
