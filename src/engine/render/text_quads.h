// The glyph quads of a text label, ready to draw: the text module's layout in the label's local
// units, each glyph textured with its slot of the glyph atlas, grouped by atlas page so that a page
// is one draw. Glyphs come from whichever face of the font's chain has them, as the layout chose.
#pragma once
#include <vector>

#include "engine/render/batch_vertex.h"
#include "engine/scene/text_label.h"
#include "engine/text/glyph_atlas.h"

namespace atelier {

struct TextPageQuads {
    int page = 0;                       // atlas page to sample
    std::vector<BatchVertex> vertices;  // four per glyph, in the label's local units
};

// Pages in the order the text first uses them. Every vertex carries `color`. Empty for a label
// without a font; a glyph the atlas cannot hold is left out (the atlas logs it).
std::vector<TextPageQuads> buildTextQuads(const TextLabel& label, GlyphAtlas& atlas, Color color);

}  // namespace atelier
