/*
 * Loads a chain of FreeType faces and answers measuring, kerning and rendering requests from it.
 * Loading starts the library, adds the faces that pass every check, takes the line metrics from
 * the first of them and only then assigns an id. Measuring walks the faces in order until one has
 * the code point, and its results are cached by code point, as kerning is by glyph pair. Rendering
 * is not cached: it loads the glyph again with the same flags and copies the pixels out. Each face
 * has one FreeType glyph slot that every load overwrites, so values are copied out before the next
 * load.
 */
#include "engine/text/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// Unhinted outlines: labels are scaled freely in the 3D scene, so glyphs keep their designed
// proportions rather than snapping to this size's pixel grid. Measuring and rendering must use the
// same flags, or the measured bitmap boxes would not match the rendered ones.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
constexpr int kDefaultPixelSize = 48;

// Counting starts at 1, so 0 remains the value of an Impl that has not finished loading.
std::atomic<std::uint64_t> nextSetId{1};

// FreeType's 26.6 fixed point has 64 units to the pixel, so 96 becomes 1.5.
float fromFixed26(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// Pads to at least four hex digits: "U+0041", but "U+1F600". The longest result, eight digits,
// needs 11 bytes with its terminator.
std::string codepointName(char32_t codepoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codepoint));
    return buffer;
}

std::string faceName(const FontFaceSpec& spec) {
    return str(spec.file.string(), " #", spec.faceIndex);
}

struct LoadedFace {
    FT_Face face = nullptr;
    FontFaceSpec spec;
};

// Packs the triple into one integer: the right glyph in bits 0 to 23, the left in 24 to 47, the
// face from bit 48 up. Face 1 with glyphs 5 and 7 gives 0x0001000005000007. The masks keep one
// glyph index from spilling into its neighbour's bits, and the order of the pair matters.
std::uint64_t kerningKey(int face, unsigned left, unsigned right) {
    return (std::uint64_t(face) << 48) | (std::uint64_t(left & 0xFFFFFF) << 24) | (right & 0xFFFFFF);
}

}  // namespace

struct FontSet::Impl {
    FT_Library library = nullptr;
    std::vector<LoadedFace> faces;
    int pixelSize = kDefaultPixelSize;
    std::uint64_t id = 0;
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
    std::unordered_map<char32_t, GlyphMetrics> glyphs;
    std::unordered_map<std::uint64_t, float> kerning;

    // Faces must go before the library, because FT_Done_FreeType destroys whatever faces it still
    // has and their handles would then dangle. This also cleans up when loading stops early, with
    // a null library if FreeType never started.
    ~Impl() {
        for (LoadedFace& loaded : faces)
            FT_Done_Face(loaded.face);
        if (library) FT_Done_FreeType(library);
    }

    bool addFace(const FontFaceSpec& wanted);
    void takeVerticalMetrics();
    GlyphMetrics measure(char32_t codepoint);
    GlyphMetrics measureGlyph(int face, unsigned glyphIndex);
};

// Needs the library started and the pixel size set. Until the push at the end nothing else owns
// the face, so each failure after opening has to release it here.
bool FontSet::Impl::addFace(const FontFaceSpec& wanted) {
    const std::optional<FontFaceSpec> spec = locateFont(wanted);
    if (!spec) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, spec->file.c_str(), spec->faceIndex, &face) != 0) {
        log::warn(str("fonts: FreeType cannot open ", faceName(*spec), ", left out of the set"));
        return false;
    }
    // On opening, FreeType selects a Unicode map by itself if it finds one, so the explicit
    // selection is tried only when no map is active.
    if (!face->charmap && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        log::warn(str("fonts: ", faceName(*spec), " has no Unicode character map, left out of the set"));
        FT_Done_Face(face);
        return false;
    }
    // A width of 0 tells FreeType to use the height for both directions.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log::warn(
            str("fonts: ", faceName(*spec), " cannot be sized to ", pixelSize, " px, left out of the set"));
        FT_Done_Face(face);
        return false;
    }
    // Face numbers are positions in this vector, not in the requested chain: if the second of
    // three requests fails, the third becomes face 1.
    faces.push_back({face, *spec});
    return true;
}

// Requires at least one loaded face. For an outline font with 1000 units per em at 48 px the scale
// is 0.048, so an ascender of 1000 units becomes 48 px. Faces without scalable outlines use the
// metrics of the selected size instead.
void FontSet::Impl::takeVerticalMetrics() {
    FT_Face face = faces.front().face;
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        // The design values scaled exactly, without the rounding of FreeType's size metrics.
        const float scale = float(pixelSize) / float(face->units_per_EM);
        ascender = float(face->ascender) * scale;
        descender = float(face->descender) * scale;
        lineHeight = float(face->height) * scale;
        return;
    }
    ascender = fromFixed26(face->size->metrics.ascender);
    descender = fromFixed26(face->size->metrics.descender);
    lineHeight = fromFixed26(face->size->metrics.height);
}

GlyphMetrics FontSet::Impl::measure(char32_t codepoint) {
    for (size_t k = 0; k < faces.size(); ++k) {
        const FT_UInt index = FT_Get_Char_Index(faces[k].face, codepoint);
        // Glyph index 0 is FreeType's answer for a character the face does not have, so the search
        // moves on to the next face.
        if (index != 0) return measureGlyph(static_cast<int>(k), index);
    }
    log::warn(str("fonts: no face of the set has ", codepointName(codepoint), ", drawn as a missing glyph"));
    return measureGlyph(0, 0);
}

// On a load failure the result still names the face and glyph, but advance, bearing and size stay
// zero.
GlyphMetrics FontSet::Impl::measureGlyph(int faceIndex, unsigned glyphIndex) {
    GlyphMetrics metrics;
    metrics.face = faceIndex;
    metrics.glyphIndex = glyphIndex;
    FT_Face face = faces[size_t(faceIndex)].face;
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags) != 0) {
        log::warn(str("fonts: glyph ", static_cast<long long>(glyphIndex), " of ",
                      faceName(faces[size_t(faceIndex)].spec), " does not load, it takes no space"));
        return metrics;
    }
    // FreeType presets the bitmap box on load, exactly as rendering will produce it.
    const FT_GlyphSlot slot = face->glyph;
    // This advance is in pixels because the load flags do not ask for design units. It is the
    // unrounded one: 1638400 becomes 25.0.
    metrics.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;  // 16.16, finer than 26.6
    metrics.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
    metrics.size = {float(slot->bitmap.width), float(slot->bitmap.rows)};
    return metrics;
}

std::shared_ptr<FontSet> FontSet::load(const std::vector<FontFaceSpec>& chain, int pixelSize) {
    // Holding the Impl in a unique_ptr from the start means every early return below releases the
    // library and any faces already opened.
    auto impl = std::make_unique<Impl>();
    if (pixelSize < 1) {
        log::warn(str("fonts: pixel size ", pixelSize, " is not usable, using ", kDefaultPixelSize));
        pixelSize = kDefaultPixelSize;
    }
    impl->pixelSize = pixelSize;
    if (FT_Init_FreeType(&impl->library) != 0) {
        // Keeps the destructor from shutting down a library that never started.
        impl->library = nullptr;
        log::error("fonts: FreeType did not start, no fonts");
        return nullptr;
    }
    for (const FontFaceSpec& wanted : chain)
        impl->addFace(wanted);
    if (chain.empty()) {
        log::error("fonts: a font set was asked for with no faces");
        return nullptr;
    }
    if (impl->faces.empty()) {
        log::error(str("fonts: none of the ", static_cast<long long>(chain.size()),
                       " faces asked for could be loaded"));
        return nullptr;
    }
    impl->takeVerticalMetrics();
    impl->id = nextSetId++;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<FontSet>(new FontSet(std::move(impl)));
}

FontSet::FontSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
FontSet::~FontSet() = default;

int FontSet::pixelSize() const {
    return impl_->pixelSize;
}
int FontSet::faceCount() const {
    return static_cast<int>(impl_->faces.size());
}
const FontFaceSpec& FontSet::face(int index) const {
    // The checked access throws std::out_of_range for a bad index, unlike rendering, which logs
    // and returns none.
    return impl_->faces.at(size_t(index)).spec;
}
std::uint64_t FontSet::id() const {
    return impl_->id;
}
float FontSet::ascender() const {
    return impl_->ascender;
}
float FontSet::descender() const {
    return impl_->descender;
}
float FontSet::lineHeight() const {
    return impl_->lineHeight;
}

// The returned reference survives later calls, since an unordered_map does not move its elements
// when it grows. Fallback results are cached too, so a missing code point is warned about once per
// set, not on every use.
const GlyphMetrics& FontSet::glyph(char32_t codepoint) {
    auto found = impl_->glyphs.find(codepoint);
    if (found != impl_->glyphs.end()) return found->second;
    return impl_->glyphs.emplace(codepoint, impl_->measure(codepoint)).first->second;
}

float FontSet::kerning(const GlyphMetrics& left, const GlyphMetrics& right) {
    // Glyph indices mean something only within their own face, and index 0 is the missing-glyph
    // box, so neither case has a pair to look up.
    if (left.face != right.face || left.glyphIndex == 0 || right.glyphIndex == 0) return 0;
    FT_Face face = impl_->faces[size_t(left.face)].face;
    if (!FT_HAS_KERNING(face)) return 0;
    const std::uint64_t key = kerningKey(left.face, left.glyphIndex, right.glyphIndex);
    auto found = impl_->kerning.find(key);
    if (found != impl_->kerning.end()) return found->second;
    FT_Vector delta{0, 0};
    // Unfitted kerning is scaled but not rounded to whole pixels, in keeping with the unhinted
    // outlines. Pairs with no adjustment are cached as 0 as well.
    FT_Get_Kerning(face, left.glyphIndex, right.glyphIndex, FT_KERNING_UNFITTED, &delta);
    const float pixels = fromFixed26(delta.x);
    impl_->kerning.emplace(key, pixels);
    return pixels;
}

std::optional<GlyphBitmap> FontSet::render(int faceIndex, unsigned glyphIndex) {
    if (faceIndex < 0 || faceIndex >= faceCount()) {
        log::warn(str("fonts: no face ", faceIndex, " in a set of ", faceCount(), " to render from"));
        return std::nullopt;
    }
    const LoadedFace& loaded = impl_->faces[size_t(faceIndex)];
    // The glyph has to be loaded again even if it was measured before, because the face's slot
    // holds whichever glyph was loaded last.
    if (FT_Load_Glyph(loaded.face, glyphIndex, kLoadFlags) != 0 ||
        FT_Render_Glyph(loaded.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        log::warn(str("fonts: glyph ", static_cast<long long>(glyphIndex), " of ", faceName(loaded.spec),
                      " does not render"));
        return std::nullopt;
    }
    const FT_GlyphSlot slot = loaded.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph has no rows and passes whatever its pixel mode; it leaves as an empty bitmap
    // rather than as a failure.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
        log::warn(str("fonts: glyph ", static_cast<long long>(glyphIndex), " of ", faceName(loaded.spec),
                      " is not a grey bitmap"));
        return std::nullopt;
    }
    GlyphBitmap out;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(size_t(out.width) * size_t(out.rows));
    for (int row = 0; row < out.rows; ++row) {
        // Rows are pitch bytes apart, which may be more than the width; copying only the width
        // packs them tightly.
        const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + std::ptrdiff_t(row) * out.width);
    }
    return out;
}

}  // namespace atelier
