// The gift card after a release, on the game's own scene and catalogue: the new items, the teaser
// of the next batch, the interface-busy flag that holds the daily reward back, and the font.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/parser.h"
#include "engine/assets/asset_library.h"
#include "engine/core/text.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "rewards/calendar_game.h"
#include "rewards/pokloni.h"

namespace atelier {
namespace {

class PokloniTest : public testing::CalendarGame {
protected:
    // The release of `level` on a start two days after the one before it; a daily reward is due at
    // that start too unless the one before was moved to the same day.
    void releaseLevel(int level, bool rewardDue = false) {
        startAt(at(5, 12));
        prefs().setInt("dayNotification", level - 1);
        if (!rewardDue) prefs().setString("LastDailyRewards", "2026-01-07T10:00:00");
        prefs().save();
        startAt(at(7, 12, 0, 1));
        // A failed assertion leaves this helper but not the test that called it, and settle() is
        // then skipped.
        ASSERT_EQ(prefs().getInt("dayNotification"), level);
        settle();
    }
    void dismiss() {
        ASSERT_TRUE(game->tap("Kartica pokloni_2"));
        // The 90 frames cover the card leaving and, where a teaser follows, the teaser coming in,
        // so callers can look at the next card at once.
        game->runFrames(90);
    }

    std::vector<std::string> thumbnailsShown() {
        std::vector<std::string> shown;
        for (const char* name : {"Item1", "Item2", "Item3"}) {
            auto* renderer = object(name).getComponent<Renderer>();
            // A slot without a material gives an empty name, so the list keeps three entries and a
            // position stands for the same slot each time.
            shown.push_back(renderer->sharedMaterials().empty() ? ""
                                                                : renderer->sharedMaterials()[0]->name());
        }
        return shown;
    }
    // The thumbnails of the items of `level`, as the card's materials name them.
    std::vector<std::string> firstThumbnailsOf(int level) {
        std::vector<std::string> out;
        for (const Category& category : Parser::listFullCategories)
            for (const auto& item : category.listItems)
                if (item->dayNotification == level && out.size() < 3)
                    out.push_back(game->assets()
                                      .material("ThumbMaterial/" +
                                                item->thumbnail.substr(0, item->thumbnail.size() - 4))
                                      ->name());
        return out;
    }
    std::string text(const char* label) { return object(label).getComponent<TextLabel>()->text(); }
    bool clockShown() { return object("Kartica pokloni_0").getComponent<Renderer>()->enabled(); }
};

// One release leads to two cards: level 3 as new items, then level 4 as the teaser with the clock.
// The busy flag has to stay set between them and clear after the second.
TEST_F(PokloniTest, TheCardShowsTheNewItemsThenTheNextBatchThenFreesTheInterface) {
    releaseLevel(3);
    ASSERT_TRUE(giftCardOpen());
    EXPECT_EQ(thumbnailsShown(), firstThumbnailsOf(3));
    EXPECT_EQ(text("textGore"), LanguageManager::greatNewItems);
    EXPECT_EQ(text("textDole"), "");
    EXPECT_FALSE(clockShown());
    EXPECT_TRUE(Parser::isInterfaceBusy);

    dismiss();
    ASSERT_TRUE(giftCardOpen()) << "the teaser came in";
    EXPECT_EQ(thumbnailsShown(), firstThumbnailsOf(4));
    EXPECT_EQ(text("textGore"), LanguageManager::moreItems);
    EXPECT_EQ(text("textDole"), LanguageManager::coming + " ....");
    EXPECT_TRUE(clockShown());
    EXPECT_TRUE(Parser::isInterfaceBusy);

    dismiss();
    EXPECT_FALSE(giftCardOpen());
    EXPECT_FALSE(Parser::isInterfaceBusy);
}

TEST_F(PokloniTest, InArabicTheTeasersDotsEndTheSentenceOnTheLeft) {
    startAt(at(5, 12));
    prefs().setString("choosenLanguage", "_ar");
    releaseLevel(3);
    dismiss();
    ASSERT_TRUE(giftCardOpen());
    std::string teaser = LanguageManager::logicalText(text("textDole"));
    // The label may wrap the sentence, so line breaks become spaces before it is compared with the
    // unwrapped text.
    std::replace(teaser.begin(), teaser.end(), '\n', ' ');
    EXPECT_EQ(teaser, LanguageManager::logicalText(LanguageManager::coming) + " ....");
    // Drawn from the left, the end of a right-to-left sentence comes first.
    const std::vector<std::string> rows = split(text("textDole"), "\n");
    EXPECT_TRUE(rows.back().starts_with("....")) << rows.back();
}

// The reward needs two dismissals. If the flag were cleared between the card and the teaser, the
// panel could open over the teaser. At the end the flag is set again, now by the panel.
TEST_F(PokloniTest, TheDailyRewardDueAtTheSameStartWaitsForTheCard) {
    releaseLevel(1, true);
    ASSERT_TRUE(giftCardOpen());
    EXPECT_FALSE(rewardPanelOpen());
    dismiss();
    EXPECT_FALSE(rewardPanelOpen()) << "the teaser still holds the interface";
    dismiss();
    settle();
    EXPECT_TRUE(rewardPanelOpen());
    EXPECT_TRUE(Parser::isInterfaceBusy);
}

TEST_F(PokloniTest, AfterTheLastReleaseNoTeaserComesAndTheInterfaceIsFreed) {
    // Level 15 has no next batch, so a single dismissal must free the interface; the overdue
    // reward proves it by opening.
    releaseLevel(15, true);
    ASSERT_TRUE(giftCardOpen());
    dismiss();
    EXPECT_FALSE(giftCardOpen());
    EXPECT_FALSE(clockShown());
    settle();
    EXPECT_TRUE(rewardPanelOpen()) << "the reward due at this start shows once the card is gone";
}

TEST_F(PokloniTest, TheBackKeySendsTheCardAway) {
    releaseLevel(2);
    game->key(Key::Escape);
    game->runFrames(90);
    // The clock is hidden on the card of new items and shown on the teaser, so it tells which of
    // the two is up.
    EXPECT_TRUE(clockShown()) << "the teaser followed";
}

TEST_F(PokloniTest, TheLanguageFontReachesBothLabels) {
    startAt(at(5, 12));
    game->message("Kartica pokloni_2", "setFont", "Fonts/Korean");
    game->runFrames(1);
    auto font = game->assets().font("Fonts/Korean");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(object("textGore").getComponent<TextLabel>()->font(), font);
    EXPECT_EQ(object("textDole").getComponent<TextLabel>()->font(), font);
    // A font that cannot be found must leave the Korean one in place and not clear the label.
    game->message("Kartica pokloni_2", "setFont", "Fonts/None");  // logged, nothing changes
    game->runFrames(1);
    EXPECT_EQ(object("textGore").getComponent<TextLabel>()->font(), font);
}

TEST_F(PokloniTest, OnlyTheLiveCardsThumbnailsAreListed) {
    startAt(at(5, 12));
    startAt(at(5, 13));
    // The list is static and outlives a game. After two starts it must hold three entries, not
    // six, and the first must point into the running scene. The size is asserted first because the
    // next line reads an element.
    ASSERT_EQ(Pokloni::listItem.size(), 3u);
    EXPECT_EQ(Pokloni::listItem[0], &object("Item1"));
}

}  // namespace
}  // namespace atelier
