// Number parsing of data files: the same on every locale, white space allowed, faults refused.
#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace atelier {
namespace {

TEST(TextParsing, IntegersFloatsAndBooleans) {
    EXPECT_EQ(parseInt(" -42 "), -42);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_FALSE(parseInt("4.2"));
    EXPECT_FALSE(parseInt(""));
    // Too large for a 32-bit int: overflow gives no value instead of a wrapped or clamped one.
    EXPECT_FALSE(parseInt("99999999999"));
    EXPECT_EQ(parseFloat("0.45"), 0.45f);
    EXPECT_EQ(parseFloat(" 1e2 "), 100.0f);
    EXPECT_FALSE(parseFloat("1,5"));
    EXPECT_EQ(parseBool("TRUE"), true);
    EXPECT_EQ(parseBool(" false\n"), false);
    EXPECT_FALSE(parseBool("yes"));
}

TEST(TextParsing, ShortestNumberTextAndSplitting) {
    // Floats are written with the fewest digits that identify them, so 0.45f does not show its
    // inexact binary tail.
    EXPECT_EQ(str("Real width: ", 0.45f, " at ", 26.9478f, " n=", 3), "Real width: 0.45 at 26.9478 n=3");
    EXPECT_EQ(split("item_7###2", "###"), (std::vector<std::string>{"item_7", "2"}));
    // Two separators side by side enclose an empty piece, which is kept.
    EXPECT_EQ(split("a__b", "_"), (std::vector<std::string>{"a", "", "b"}));
    // Empty text gives one empty piece, not an empty list.
    EXPECT_EQ(split("", ","), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace atelier
