// Tied hair under a hat. A tied hair style (a ponytail, a bun, pigtails) has a second model, tied
// low at the nape below every hat's band, named like its own model plus kUnderHatSuffix. While a
// hat is worn the doll shows that model, and her own comes back when the hat comes off; a style
// without one (no such model in "XML/Models.xml") shows its own model under a hat too. What is
// saved never changes: the outfit keeps the hair item, only the model shown for it differs.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

inline constexpr std::string_view kUnderHatSuffix = "_UnderHat";

// Whether the model is a hat's: hats' models are named "..._Sesir<number>".
bool isHatModel(std::string_view model);

// The name of the hair model's low variant, worn under a hat.
std::string underHatModel(std::string_view hairModel);

// The hair model that a slot object of that name shows for: its own name without the suffix.
std::string_view ownHairModel(std::string_view shown);

}  // namespace atelier
