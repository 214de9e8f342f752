/*
 * Turns a font request into a concrete file and face index. An explicit file only has to exist;
 * otherwise the family name is trimmed, given a regional suffix if it is a CJK family, and passed
 * to a fontconfig query. Since fontconfig substitutes freely, the family names of its answer are
 * compared with the requested one, and a mismatch is a failure. Each failure is logged once and
 * ends in an empty optional.
 */
#include "engine/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// The regional faces of a CJK collection carry these suffixes in their family names.
constexpr std::array<std::string_view, 5> kCjkRegions = {"JP", "KR", "SC", "TC", "HK"};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// fontconfig itself compares family names ignoring case and blanks ("NotoSans" is "Noto Sans").
std::string familyKey(std::string_view family) {
    std::string key = toLower(family);
    std::erase(key, ' ');
    return key;
}

bool isCjkFamily(std::string_view family) {
    return toLower(family).find("cjk") != std::string::npos;
}

std::optional<std::string_view> regionSuffix(std::string_view family) {
    for (std::string_view region : kCjkRegions) {
        // The blank belongs to the suffix, so "Noto Sans CJK kr" yields "KR" while a name merely
        // ending in those letters does not. The returned view points into the constant table, not
        // into the lowered temporaries, so it stays valid.
        if (family.size() > region.size() && endsWith(toLower(family), str(" ", toLower(region))))
            return region;
    }
    return std::nullopt;
}

std::optional<std::string_view> regionForLanguage(std::string_view language) {
    std::string lang = toLower(trim(language));
    std::replace(lang.begin(), lang.end(), '_', '-');
    if (lang == "ja" || startsWith(lang, "ja-")) return "JP";
    if (lang == "ko" || startsWith(lang, "ko-")) return "KR";
    // The specific Chinese tags must be tested before the general "zh-" case below, which would
    // otherwise claim them. With case and underscores already evened out, "zh_Hant_TW" arrives
    // here as "zh-hant-tw" and gives "TC".
    if (lang == "zh-tw" || startsWith(lang, "zh-hant")) return "TC";
    if (lang == "zh-hk" || lang == "zh-mo") return "HK";
    if (lang == "zh" || startsWith(lang, "zh-")) return "SC";
    return std::nullopt;
}

// "Noto Sans CJK" with language "ko" becomes "Noto Sans CJK KR", the family fontconfig knows.
std::string cjkRegionalFamily(const FontFaceSpec& wanted) {
    std::string family(trim(wanted.family));
    const auto suffix = regionSuffix(family);
    const auto region = regionForLanguage(wanted.language);
    if (region) {
        // A recognised language overrides a region already in the name. "Noto Sans CJK JP" with
        // "ko" is cut from 16 to 13 characters (two letters and the blank), then gets " KR".
        if (suffix) family.resize(family.size() - suffix->size() - 1);
        return str(family, " ", *region);
    }
    if (suffix) return family;
    // Only a language that was given but has no region is worth a warning; an absent one takes the
    // Japanese face silently.
    if (!wanted.language.empty()) {
        log::warn(str("fonts: no regional face of '", family, "' for language '", wanted.language,
                      "', using the Japanese one"));
    }
    return str(family, " JP");
}

// A font can list several family names, for instance localised ones, so they are all compared
// until fontconfig reports no value at position n.
bool hasFamily(FcPattern* match, std::string_view family) {
    const std::string wantedKey = familyKey(family);
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (familyKey(reinterpret_cast<const char*>(name)) == wantedKey) return true;
    }
    return false;
}

std::string firstFamily(FcPattern* match) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) != FcResultMatch) return "?";
    return reinterpret_cast<const char*>(name);
}

std::optional<FontFaceSpec> matchFamily(const FontFaceSpec& wanted, const std::string& family) {
    if (!FcInit()) {
        log::error(str("fonts: fontconfig did not start, no font for '", family, "'"));
        return std::nullopt;
    }
    Pattern pattern{FcPatternCreate()};
    FcPatternAddString(pattern.get(), FC_FAMILY, fcText(family));
    if (!wanted.language.empty()) FcPatternAddString(pattern.get(), FC_LANG, fcText(wanted.language));
    // Both substitutions have to run before the match: the first applies the configuration's
    // rules, the second fills in properties still unset. The rules may add other families to the
    // pattern, which is one reason the result is checked by name below.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    Pattern match{FcFontMatch(nullptr, pattern.get(), &result)};
    if (!match) {
        log::warn(str("fonts: fontconfig has no font at all for '", family, "'"));
        return std::nullopt;
    }
    if (!hasFamily(match.get(), family)) {
        log::warn(str("fonts: '", family, "' is not installed (fontconfig offered '",
                      firstFamily(match.get()), "')"));
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        log::warn(str("fonts: fontconfig gave no file for '", family, "'"));
        return std::nullopt;
    }
    // The result is not checked: without an index in the pattern, the 0 set above stands, meaning
    // the file's first face.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);

    FontFaceSpec found = wanted;
    found.family = family;
    // The file name is owned by the match pattern, so it is copied here, before the pattern is
    // destroyed on return.
    found.file = reinterpret_cast<const char*>(file);
    found.faceIndex = index;
    return found;
}

}  // namespace

std::optional<FontFaceSpec> locateFont(const FontFaceSpec& wanted) {
    if (!wanted.file.empty()) {
        std::error_code error;
        // The overload with an error code does not throw; a path that cannot be examined is
        // treated like a missing file.
        if (!std::filesystem::is_regular_file(wanted.file, error)) {
            log::warn(str("fonts: no font file at '", wanted.file.string(), "'"));
            return std::nullopt;
        }
        return wanted;
    }
    if (trim(wanted.family).empty()) {
        log::warn("fonts: a font was asked for with neither a family nor a file");
        return std::nullopt;
    }
    const std::string family =
        isCjkFamily(wanted.family) ? cjkRegionalFamily(wanted) : std::string(trim(wanted.family));
    return matchFamily(wanted, family);
}

}  // namespace atelier
