#include "catalogue/streaming_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalogue/catalogue_game.h"

namespace atelier {
namespace {

using testing::CatalogueGame;

// Frames of the headless game take no wall time, while a fetch runs on a worker: each frame
// gives the worker a moment.
bool runUntilDone(CatalogueGame& game, const bool& done) {
    return game.game().runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done;
        },
        2500);
}

// The path is taken by value so that the coroutine owns it after the caller's temporary is gone.
Routine readInto(std::string path, std::optional<std::string>* text, bool* done) {
    *text = co_await readStreamingText(std::move(path));
    *done = true;
}

TEST(StreamingFile, APlainFolderIsReadInTheSameFrame) {
    CatalogueGame game;
    EXPECT_EQ(streamingPath("XML/DressedItem.txt"), game.streamingFile("DressedItem.txt").string());
    std::optional<std::string> text;
    bool done = false;
    game.host().startRoutine(readInto(streamingPath("XML/DressedItem.txt"), &text, &done));
    EXPECT_TRUE(done);
    EXPECT_EQ(text, testing::fixtureText("DressedItem.txt"));
}

TEST(StreamingFile, AFolderBehindAUrlIsFetchedOverSeveralFrames) {
    CatalogueGame game;
    std::optional<std::string> text;
    bool done = false;
    game.host().startRoutine(
        readInto("file://" + game.streamingFile("DressedItem.txt").string(), &text, &done));
    ASSERT_TRUE(runUntilDone(game, done));
    EXPECT_EQ(text, testing::fixtureText("DressedItem.txt"));
}

TEST(StreamingFile, AFileThatIsNotThereGivesNone) {
    CatalogueGame game;
    for (std::string path :
         {streamingPath("XML/Missing.txt"), "file://" + streamingPath("XML/Missing.txt")}) {
        SCOPED_TRACE(path);
        // Starts with a value, so the last check proves that the routine assigned an empty result.
        std::optional<std::string> text = "stale";
        bool done = false;
        game.host().startRoutine(readInto(path, &text, &done));
        ASSERT_TRUE(runUntilDone(game, done));
        EXPECT_FALSE(text.has_value());
    }
}

}  // namespace
}  // namespace atelier
