/*
 * Checks the UTF-8 decoder, encoder and validator against each other and against fixed code
 * points. Well-formed text must survive a decode and encode unchanged, while ill-formed bytes must
 * fail validation yet still decode, with U+FFFD in place of what can't be read.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

TEST(Utf8, RoundTripsEveryScriptTheGameShows) {
    for (std::string text : {"", "Play", "Čačak, Šabac, Đurđevdan", "Привет", "Ελληνικά", "Zażółć",
                             "İstanbul", "免费金币", "無料コイン", "무료 코인", "مرحبا", "😀 4-byte"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(isValidUtf8(text));
        EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    }
}

TEST(Utf8, DecodesKnownCodePoints) {
    EXPECT_EQ(decodeUtf8("aČ中😀"), U"a\u010C\u4E2D\U0001F600");
}

TEST(Utf8, EachIllFormedSequenceBecomesOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // A sequence that starts well and breaks off counts once, so E2 82 before x gives one mark.
    // Bytes that can't form a valid start are replaced one by one, so the surrogate ED A0 80 gives
    // three.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xC3", U"a\uFFFD"},
        {"truncated before ASCII", "\xE2\x82x", U"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"never a UTF-8 byte",
         "\xFF"
         "b",
         U"\uFFFDb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.decoded);
        EXPECT_FALSE(isValidUtf8(c.bytes));
    }
}

TEST(Utf8, EncodesUnencodableValuesAsReplacementCharacter) {
    // A lone surrogate and the first value past U+10FFFF have no UTF-8 form; each becomes EF BF
    // BD, the bytes of U+FFFD.
    const std::u32string bad{U'a', char32_t(0xD800), char32_t(0x110000)};
    EXPECT_EQ(encodeUtf8(bad), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace atelier
