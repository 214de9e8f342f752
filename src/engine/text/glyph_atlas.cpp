/*
 * Gives each glyph a place on a texture page the first time it is requested and remembers the
 * outcome, failures included. A lookup that misses renders the glyph through the font set,
 * reserves a padded rectangle on the newest page or a fresh one, copies the coverage in and
 * derives the texture and quad coordinates. New pages and copied pixels raise the version, which
 * tells a renderer to upload again.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {

// The set's id is part of the key, so several font sets can share one atlas. The pointer handed
// out stays good because std::map does not move its entries on insertion.
const GlyphSlot* GlyphAtlas::glyph(FontSet& fonts, int face, unsigned glyphIndex) {
    const Key key{fonts.id(), face, glyphIndex};
    auto found = slots_.find(key);
    if (found == slots_.end()) found = slots_.emplace(key, makeSlot(fonts, face, glyphIndex)).first;
    return found->second ? &*found->second : nullptr;
}

const Image& GlyphAtlas::page(int index) const {
    static const Image kNoPage{0, 0, 1, {}};
    if (index < 0 || index >= pageCount()) return kNoPage;
    return pages_[size_t(index)].image;
}

std::optional<GlyphSlot> GlyphAtlas::makeSlot(FontSet& fonts, int face, unsigned glyphIndex) {
    const std::optional<GlyphBitmap> bitmap = fonts.render(face, glyphIndex);
    if (!bitmap) return std::nullopt;

    GlyphSlot slot;
    // A blank glyph succeeds with an empty quad: the caller gets a non-null slot, no page space is
    // used and the version stays the same.
    if (bitmap->width == 0 || bitmap->rows == 0) return slot;

    const std::optional<Place> place = reserve(bitmap->width + 2 * kPadding, bitmap->rows + 2 * kPadding);
    if (!place) {
        log::warn(str("glyph atlas: glyph ", static_cast<long long>(glyphIndex), " of face ", face, " is ",
                      bitmap->width, "x", bitmap->rows, " px, larger than a ", kPageSize, " px page"));
        return std::nullopt;
    }
    copyIn(*bitmap, *place);

    const float pageSize = kPageSize;
    const Vec2 corner{float(place->x + kPadding), float(place->y + kPadding)};
    const Vec2 size{float(bitmap->width), float(bitmap->rows)};
    slot.page = place->page;
    // The coordinates cover the glyph without its border. A 20x30 glyph reserves 22x32; placed at
    // (0, 0), it spans 1/1024 to 21/1024 across and 1/1024 to 31/1024 up.
    slot.uvMin = corner / pageSize;
    slot.uvMax = (corner + size) / pageSize;
    // With y up, the bottom edge is the top minus the rows: top 30 and 36 rows reach from -6 to
    // 30, below the baseline.
    slot.quadMin = {float(bitmap->left), float(bitmap->top - bitmap->rows)};
    slot.quadMax = {float(bitmap->left + bitmap->width), float(bitmap->top)};
    return slot;
}

// The size check comes first so that an oversized glyph does not add a page it could not use. Only
// the newest page is tried; space left on earlier ones is not revisited.
std::optional<GlyphAtlas::Place> GlyphAtlas::reserve(int width, int height) {
    if (width > kPageSize || height > kPageSize) return std::nullopt;
    if (!pages_.empty()) {
        if (auto place = reserveOnPage(pages_.back(), width, height)) {
            place->page = pageCount() - 1;
            return place;
        }
    }
    addPage();
    auto place = reserveOnPage(pages_.back(), width, height);
    if (place) place->page = pageCount() - 1;
    return place;
}

// Shelf packing: glyphs of one font size are about equally tall, so rows of them waste little.
std::optional<GlyphAtlas::Place> GlyphAtlas::reserveOnPage(Page& page, int width, int height) {
    // The first shelf tall and free enough wins. With one shelf 32 high, a 30 high glyph joins it
    // if the width fits, while a 40 high one opens a new shelf at y 32. The page number stays 0
    // here and is filled in by the caller.
    for (Shelf& shelf : page.shelves) {
        if (height <= shelf.height && shelf.nextX + width <= kPageSize) {
            Place place{0, shelf.nextX, shelf.y};
            shelf.nextX += width;
            return place;
        }
    }
    if (page.usedHeight + height > kPageSize) return std::nullopt;
    page.shelves.push_back({page.usedHeight, height, width});
    page.usedHeight += height;
    return Place{0, 0, page.shelves.back().y};
}

void GlyphAtlas::addPage() {
    Page page;
    page.image.width = kPageSize;
    page.image.height = kPageSize;
    page.image.channels = 1;
    page.image.pixels.assign(size_t(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(page));
    ++version_;
}

// FreeType's rows run top down and the page's bottom up, so the glyph's first row lands highest.
void GlyphAtlas::copyIn(const GlyphBitmap& bitmap, const Place& place) {
    Image& image = pages_[size_t(place.page)].image;
    const int left = place.x + kPadding;
    const int bottom = place.y + kPadding;
    for (int row = 0; row < bitmap.rows; ++row) {
        const auto source = bitmap.coverage.begin() + std::ptrdiff_t(row) * bitmap.width;
        // For 30 rows, source row 0 goes to bottom + 29 and row 29 to bottom, which leaves the
        // padding below untouched.
        std::copy(source, source + bitmap.width, image.at(left, bottom + bitmap.rows - 1 - row));
    }
    ++version_;
}

}  // namespace atelier
