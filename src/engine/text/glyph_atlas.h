// Glyph atlas: glyphs rendered on first use into 8-bit coverage pages, for a renderer to upload as
// single-channel textures. Pages are `Image`s with channels = 1, rows from the bottom up like every
// `Image`, so uv (0, 0) is the page's bottom-left corner, as OpenGL samples an uploaded page.
// Each glyph sits in its slot with a blank border, so filtering never picks up a neighbour.
// Main thread only.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/image/image.h"
#include "engine/text/font_set.h"

namespace atelier {

struct GlyphSlot {
    int page = 0;
    Vec2 uvMin{0}, uvMax{0};
    // In font pixels relative to the pen on the baseline (y up): the same box `layoutText` gives
    // the glyph before scaling, so a `PlacedGlyph`'s min and max take uvMin and uvMax.
    // Empty (min == max) for a blank glyph such as a space.
    Vec2 quadMin{0}, quadMax{0};
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 1;  // blank pixels on every side of a glyph

    // The slot of a glyph of `fonts`, rendered at the set's pixel size the first time it is asked
    // for. Null (logged) when the glyph cannot be rendered or is larger than a page; the pointer
    // stays valid as long as the atlas.
    const GlyphSlot* glyph(FontSet& fonts, int face, unsigned glyphIndex);

    const Image& page(int index) const;  // an out-of-range index gives an empty image
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Goes up whenever pixels change (a glyph drawn, a page added): re-upload when it differs.
    std::uint64_t version() const { return version_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct Page {
        Image image;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    struct Place {
        int page = 0;
        int x = 0;
        int y = 0;
    };
    using Key = std::tuple<std::uint64_t, int, unsigned>;  // font set id, face, glyph index

    std::optional<GlyphSlot> makeSlot(FontSet& fonts, int face, unsigned glyphIndex);
    std::optional<Place> reserve(int width, int height);
    static std::optional<Place> reserveOnPage(Page& page, int width, int height);
    void addPage();
    void copyIn(const GlyphBitmap& bitmap, const Place& place);

    std::map<Key, std::optional<GlyphSlot>> slots_;  // none: failed once, not tried again
    std::deque<Page> pages_;                         // a deque, so page references survive new pages
    std::uint64_t version_ = 0;
};

}  // namespace atelier
