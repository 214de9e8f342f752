#include "engine/text/arabic_shaper.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"
#include "text_test_support.h"

namespace atelier {
namespace {

using testing::LogCapture;

bool isPresentationForm(char32_t c) {
    return c >= 0xFE70 && c <= 0xFEFC;
}

TEST(ArabicShaper, GivesPresentationFormsInDisplayOrderAndKeepsDigits) {
    const std::u32string shaped = decodeUtf8(shapeArabic("مرحبا بالعالم 123"));
    // Logical order reads right to left: the number ends up at the left, the first word at the right.
    ASSERT_EQ(shaped.size(), 17u);
    EXPECT_EQ(shaped.substr(0, 4), U"123 ");
    EXPECT_EQ(shaped[11], U' ');
    for (size_t i : {4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isPresentationForm(shaped[i]));
    }
    EXPECT_EQ(shaped[4], U'\uFEE2');   // the final meem of "بالعالم", joined to its lam
    EXPECT_EQ(shaped[10], U'\uFE91');  // the initial beh that word starts with
    EXPECT_EQ(shaped[12], U'\uFE8E');  // the final alef of "مرحبا"
    EXPECT_EQ(shaped[16], U'\uFEE3');  // the initial meem that word starts with
}

TEST(ArabicShaper, DiacriticsAreDroppedUnlessAskedFor) {
    const std::string withMarks = "مَرْحَبًا";
    EXPECT_EQ(shapeArabic(withMarks), shapeArabic("مرحبا"));
    const std::u32string kept = decodeUtf8(shapeArabic(withMarks, true));
    EXPECT_NE(kept.find(U'\u064E'), std::u32string::npos);
    EXPECT_NE(kept.find(U'\u0652'), std::u32string::npos);
    EXPECT_EQ(decodeUtf8(shapeArabic("\u0670")), U"");
}

TEST(ArabicShaper, HinduDigitsKeepTheNumbersOrder) {
    const std::u32string shaped = decodeUtf8(shapeArabic("مرحبا 2024", false, true));
    EXPECT_EQ(shaped.substr(0, 5), U"\u0662\u0660\u0662\u0664 ");
}

TEST(ArabicShaper, LamAlefBecomesOneLigatureWithNoFillerLeft) {
    EXPECT_EQ(decodeUtf8(shapeArabic("لا")), U"\uFEFB");
    EXPECT_EQ(decodeUtf8(shapeArabic("سلام")).size(), 3u);
}

TEST(ArabicShaper, EachLineIsOrderedOnItsOwn) {
    EXPECT_EQ(shapeArabic("مرحبا\nبالعالم"), shapeArabic("مرحبا") + "\n" + shapeArabic("بالعالم"));
    EXPECT_EQ(shapeArabic("\n"), "\n");
}

TEST(ArabicShaper, TextWithoutArabicOrNotUtf8IsReturnedAsItWas) {
    EXPECT_EQ(shapeArabic("Free coins 100"), "Free coins 100");
    EXPECT_EQ(shapeArabic(""), "");
    LogCapture log;
    const std::string broken = "\xD9\x85\xFF";
    EXPECT_EQ(shapeArabic(broken), broken);
    EXPECT_TRUE(log.saw("not valid UTF-8"));
}

}  // namespace
}  // namespace atelier
