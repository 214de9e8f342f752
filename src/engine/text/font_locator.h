// Finding font files on this machine through fontconfig. A face is asked for by family (with an
// optional language, which picks the regional face of a CJK collection) or by an explicit file.
// fontconfig always answers with some font; a family it substituted counts as not found, so a
// missing font shows up in the log instead of as the wrong letters on screen.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace atelier {

struct FontFaceSpec {
    std::string family;          // "Noto Sans", "Noto Sans CJK"; ignored when `file` is set
    std::string language;        // optional: "ja", "ko", "zh-cn" or "zh", "zh-tw", "ar", ...
    std::filesystem::path file;  // an explicit font file; wins over `family`
    int faceIndex = 0;           // face inside a collection file (.ttc)
};

// The wanted face with `file` and `faceIndex` filled in, or none (logged) when the family is not
// installed or the file does not exist. For a CJK family ("Noto Sans CJK", "Noto Sans CJK JP",
// "Noto Serif CJK", ...) the language chooses the regional face: ja Japanese, ko Korean,
// zh / zh-cn Simplified Chinese, zh-tw Traditional Chinese, zh-hk Hong Kong; a CJK family given
// with neither a region nor a language gets the Japanese face, the collection's first.
std::optional<FontFaceSpec> locateFont(const FontFaceSpec& wanted);

}  // namespace atelier
