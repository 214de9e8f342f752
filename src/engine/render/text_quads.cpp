/*
 * Converts a label's laid-out glyphs into textured quads grouped by atlas page. Each glyph is
 * looked up in the atlas, which names its page and texture corners, while the layout gives its
 * position, slant and any colour of its own.
 */
#include "engine/render/text_quads.h"

#include <algorithm>

#include "engine/scene/font_asset.h"

namespace atelier {
namespace {

// A slanted glyph leans right: its top edge moves by slant times its height.
void addQuad(std::vector<BatchVertex>& out, const PlacedGlyph& glyph, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
    const Vec2 min = glyph.min;
    const Vec2 max = glyph.max;
    const float lean = glyph.slant * (max.y - min.y);
    out.push_back({Vec3(min.x, min.y, 0), {uvMin.x, uvMin.y}, color});
    out.push_back({Vec3(max.x, min.y, 0), {uvMax.x, uvMin.y}, color});
    out.push_back({Vec3(max.x + lean, max.y, 0), {uvMax.x, uvMax.y}, color});
    out.push_back({Vec3(min.x + lean, max.y, 0), {uvMin.x, uvMax.y}, color});
}

// Finds the page's list or appends a new one. The reference holds only until another page is
// added, so it is fetched afresh for each glyph.
std::vector<BatchVertex>& pageList(std::vector<TextPageQuads>& pages, int page) {
    auto it =
        std::find_if(pages.begin(), pages.end(), [page](const TextPageQuads& p) { return p.page == page; });
    if (it != pages.end()) return it->vertices;
    pages.push_back({page, {}});
    return pages.back().vertices;
}

}  // namespace

std::vector<TextPageQuads> buildTextQuads(const TextLabel& label, GlyphAtlas& atlas, Color color) {
    std::vector<TextPageQuads> pages;
    const auto& font = label.font();
    if (!font || !font->faces) return pages;
    FontSet& faces = *font->faces;
    for (const PlacedGlyph& glyph : label.layout().glyphs) {
        const GlyphSlot* slot = atlas.glyph(faces, glyph.face, glyph.glyphIndex);
        // A slot with no area has nothing to draw, so it adds no vertices and no page.
        if (!slot || slot->quadMin == slot->quadMax) continue;
        addQuad(pageList(pages, slot->page), glyph, slot->uvMin, slot->uvMax,
                glyph.hasColor ? glyph.color * Vec4(1, 1, 1, color.a) : color.vec());
    }
    return pages;
}

}  // namespace atelier
