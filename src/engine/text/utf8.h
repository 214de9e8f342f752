// UTF-8 to and from code points. Labels, language files and typed text arrive as UTF-8; layout,
// font lookup and shaping work on code points. Neither direction throws: what cannot be encoded
// or decoded becomes U+FFFD, so a damaged string still shows where it is damaged.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Each ill-formed sequence (a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate, a value above U+10FFFF) gives one U+FFFD, and decoding goes on at the next byte that
// can start a character.
std::u32string decodeUtf8(std::string_view utf8);

// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string encodeUtf8(std::u32string_view codepoints);

bool isValidUtf8(std::string_view utf8);

}  // namespace atelier
