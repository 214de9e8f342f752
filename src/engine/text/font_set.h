// A chain of font faces at one pixel size: the first face that has a code point draws it, so a
// Latin interface font can hand Chinese or Arabic letters on to the faces after it. Everything is
// measured in pixels at `pixelSize()`, y up, with the pen on the baseline. The choice of face and
// the metrics are cached per code point, so measuring the same text again loads no glyphs.
// Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_locator.h"

namespace atelier {

// What layout needs of one code point.
struct GlyphMetrics {
    int face = 0;             // position in the chain
    unsigned glyphIndex = 0;  // 0: no face has the code point; the first face's missing-glyph box is used
    float advance = 0;        // pen movement in pixels
    Vec2 bearing{0};          // from the pen to the bitmap's top-left corner (y up)
    Vec2 size{0};             // bitmap width and height in whole pixels; zero for blank glyphs
};

// 8-bit coverage of one rendered glyph, rows from the top down as FreeType writes them.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;                        // pixels from the pen to the first column
    int top = 0;                         // pixels from the baseline up to the first row
    std::vector<std::uint8_t> coverage;  // width * rows
};

class FontSet {
public:
    // Faces without a file are looked up with `locateFont`. Faces that cannot be found or loaded are
    // logged and left out; none at all gives nullptr (logged). A pixel size below 1 becomes 48.
    static std::shared_ptr<FontSet> load(const std::vector<FontFaceSpec>& chain, int pixelSize = 48);

    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    int pixelSize() const;
    int faceCount() const;
    const FontFaceSpec& face(int index) const;  // as loaded, with file and face index filled in
    // Unique among all font sets of the program, so caches keyed by it never mix two sets.
    std::uint64_t id() const;

    // The first face's vertical metrics: the block of text lines is built from these.
    float ascender() const;    // baseline to the top of a line, positive
    float descender() const;   // baseline to the bottom of a line, negative
    float lineHeight() const;  // baseline to baseline

    const GlyphMetrics& glyph(char32_t codepoint);
    // Pixels to add to the pen between two glyphs; 0 across faces or when the face has no kerning.
    float kerning(const GlyphMetrics& left, const GlyphMetrics& right);
    // Rendered the same way `glyph` measured it, so the bitmap's box matches `bearing` and `size`.
    // None (logged) for a face or glyph index that cannot be rendered.
    std::optional<GlyphBitmap> render(int face, unsigned glyphIndex);

private:
    struct Impl;
    explicit FontSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace atelier
