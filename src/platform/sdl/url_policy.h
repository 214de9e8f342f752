// Which addresses the game may hand to the player's browser or mail program: web pages and mail
// only, so data that names a file or a program can never open it.
#pragma once
#include <string_view>

namespace atelier {

// True for "http://", "https://" and "mailto:" addresses (the scheme in any letter case) with
// something after the scheme and no control characters.
bool isOpenableAddress(std::string_view url);

}  // namespace atelier
