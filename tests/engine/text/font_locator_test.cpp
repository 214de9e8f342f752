/*
 * Checks that a font request, given as a family with an optional language or as an explicit file,
 * resolves to a font file and the index of a face inside it. Family lookups go through the fonts
 * installed on the machine, so these tests need the Noto families there. A request that cannot be
 * met gives an empty result, and the tests read the captured log for the reason.
 */
#include "engine/text/font_locator.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "text_test_support.h"

namespace atelier {
namespace {

using testing::family;
using testing::fontFile;
using testing::LogCapture;

TEST(FontLocator, FindsAnInstalledFamily) {
    const auto found = locateFont(family("Noto Sans"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file.filename(), "NotoSans-Regular.ttf");
    EXPECT_EQ(found->faceIndex, 0);
    EXPECT_TRUE(std::filesystem::exists(found->file));
}

TEST(FontLocator, ASubstitutedFamilyCountsAsNotFound) {
    LogCapture log;
    EXPECT_FALSE(locateFont(family("Atelier Missing Sans")));
    EXPECT_TRUE(log.saw("'Atelier Missing Sans' is not installed"));
}

TEST(FontLocator, LanguagePicksTheRegionalFaceOfTheCjkCollection) {
    struct Case {
        const char* family;
        const char* language;
        int faceIndex;
    };
    // The language outranks the region in the family name: "Noto Sans CJK JP" with "ko" gives face
    // 1. Without a language the name's suffix decides, and with neither it is face 0. Case and
    // separator do not matter, so "zh-TW" and "zh_tw" both give 3.
    const Case cases[] = {
        {"Noto Sans CJK", "ja", 0},    {"Noto Sans CJK", "ko", 1},    {"Noto Sans CJK", "zh-cn", 2},
        {"Noto Sans CJK", "zh", 2},    {"Noto Sans CJK", "zh-TW", 3}, {"Noto Sans CJK", "zh_tw", 3},
        {"Noto Sans CJK JP", "ko", 1}, {"Noto Sans CJK KR", "", 1},   {"Noto Sans CJK", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " / " + c.language);
        const auto found = locateFont(family(c.family, c.language));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->file.filename(), "NotoSansCJK-Regular.ttc");
        EXPECT_EQ(found->faceIndex, c.faceIndex);
    }
}

TEST(FontLocator, AnExplicitFileIsTakenAsItIs) {
    const FontFaceSpec wanted = fontFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3);
    const auto found = locateFont(wanted);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, wanted.file);
    EXPECT_EQ(found->faceIndex, 3);
}

TEST(FontLocator, AMissingFileOrAnEmptyRequestGivesNone) {
    testing::TempDir dir;
    LogCapture log;
    EXPECT_FALSE(locateFont(fontFile(dir / "absent.ttf")));
    EXPECT_TRUE(log.saw("absent.ttf"));
    EXPECT_FALSE(locateFont({}));
}

}  // namespace
}  // namespace atelier
