// The look a picture carries, on the game's own scene: photo mode writes it into every picture,
// and a picture dropped onto the window puts the owned items on and offers the others for coins.
#include <gtest/gtest.h>

#include "catalogue/my_player.h"
#include "dressing/outfit_text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "screen/look_offer.h"
#include "screen/wardrobe_fixture.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using testing::WardrobeTest;

// A look travels as text inside a PNG, in the chunk named by kLookChunk, and the tests follow it
// both ways. One dresses the doll, takes a photo and reads the text back from the saved file. The
// others write a small grey picture with a chosen text, drop it on the window and compare outfit
// snapshots, with the one from before the drop taken first because the drop may change the doll.
class LookOfferTest : public WardrobeTest {
protected:
    LookOffer& offer() {
        return *game->scene().findIncludingInactive("Look offer")->getComponent<LookOffer>();
    }
    // An empty text writes a picture with no look chunk at all, not an empty one. Each call
    // overwrites the same file, so a picture has to be dropped before the next is made.
    std::filesystem::path pictureWith(const std::string& text) {
        const std::filesystem::path path = data.path() / "sent.png";
        std::vector<PngText> chunks;
        if (!text.empty()) chunks.push_back({kLookChunk, text});
        EXPECT_TRUE(files::writeBytes(path, encodePng(Image::filled(8, 8, 3, 128, 128, 128), chunks)));
        return path;
    }
    void drop(const std::filesystem::path& file) {
        game->input().queue(ScriptedInput::dropFile(file.string()));
        game->flushInput();
        game->runFrames(2);
        settle();
        game->runFrames(30);
    }
};

TEST_F(LookOfferTest, EveryPictureOfPhotoModeCarriesItsOutfit) {
    OutfitSnapshot dress = outfit();
    dress.slots[3] = {"dress01_floral", true};
    dress.slots[1].shown = dress.slots[2].shown = false;
    wardrobe().WearLook(dress);
    settle();
    // The outfit is read back after settling, and the photo is compared with this snapshot, since
    // it shows what the doll really wears and not just what was asked for.
    const OutfitSnapshot dressed = outfit();
    ASSERT_EQ(dressed.slots[3], dress.slots[3]);
    ASSERT_TRUE(game->tap("ScreenShot"));
    game->runFrames(90);
    ASSERT_TRUE(game->tap("Interfejs splash ekran_3"));
    // The file appears some frames after the tap, so the test waits up to 600 frames for it.
    ASSERT_TRUE(game->runUntil([&] { return files::exists(data.path() / "Screenshot0.png"); }, 600));
    const auto bytes = files::readBytes(data.path() / "Screenshot0.png");
    ASSERT_TRUE(bytes.has_value());
    const auto text = pngText(*bytes, kLookChunk, kMostOutfitTextBytes);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(outfitFromText(*text, "Screenshot0.png"), dressed);
}

TEST_F(LookOfferTest, ADroppedPictureWearsWhatIsOwnedAndOffersTheRest) {
    // The look starts as a copy of the current outfit, so only slots 0 and 1, changed below, can
    // make a difference.
    OutfitSnapshot look = outfit();
    look.slots[1] = {"top04_mint", true};  // the tank top costs coins
    look.slots[0] = {"hair99_nowhere", true};
    const OutfitSnapshot before = outfit();
    testing::LogCapture log;
    drop(pictureWith(outfitToText(look)));
    EXPECT_EQ(outfit().slots[1], before.slots[1]);  // the doll keeps her top meanwhile
    EXPECT_EQ(outfit().slots[0], before.slots[0]);
    EXPECT_EQ(outfit().slots[2], look.slots[2]);
    ASSERT_TRUE(offer().isOpen());
    // Only the top is on offer. The unknown hair can't be bought, so it leaves just a warning in
    // the log.
    ASSERT_EQ(offer().offered().size(), 1u);
    EXPECT_EQ(lookKey(*offer().offered()[0]), "top04_mint");
    bool unknownLogged = false;
    for (const std::string& line : log.warnings())
        unknownLogged = unknownLogged || line.find("hair99_nowhere") != std::string::npos;
    EXPECT_TRUE(unknownLogged);

    const int coins = MyPlayer::myMoney;
    // The number in the button's name is the place in the offer, here the top at offered()[0].
    // Buying it leaves nothing to offer, so the panel closes.
    ASSERT_TRUE(game->tap("LookBuy_0"));
    settle();
    EXPECT_EQ(MyPlayer::myMoney, coins - 40);  // its price on a weekday
    EXPECT_EQ(outfit().slots[1], look.slots[1]);
    EXPECT_FALSE(offer().isOpen());
}

TEST_F(LookOfferTest, APictureWithoutALookOrWithADamagedOneChangesNothing) {
    const OutfitSnapshot first = outfit();
    // The three cases are no chunk, a header with version 2, and a right header whose text is 15
    // bytes over the limit, the length of the header line itself.
    for (const std::string& text :
         {std::string(), std::string("atelier-look 2\n3 dress01_floral shown\n"),
          std::string("atelier-look 1\n") + std::string(kMostOutfitTextBytes, 'x')}) {
        drop(pictureWith(text));
        EXPECT_EQ(outfit(), first);
        EXPECT_FALSE(offer().isOpen());
    }
    // A path with no file behind it must leave the outfit alone too.
    drop(data.path() / "no such picture.png");
    EXPECT_EQ(outfit(), first);
}

}  // namespace
}  // namespace atelier
