/*
 * Turns a word into one fillable path. Fontconfig resolves the family to a file, FreeType opens
 * it, and each glyph's outline is replayed through four callbacks. These share a Walk with the
 * target path, the scale and the pen position, so glyphs are walked in text order and the pen
 * moves on after each. A missing font or glyph gives no path rather than part of a word.
 */
#include "tools/artgen/lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <string>

#include "engine/core/log.h"

namespace atelier::artgen {
namespace {

// The file of the family's bold italic face; none when fontconfig would substitute another family.
std::optional<std::string> fontFile(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    // Both substitutions have to run before the match, which expects a completed pattern.
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::string> file;
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    // The match is the nearest font available, so its first family name is compared with the
    // request, exactly and with capitals.
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(found)) == family &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The string belongs to the match, so it is copied before the match is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
    return file;
}

// FreeType walks an outline through these; points arrive in font units, y up.
struct Walk {
    Path* path;
    float scale;
    float x;
    // With x 10 and scale 0.1, the font point (50, 700) lands at (15, -70), above the baseline.
    Pt at(const FT_Vector* v) const { return {x + float(v->x) * scale, -float(v->y) * scale}; }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    // FreeType reports no end of contour, so each new start closes the one before.
    w->path->close().moveTo(w->at(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->lineTo(w->at(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->quadTo(w->at(control), w->at(to));
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->cubicTo(w->at(c1), w->at(c2), w->at(to));
    return 0;
}

}  // namespace

std::optional<Path> lettering(std::string_view text, const char* family, float height, float* width) {
    const auto file = fontFile(family);
    if (!file) {
        log::warn(std::string("artgen: the font family '") + family + "' is not installed; no lettering");
        return std::nullopt;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryGuard(library,
                                                                                    FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file->c_str(), 0, &face) != 0) {
        log::warn("artgen: the font " + *file + " does not open; no lettering");
        return std::nullopt;
    }
    // Declared after the library's guard and so released first: a face must go before its library.
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, FT_Done_Face);
    // Outlines in font units, scaled so that a capital H stands `height` tall.
    const FT_UInt capital = FT_Get_Char_Index(face, 'H');
    // Fallback for a font without a usable H: 1000 units per em give a capital of 700.
    float capHeight = float(face->units_per_EM) * 0.7f;
    if (capital && FT_Load_Glyph(face, capital, FT_LOAD_NO_SCALE) == 0) {
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        capHeight = float(box.yMax);
    }
    // The two zeros are FreeType's shift and delta, so coordinates arrive unchanged.
    const FT_Outline_Funcs funcs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
    Path path;
    Walk walk{&path, height / capHeight, 0};
    // Each byte is looked up as a character code of its own.
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (!glyph || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) {
            log::warn("artgen: the font " + *file + " lacks a letter of '" + std::string(text) + "'");
            return std::nullopt;
        }
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
        // The unscaled advance is in font units like the outline, so the same scale fits both. No
        // kerning is added.
        walk.x += float(face->glyph->advance.x) * walk.scale;
    }
    if (width) *width = walk.x;
    return path.close();
}

}  // namespace atelier::artgen
