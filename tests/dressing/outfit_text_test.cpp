// The written form of an outfit: what goes out comes back, and what a stranger's text may hold is
// read no further than it should be.
#include <gtest/gtest.h>

#include "dressing/outfit_text.h"

namespace atelier {
namespace {

TEST(OutfitText, AnOutfitComesBackAsItWasWritten) {
    OutfitSnapshot outfit;
    outfit.slots[1] = {"top05_cream", false};
    outfit.slots[3] = {"dress02_black", true};
    outfit.slots[4] = {"bag01_camel", true};
    outfit.slots[11] = {"skin04_deep", true};
    outfit.bagHolder = "HolderTorbicaRuka";
    EXPECT_EQ(outfitFromText(outfitToText(outfit), "test"), outfit);
}

TEST(OutfitText, BadLinesAreSkippedAndTheRestRead) {
    struct Case {
        const char* line;
    };
    for (Case c : {Case{"12 top01_white shown"}, Case{"-1 top01_white shown"},
                   Case{"1 ../../etc/passwd shown"}, Case{"1 top01_white maybe"}, Case{"1 top01_white"},
                   Case{"x top01_white shown"}, Case{"1 top01_white shown extra"}, Case{"bag-holder ../x"}}) {
        SCOPED_TRACE(c.line);
        const auto outfit =
            outfitFromText(std::string("atelier-look 1\n") + c.line + "\n5 shoes01_white shown\n", "test");
        ASSERT_TRUE(outfit.has_value());
        EXPECT_TRUE(outfit->slots[1].item.empty());
        EXPECT_EQ(outfit->slots[5].item, "shoes01_white");
    }
}

TEST(OutfitText, ATextTooLongOrWithoutItsFirstLineIsNotRead) {
    EXPECT_FALSE(outfitFromText("1 top01_white shown\n", "test").has_value());
    EXPECT_FALSE(outfitFromText("", "test").has_value());
    std::string huge = "atelier-look 1\n";
    while (huge.size() <= kMostOutfitTextBytes)
        huge += "1 top01_white shown\n";
    EXPECT_FALSE(outfitFromText(huge, "test").has_value());
    EXPECT_EQ(
        outfitFromText("atelier-look 1\n1 top01_white shown\n1 top02_stripes shown\n", "test")->slots[1].item,
        "top01_white");  // a repeated slot keeps its first item
}

}  // namespace
}  // namespace atelier
