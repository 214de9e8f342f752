// Where a paragraph may break into rows. Words break at spaces; Chinese and Japanese, written
// without spaces, also break between their characters, except before closing punctuation, small
// kana and the prolonged sound mark, and after opening brackets (the usual line-start and line-end
// rules), so that no row starts with "。" or ends with "「". Korean breaks at its spaces. A run of
// Latin letters or digits inside such a text stays whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

struct BreakUnit {
    std::string text;
    bool endsWord = false;  // the last unit of a word: a space follows it when the row goes on
};

// The units of one paragraph (no "\n") in order. Splitting is at each single space, as words
// were always split: two spaces in a row give an empty unit. With `keepTags`, a space inside a
// rich-text tag (<a href="...">) does not split it.
std::vector<BreakUnit> breakUnits(std::string_view paragraph, bool keepTags = false);

// Whether a character is written without spaces between words (Han, kana, CJK punctuation).
bool isCjkCharacter(char32_t c);

}  // namespace atelier
