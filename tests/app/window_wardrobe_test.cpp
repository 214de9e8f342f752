// The outfit's shortcuts and a picture dropped onto the window, through SDL's own events in the
// desktop window: Ctrl+Z and Ctrl+Y undo and redo, and a dropped picture of the game puts its look on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "catalogue/parser.h"
#include "dressing/outfit_snapshot.h"
#include "dressing/outfit_text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "game_services/input.h"
#include "screen/wardrobe.h"
#include "support/temp_dir.h"
#include "window_game.h"

namespace atelier {
namespace {

// Looks are put on, undone, redone and dropped in as a file, and each result is read back as an
// OutfitSnapshot and compared with the one expected. Changes take several frames, so settle has to
// run after each of them and before the next snapshot. Both tests build their look by copying the
// current outfit, filling slot 3 with a dress and hiding slots 1 and 2.
class WindowWardrobeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
        ASSERT_TRUE(game.startOnDressUp());
    }
    void TearDown() override { Input::reset(); }

    Wardrobe& wardrobe() { return *game.object("Wardrobe").getComponent<Wardrobe>(); }
    OutfitSnapshot outfit() { return captureOutfit(game.controller()); }
    // The first two frames let the pushed events start their work; asked sooner, busy() could
    // still be false and the wait would end at once. The wait is capped at 120 frames.
    void settle() {
        game.runFrames(2);
        for (int i = 0; i < 120 && wardrobe().busy(); ++i)
            game.runFrames(1);
        game.runFrames(2);
    }

    testing::WindowGame game;
};

TEST_F(WindowWardrobeTest, CtrlZUndoesAndCtrlYRedoes) {
    const OutfitSnapshot first = outfit();
    OutfitSnapshot dress = first;
    dress.slots[3] = {"dress01_floral", true};
    dress.slots[1].shown = dress.slots[2].shown = false;
    wardrobe().WearLook(dress);
    settle();
    const OutfitSnapshot dressed = outfit();
    // Without a real change here, the undo check below would pass even if Ctrl+Z did nothing.
    ASSERT_NE(dressed, first);

    testing::WindowGame::key(SDLK_LCTRL, true);
    testing::WindowGame::key(SDLK_z, true);
    testing::WindowGame::key(SDLK_z, false);
    testing::WindowGame::key(SDLK_LCTRL, false);
    settle();
    EXPECT_EQ(outfit(), first);

    testing::WindowGame::key(SDLK_RCTRL, true);
    testing::WindowGame::key(SDLK_y, true);
    testing::WindowGame::key(SDLK_y, false);
    testing::WindowGame::key(SDLK_RCTRL, false);
    settle();
    EXPECT_EQ(outfit(), dressed);
}

TEST_F(WindowWardrobeTest, APictureDroppedOntoTheWindowPutsItsLookOn) {
    OutfitSnapshot look = outfit();
    look.slots[3] = {"dress01_floral", true};
    look.slots[1].shown = look.slots[2].shown = false;
    testing::TempDir folder;
    const std::filesystem::path picture = folder.path() / "Screenshot7.png";
    // The pixels are plain grey, so the look can come only from the text chunk written into the
    // PNG.
    const Image grey = Image::filled(8, 8, 3, 128, 128, 128);
    ASSERT_TRUE(files::writeBytes(picture, encodePng(grey, {PngText{kLookChunk, outfitToText(look)}})));

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(picture.string().c_str());  // the platform frees it, as SDL's own
    testing::WindowGame::push(drop);
    settle();
    EXPECT_EQ(outfit().slots[3], look.slots[3]);
    EXPECT_FALSE(outfit().slots[1].shown);
}

}  // namespace
}  // namespace atelier
