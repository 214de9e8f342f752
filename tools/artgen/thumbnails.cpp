/*
 * Draws the picture card of a catalogue item out of vector shapes on a field of 100 x 100 units.
 * The item's layer index and the words in its texts choose a ThumbKind, its colours and optional
 * fabric become a Look, and drawItemPicture hands both to the drawing function for that family.
 * Paint goes on in call order and later fills cover earlier ones, so the order of the calls is the
 * layering. makeThumbnail sets the scale and lays the card first, then adds either a ready model
 * picture or the vector drawing. The drawing functions rely on that scale being set and keep no
 * state between calls.
 */
#include "tools/artgen/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/face_art.h"
#include "tools/artgen/model_pictures.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// Thumbnails are drawn on a 100 x 100 field (units), y down.
struct Look {
    Paint fill;   // the fabric tinted by the item colour
    Rgba color;   // the item colour
    Rgba accent;  // the decal colour, for details
    Rgba ink;     // outlines
};

// The coordinates count repeats, so 1.0 is one whole tile and 2.25 reads the same place as 0.25.
// The image must not be empty, because the wrapping divides by its width and height; lookOf checks
// this before it builds the paint.
Rgba sampleFabric(const Image& fabric, float u, float v) {
    // Bilinear, wrapping: the fabric repeats across the garment as on the doll.
    const float x = (u - std::floor(u)) * float(fabric.width) - 0.5f;
    // The half step back puts samples on pixel centres. With a width of 64 and u = 0, x is -0.5,
    // so x0 is -1 and tx is 0.5: the result is an even mix of the last and first columns, which
    // hides the join between tiles.
    const float y = (v - std::floor(v)) * float(fabric.height) - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float tx = x - float(x0), ty = y - float(y0);
    auto at = [&](int px, int py) {
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: -1 in a width of 64 becomes 63.
        px = ((px % fabric.width) + fabric.width) % fabric.width;
        py = ((py % fabric.height) + fabric.height) % fabric.height;
        // Rows are read from the bottom up, so row 0 of the sample is the last row of the image.
        // One channel is enough because the fabric serves as a brightness map that the caller
        // tints.
        return float(fabric.at(px, fabric.height - 1 - py)[0]) / 255.f;
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    const float g = top + (bottom - top) * ty;
    return {g, g, g, 1};
}

Look lookOf(const CatalogueItem& item, const Image* fabric) {
    Look look;
    // The alpha is forced to 1 here and for the accent, so a translucent catalogue colour still
    // gives an opaque garment.
    look.color = withAlpha(item.color, 1);
    look.accent = withAlpha(item.colorDecal, 1);
    look.ink = inkFor(look.color);
    if (fabric && !fabric->empty()) {
        // The pattern's scale on the card follows its tiling on the garment, within reason.
        const float period = 64.f / float(std::clamp(item.scaleTiling, 1, 8));
        // The paint keeps this bare pointer and reads the pixels when the shape is filled, so the
        // image has to outlive the Look and all copies of its fill.
        const Image* f = fabric;
        const Rgba c = look.color;
        // Dividing by the period turns field units into repeats. A tiling of 4 gives a period of
        // 16, so a point at x = 40 is 2.5 repeats along. The field is the reference and not the
        // shape, so the pattern runs on unbroken from one piece of a garment to the next.
        look.fill = [f, c, period](Pt p) { return times(sampleFabric(*f, p.x / period, p.y / period), c); };
    } else {
        look.fill = solid(look.color);
    }
    return look;
}

// A garment piece: fabric, a soft light from the top left, an outline.
void piece(Canvas& c, const Path& shape, const Look& look, float outline = 1.3f) {
    c.fill(shape, look.fill);
    // The gradient is fixed to the field and not to the shape, so body, collar and pockets are all
    // lit from the same side.
    c.fill(shape, linear({20, 10}, rgb(0xffffff, 0.2f), {80, 95}, rgb(0x000000, 0.14f)));
    // The outline goes on last so that the light does not tint it. A width of zero leaves it out,
    // which drawHair uses for curly hair.
    if (outline > 0) c.fill(strokePath(shape, outline), withAlpha(look.ink, 0.85f));
}

// The counterpart of piece for parts with a colour of their own, such as buckles, soles and
// stones: no fabric, and an outline derived from the given colour instead of the look's ink.
void solidPiece(Canvas& c, const Path& shape, Rgba color, float outline = 1.2f) {
    c.fill(shape, color);
    c.fill(shape, linear({20, 10}, rgb(0xffffff, 0.25f), {80, 95}, rgb(0x000000, 0.12f)));
    c.fill(strokePath(shape, outline), withAlpha(inkFor(color), 0.85f));
}

void seam(Canvas& c, const std::vector<Pt>& points, const Look& look, float width = 0.8f,
          float alpha = 0.55f) {
    c.fill(strokeLine(points, width), withAlpha(look.ink, alpha));
}

// The points are taken in pairs, each pair being one dash, as dashed returns them. A single point
// left at the end is ignored, and an empty list draws nothing.
void stitches(Canvas& c, const std::vector<Pt>& points, Rgba color) {
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        c.fill(strokeLine({points[i], points[i + 1]}, 0.7f), color);
}

// Returns two points per dash, with gaps as long as the dashes and a dash at both ends. Five
// dashes cut the line into ninths: the first runs from 0 to 1/9, the second from 2/9 to 3/9, the
// last from 8/9 to 1.
std::vector<Pt> dashed(Pt a, Pt b, int dashes) {
    std::vector<Pt> out;
    for (int i = 0; i < dashes; ++i) {
        out.push_back(lerp(a, b, float(2 * i) / float(2 * dashes - 1)));
        out.push_back(lerp(a, b, float(2 * i + 1) / float(2 * dashes - 1)));
    }
    return out;
}

void button(Canvas& c, Pt at, const Look& look, float r = 1.8f) {
    c.fill(Path::circle(at.x, at.y, r), look.accent);
    c.fill(strokePath(Path::circle(at.x, at.y, r), 0.6f), withAlpha(inkFor(look.accent), 0.8f));
}

// A symmetric outline from its right half, listed from the top of the middle line to the bottom.
Path mirrored(const std::vector<Pt>& right) {
    std::vector<Pt> all = right;
    // Walks back from the last point to the first, so the left half continues from the bottom of
    // the middle line up to the top and the polygon closes without crossing itself. The test
    // lowers the unsigned index before the body uses it, which also makes an empty list harmless.
    for (size_t i = right.size(); i-- > 0;) {
        const Pt p = right[i];
        // Points on the middle line are their own mirror image and would appear twice. The others
        // swap sides about x = 50, so (60, 17) gives (40, 17).
        if (std::fabs(p.x - 50) < 1e-3f) continue;
        all.push_back({100 - p.x, p.y});
    }
    return Path::polygon(all);
}

Path mirrorPath(const Path& p) {
    // Scaling by -1 and moving by 100 sends x to 100 - x. Mirroring also turns the direction of
    // the outline round, and reversing it restores the direction of the original.
    return p.transformed(Affine::scaled(-1, 1).then(Affine::translate(100, 0))).reversed();
}

// ---- Tops ------------------------------------------------------------------------------------

struct TopCut {
    // The y of the neckline at the middle. The shoulders sit at y = 17, so a larger value gives a
    // deeper neck.
    float neckDepth = 25;
    // The y of the hem at the side seams; the middle hangs one unit lower.
    float hem = 84;
    int sleeves = 1;  // 0 none, 1 short, 2 long
    // The x of the right side seam at the waist, so 66 means a body reaching 16 units to each side
    // of the middle.
    float waist = 66;
};

// Lists the right half in order: neck, shoulder, sleeve, side seam, hem. mirrored needs this order
// from top to bottom to build a simple outline.
Path topShape(const TopCut& cut) {
    std::vector<Pt> r = {{50, cut.neckDepth}};
    // A point partway up the neckline that rounds the opening. For a neck depth of 25 it lies at
    // 25 - 8 * 0.35 = 22.2.
    r.push_back({56, cut.neckDepth - (cut.neckDepth - 17) * 0.35f});
    r.push_back({60, 17});
    // Each variant leaves from the shoulder and must come back to the armpit near x = 69, where
    // the side seam begins. A short sleeve goes out to a cuff at (85, 36) and (78, 45), a long one
    // down to y = 72 to 74.
    if (cut.sleeves == 0) {
        r.insert(r.end(), {{64, 17}, {66, 27}, {69, 36}});
    } else if (cut.sleeves == 1) {
        r.insert(r.end(), {{71, 20}, {85, 36}, {78, 45}, {69, 38}});
    } else {
        r.insert(r.end(), {{71, 20}, {80, 36}, {86, 72}, {77, 74}, {71, 46}, {69, 40}});
    }
    // The waist point lies halfway between y = 40 and the hem, so it moves with the length: 62 for
    // a hem of 84 and 49 for the cropped hem of 58.
    r.push_back({cut.waist, (40 + cut.hem) / 2});
    r.push_back({cut.waist + 1.5f, cut.hem});
    r.push_back({50, cut.hem + 1});
    return mirrored(r);
}

void drawTop(Canvas& c, ThumbKind kind, const CatalogueItem& item, const Look& look) {
    TopCut cut;
    // The values fill TopCut in the order of its fields: neck, hem, sleeves, waist. A tee has no
    // case of its own and keeps the defaults.
    switch (kind) {
        case ThumbKind::Blouse:
            cut = {30, 80, 2, 65};
            break;
        case ThumbKind::Shirt:
            cut = {22, 84, 2, 66};
            break;
        case ThumbKind::Sweater:
            cut = {22, 82, 2, 67};
            break;
        case ThumbKind::CropTop:
            cut = {24, 58, 0, 65};
            break;
        case ThumbKind::Camisole:
            cut = {30, 78, 0, 64};
            break;
        case ThumbKind::Jacket:
            cut = {40, 86, 2, 68};
            break;
        default:
            break;
    }
    const Path body = topShape(cut);
    piece(c, body, look);
    if (kind == ThumbKind::Camisole) {
        // Thin straps (a tube top has none) and a lace edge along the top.
        if (!hasWord(item.name, {"tube", "bandeau"})) {
            // The sign s stands for the side: 50 + s * d gives the mirrored pair of x positions at
            // distance d from the middle. The same pattern recurs in the functions below.
            for (float s : {-1.f, 1.f})
                seam(c, {{50 + s * 8, 24}, {50 + s * 10, 12}}, look, 1.4f, 0.9f);
        }
        // Nine overlapping dots from x = 36 to 64. The distance from the middle dot lowers the
        // ends, from y = 22 in the centre to 24.4 at the edges.
        for (int i = 0; i < 9; ++i)
            c.fill(Path::circle(36 + float(i) * 3.5f, 22 + std::fabs(float(i) - 4) * 0.6f, 1.6f),
                   lighter(look.color, 0.6f));
    }
    if (kind == ThumbKind::Sweater) {
        const Rgba rib = withAlpha(look.ink, 0.35f);
        // The band covers the last six units above the sweater's hem of 82, so it has to move if
        // that hem changes. The polygons that follow do the same for the cuffs of the long
        // sleeves.
        c.fill(Path::rect(33, 76, 34, 6), rib);
        for (float s : {-1.f, 1.f}) {
            c.fill(Path::polygon({{50 + s * 27, 68}, {50 + s * 36, 67}, {50 + s * 36, 72}, {50 + s * 27, 74}})
                       .united(),
                   rib);
        }
        for (float x = 34; x < 67; x += 2.5f)
            seam(c, {{x, 76.5f}, {x, 81.5f}}, look, 0.5f, 0.35f);
        seam(c, {{42, 18}, {50, 24}, {58, 18}}, look, 1.4f, 0.5f);
    }
    if (kind == ThumbKind::Shirt) {
        // A collar and a button placket in the accent colour.
        Path collar;
        collar.add(Path::polygon({{50, 24}, {60, 16}, {62, 24}, {54, 29}}));
        collar.add(Path::polygon({{50, 24}, {46, 29}, {38, 24}, {40, 16}}));
        // The two halves are joined before drawing so that they share one outline and one layer of
        // light.
        piece(c, collar.united(), look, 1.0f);
        seam(c, {{50, 27}, {50, 84}}, look, 0.8f, 0.6f);
        // Gives five buttons, at 36, 47, 58, 69 and 80, which stay above the shirt's hem at 84.
        for (float y = 36; y < 82; y += 11)
            button(c, {50, y}, look, 1.5f);
    }
    if (kind == ThumbKind::Jacket) {
        // Open front over a light top, with lapels.
        c.fill(Path::polygon({{50, 40}, {43, 18}, {57, 18}}), lighter(look.accent, 0.3f));
        // The lapels come after the light top so that they cover its slanting edges and leave just
        // the opening between them.
        Path lapel;
        lapel.add(Path::polygon({{57, 18}, {62, 22}, {56, 34}, {50, 52}}));
        piece(c, lapel, look, 1.0f);
        piece(c, mirrorPath(lapel), look, 1.0f);
        // The front edge starts where the lapels meet at y = 52 and ends at 87, the jacket's hem
        // in the middle (86 + 1).
        seam(c, {{50, 52}, {50, 87}}, look, 1.0f, 0.7f);
        for (float y : {60.f, 72.f})
            button(c, {53.5f, y}, look, 1.6f);
        seam(c, {{56, 66}, {64, 66}}, look, 1.0f, 0.5f);
        seam(c, {{36, 66}, {44, 66}}, look, 1.0f, 0.5f);
    }
    if (kind == ThumbKind::Tee || kind == ThumbKind::CropTop) {
        // The curve dips just below the tee's neckline of 25 and follows its edge like a sewn
        // band.
        seam(c, smoothLine({{40, 17.5f}, {50, 25.5f}, {60, 17.5f}}), look, 1.2f, 0.5f);
    }
    if (kind == ThumbKind::Blouse) {
        for (float y = 34; y < 60; y += 8)
            button(c, {50, y}, look, 1.3f);
        seam(c, {{40, 17.5f}, {50, 30.5f}, {60, 17.5f}}, look, 1.2f, 0.5f);
    }
}

// ---- Bottoms ---------------------------------------------------------------------------------

void drawTrousers(Canvas& c, ThumbKind kind, const CatalogueItem& item, const Look& look) {
    const bool shorts = kind == ThumbKind::Shorts;
    // The cut is read from the name or from the model text. It has no effect on shorts, whose
    // widths are chosen first below.
    const bool wide = hasWord(item.name, {"wide", "flare", "palazzo"}) || hasWord(item.model, {"08"});
    const float hem = shorts ? 52 : 90;
    const float outer = shorts ? 73 : (wide ? 77 : 67);
    const float inner = shorts ? 53 : (wide ? 52 : 53);
    // The legs part at (50, 40). From there the inner edge runs to x = 53 at the hem, which with
    // its mirror image at 47 leaves a gap of six units; the wide cut leaves four.
    const Path legs = mirrored({{50, 12}, {68, 12}, {71, 30}, {outer, hem}, {inner, hem + 0.5f}, {50, 40}});
    piece(c, legs, look);
    c.fill(Path::rect(32, 12, 36, 6), withAlpha(look.ink, 0.25f));
    seam(c, {{32, 18}, {68, 18}}, look, 0.8f, 0.6f);
    seam(c, {{50, 18}, {50, 33}}, look, 0.8f, 0.6f);
    // The styles exclude one another and jeans are tested first, so jeans with "cargo" in the name
    // get thread and pocket curves but no side pockets.
    if (kind == ThumbKind::Jeans) {
        const Rgba thread = withAlpha(look.accent, 0.9f);
        stitches(c, dashed({51.5f, 19}, {51.5f, 31}, 5), thread);
        for (float s : {-1.f, 1.f}) {
            // Each pocket curve starts on the waistband's lower edge and sweeps out to the side
            // seam.
            seam(c, smoothLine({{50 + s * 8, 18}, {50 + s * 11, 26}, {50 + s * 19.5f, 27}}), look, 0.8f,
                 0.6f);
            stitches(c, dashed({50 + s * 20.5f, 32}, {50 + s * (shorts ? 21.5f : 17.5f), hem - 2}, 10),
                     thread);
        }
        button(c, {50, 15}, look, 1.5f);
    } else if (hasWord(item.name, {"cargo"})) {
        for (float s : {-1.f, 1.f}) {
            // The left corner is given for each side, since a rectangle cannot be mirrored by a
            // sign alone: 60 to 72 on the right matches 28 to 40 on the left.
            piece(c, Path::roundRect(s > 0 ? 60 : 28, 50, 12, 13, 2), look, 0.9f);
            seam(c, {{s > 0 ? 60.f : 28.f, 54}, {s > 0 ? 72.f : 40.f, 54}}, look, 0.8f, 0.6f);
        }
    } else {
        // Plain trousers and shorts get a faint crease down each leg, ending two units above the
        // hem whatever the length.
        for (float s : {-1.f, 1.f})
            seam(c, {{50 + s * 9, 20}, {50 + s * 8.5f, hem - 2}}, look, 0.7f, 0.35f);
    }
}

void drawSkirt(Canvas& c, ThumbKind kind, const CatalogueItem& item, const Look& look) {
    // A pencil cut narrows a skirt of any length except the mini, but shortens or lengthens just
    // the plain kind: a pencil midi keeps its hem at 88 and takes the flare of 69.
    const bool pencil = hasWord(item.name, {"pencil", "straight"});
    const float hem =
        kind == ThumbKind::MiniSkirt ? 58 : (kind == ThumbKind::MidiSkirt ? 88 : (pencil ? 80 : 74));
    // The x of the right hem corner; the left one is 100 - flare. A flare of 80 therefore gives a
    // hem from 20 to 80.
    const float flare = kind == ThumbKind::MiniSkirt ? 74 : (pencil ? 69 : 80);
    Path skirt;
    skirt.moveTo({36, 18})
        .lineTo({64, 18})
        .lineTo({flare, hem})
        .quadTo({50, hem + 5}, {100 - flare, hem})
        .close();
    piece(c, skirt, look);
    // The waistband is drawn over the skirt and hides its upper edge.
    piece(c, Path::rect(35, 14, 30, 6), look, 1.0f);
    if (hasWord(item.name, {"pleat", "tartan", "school"})) {
        for (int i = 1; i < 8; ++i) {
            // The fraction of the width where the pleat stands, from 1/8 to 7/8, so no pleat falls
            // on a side seam.
            const float t = float(i) / 8;
            // The same fraction is applied to the waist (36 to 64) and to the hem, which spreads
            // the pleats like a fan. Their lower ends follow the curved hem: its control point is
            // 5 units below the corners, so the curve itself drops 2.5 in the middle, which is the
            // value used at t = 0.5.
            seam(c,
                 {{36 + 28 * t, 20},
                  {100 - flare + (2 * flare - 100) * t, hem + 2.5f - std::fabs(t - 0.5f) * 4}},
                 look, 0.7f, 0.45f);
        }
    }
    if (hasWord(item.name, {"leather", "mini"})) button(c, {60, 17}, look, 1.4f);
}

// ---- Dresses ---------------------------------------------------------------------------------

void drawDress(Canvas& c, ThumbKind kind, const CatalogueItem& item, const Look& look) {
    // Both one-piece garments with legs are finished inside this branch and return, so the code
    // after it deals with skirts alone.
    if (kind == ThumbKind::Dungarees || kind == ThumbKind::Jumpsuit) {
        const Path legs = mirrored({{50, 44}, {64, 44}, {68, 58}, {66, 92}, {53, 92.5f}, {50, 62}});
        if (kind == ThumbKind::Jumpsuit) {
            TopCut cut{24, 46, 1, 63};
            // The bodice ends at 46 and the legs begin at 44. The overlap lets united merge them
            // into one shape, so no outline runs across the waist; the belt then covers the join.
            Path whole = topShape(cut);
            whole.add(legs);
            piece(c, whole.united(), look);
            c.fill(Path::rect(35, 43, 30, 4), withAlpha(look.accent, 0.85f));
            return;
        }
        Path whole = Path::roundRect(38, 24, 24, 24, 2);
        whole.add(legs);
        // The top worn underneath is painted before the bib, which hides its middle and leaves it
        // showing at the sides and above.
        c.fill(Path::polygon({{36, 14}, {64, 14}, {66, 40}, {34, 40}}), lighter(look.accent, 0.4f));
        piece(c, whole.united(), look);
        // The straps start at y = 25, just inside the bib, and the buttons are drawn after them to
        // sit on top of the fastening.
        for (float s : {-1.f, 1.f}) {
            piece(c,
                  Path::polygon({{50 + s * 9, 25}, {50 + s * 12, 25}, {50 + s * 14, 11}, {50 + s * 11, 11}})
                      .united(),
                  look, 0.9f);
            button(c, {50 + s * 9.5f, 27}, look, 1.6f);
        }
        piece(c, Path::roundRect(44, 30, 12, 10, 1.5f), look, 0.8f);
        stitches(c, dashed({40, 46}, {60, 46}, 8), withAlpha(look.accent, 0.9f));
        return;
    }
    const bool gown = kind == ThumbKind::Gown;
    const bool fitted = hasWord(item.name, {"little", "velvet", "knit", "pencil", "sheath", "mermaid"});
    const bool mini = hasWord(item.name, {"mini"});
    // The tests run in order of precedence. A gown is long whatever its name says, and "mini"
    // beats the fitted words: a knit mini dress has its hem at 74 but keeps the narrow flare of
    // 66.
    const float hem = gown ? 95 : (mini ? 74 : (fitted ? 84 : 88));
    const float flare = gown ? 84 : (fitted ? 66 : 80);
    Path dress;
    // The outline is written out in full instead of being mirrored because it has curves. It
    // starts at the dip of the neckline, goes down the right side and comes back up the left, so a
    // change on one side needs its counterpart 100 - x on the other.
    dress.moveTo({50, 27})
        .quadTo({54, 21}, {59, 23})
        .lineTo({63, 26})
        .lineTo({61, 45})
        .lineTo({flare, hem})
        .quadTo({50, hem + 4}, {100 - flare, hem})
        .lineTo({39, 45})
        .lineTo({37, 26})
        .lineTo({41, 23})
        .quadTo({46, 21}, {50, 27})
        .close();
    piece(c, dress, look);
    for (float s : {-1.f, 1.f})
        seam(c, {{50 + s * 9, 23.5f}, {50 + s * 10, 11}}, look, 1.6f, 0.9f);
    // The belt lies at y = 45, where the outline is narrowest, and hides the corner between bodice
    // and skirt.
    c.fill(strokeLine(smoothLine({{39.5f, 45}, {50, 46.5f}, {60.5f, 45}}), 2.2f),
           withAlpha(look.accent, 0.9f));
    // Folds belong to the flared cut. They start 20 units wide below the belt and spread in
    // proportion to the hem.
    if (!fitted) {
        for (int i = 1; i < 5; ++i) {
            const float t = float(i) / 5;
            seam(c, {{40 + 20 * t, 48}, {100 - flare + (2 * flare - 100) * t, hem + 2}}, look, 0.6f, 0.3f);
        }
    }
}

// ---- Shoes -----------------------------------------------------------------------------------

// One shoe in side view, toe to the left, in a 60 x 40 box (a shaft may rise above it).
void shoe(Canvas& c, ThumbKind kind, const Look& look, const Affine& place, float shade, bool kneeHigh) {
    // A copy, so that the shading below changes this shoe alone and the caller can use the same
    // look for the next one.
    Look l = look;
    // The new paint calls the old one and darkens its result. It holds its own copy of the old
    // paint, so replacing l.fill does not leave it calling itself.
    if (shade > 0) l.fill = [f = look.fill, shade](Pt p) { return darker(f(p), shade); };
    const Rgba dark = darker(look.color, 0.45f + shade);
    // A sneaker's sole keeps its pale colour on both shoes; the other soles are a darker tone of
    // the shoe and follow the shade.
    const Rgba sole = kind == ThumbKind::Sneakers ? rgb(0xf6f3ef) : darker(look.color, 0.35f + shade);
    // The shape is moved into place before piece strokes it, so the outline stays 1.1 units wide
    // at any scale. Lines passed to fillAt are stroked first and then scaled along with the shoe.
    auto draw = [&](const Path& p) { piece(c, p.transformed(place), l, 1.1f); };
    auto drawSolid = [&](const Path& p, Rgba col) { solidPiece(c, p.transformed(place), col, 0.9f); };
    auto fillAt = [&](const Path& p, Rgba col) { c.fill(p.transformed(place), col); };
    switch (kind) {
        case ThumbKind::Heels: {
            // The heel is drawn before the shoe, whose body covers its upper end.
            drawSolid(Path::polygon({{46, 24}, {53, 23}, {51.5f, 40}, {49.5f, 40}}), sole);
            draw(Path::smoothClosed({{4, 37},
                                     {1, 33.5f},
                                     {7, 28.5f},
                                     {20, 25.5f},
                                     {33, 21},
                                     {46, 12},
                                     {53, 12.5f},
                                     {55, 18},
                                     {53, 24},
                                     {40, 26.5f},
                                     {22, 35}}));
            fillAt(Path::smoothClosed({{34, 21.5f}, {46, 13.5f}, {51, 15}, {44, 21}}), withAlpha(dark, 0.9f));
            break;
        }
        case ThumbKind::Flats: {
            draw(Path::smoothClosed({{3, 38},
                                     {1, 34},
                                     {7, 29.5f},
                                     {20, 27.5f},
                                     {31, 27},
                                     {47, 26},
                                     {55, 27},
                                     {57, 33},
                                     {55, 38.5f}}));
            fillAt(Path::smoothClosed({{30, 28}, {46, 26.8f}, {53, 28}, {44, 30}}), withAlpha(dark, 0.9f));
            fillAt(Path::rect(3, 38, 52, 2), sole);
            fillAt(Path::circle(28, 29, 2.6f), look.accent);
            break;
        }
        case ThumbKind::Sneakers: {
            draw(Path::smoothClosed(
                {{3, 33}, {6, 25}, {18, 22}, {30, 14}, {44, 9}, {54, 12}, {57, 22}, {56, 32}}));
            fillAt(Path::smoothClosed({{44, 10.5f}, {51, 11}, {52, 15}, {45, 14}}), withAlpha(dark, 0.9f));
            // The sole follows the upper and covers its lower edge.
            drawSolid(Path::roundRect(0, 30, 59, 8, 4), sole);
            fillAt(strokeLine(smoothLine({{14, 28}, {30, 22}, {50, 20}}), 3), withAlpha(look.accent, 0.85f));
            // Each lace is the previous one moved 3.6 to the right and 1.2 up, along the slope of
            // the instep.
            for (int i = 0; i < 4; ++i) {
                const Pt a{29 + float(i) * 3.6f, 14.5f + float(i) * -1.2f},
                    b{33 + float(i) * 3.6f, 19 + float(i) * -1.2f};
                fillAt(strokeLine({a, b}, 1.2f), withAlpha(look.accent, 0.95f));
            }
            break;
        }
        case ThumbKind::Sandals: {
            // Heel and sole come first, and the straps are then laid over them to hide where their
            // ends meet the sole.
            drawSolid(Path::polygon({{45, 30}, {52, 29.5f}, {51, 40}, {48, 40}}), sole);
            drawSolid(Path::smoothClosed({{3, 37.5f},
                                          {1, 35},
                                          {5, 33},
                                          {22, 32},
                                          {40, 29.5f},
                                          {54, 27.5f},
                                          {55, 30},
                                          {40, 32.5f},
                                          {22, 36.5f}}),
                      sole);
            // Straps: over the toes, across the instep and round the ankle.
            const std::vector<std::vector<Pt>> straps = {
                smoothLine({{5, 34}, {11, 26.5f}, {19, 32.5f}}),
                smoothLine({{24, 32}, {30, 23}, {38, 30.5f}}),
                smoothLine({{46, 28}, {44, 18}, {50, 12}, {55, 17}, {52, 27}})};
            for (const auto& strap : straps) {
                // Each strap is stroked twice: 4.4 wide in ink, then 3.0 wide in the fabric, which
                // leaves an edge of 0.7 on both sides.
                fillAt(strokeLine(strap, 4.4f), withAlpha(look.ink, 0.9f));
                c.fill(strokeLine(strap, 3.0f).transformed(place), l.fill);
            }
            fillAt(Path::circle(54.5f, 18, 1.6f), look.accent);
            break;
        }
        default: {  // boots: a shaft over a shoe with a block heel
            // The y of the top of the shaft. A knee boot rises to -28, out of the 40 unit box, and
            // drawShoes makes room for it.
            const float top = kneeHigh ? -28.f : 2.f;
            drawSolid(Path::polygon({{44, 32}, {54, 32}, {53, 40}, {45, 40}}), sole);
            draw(Path::smoothClosed({{3, 38},
                                     {1, 33},
                                     {8, 27},
                                     {24, 24},
                                     {34, 18},
                                     {35, top},
                                     {53, top},
                                     {55, 20},
                                     {55, 33},
                                     {45, 34},
                                     {24, 38.5f}}));
            fillAt(Path::roundRect(34.5f, top, 18.5f, 3.5f, 1.5f), withAlpha(dark, 0.6f));
            fillAt(strokeLine({{50, top + 6}, {50, 30}}, 0.8f), withAlpha(look.ink, 0.5f));
            break;
        }
    }
}

void drawShoes(Canvas& c, ThumbKind kind, const Look& look, bool kneeHigh) {
    // Knee boots stand smaller so that their shafts fit on the card.
    const float scale = kneeHigh ? 0.85f : 1.08f;
    const float lift = kneeHigh ? 38 : 30;
    // Scaling has to come before the move; the other way round the offsets would be scaled as
    // well.
    const Affine back = Affine::scaled(scale).then(Affine::translate(10, lift));
    const Affine front = Affine::scaled(scale).then(Affine::translate(26, lift + 12));
    // The rear shoe is drawn first and darker, so the front one overlaps it and the two stay
    // distinct.
    shoe(c, kind, look, back, 0.15f, kneeHigh);
    shoe(c, kind, look, front, 0, kneeHigh);
}

// ---- Bags, belts, jewellery, glasses, hats ---------------------------------------------------

void drawBag(Canvas& c, ThumbKind kind, const Look& look) {
    // Clasps take the accent colour when it is bright enough; a dark accent is replaced by a fixed
    // metal tone.
    const Rgba metal = luminance(look.accent) > 0.3f ? look.accent : rgb(0xd9b45a);
    switch (kind) {
        case ThumbKind::Tote: {
            // The handles end at y = 42, below the bag's upper edge at 40, so the body drawn next
            // covers their ends.
            for (float s : {-1.f, 1.f}) {
                c.fill(strokeLine(smoothLine({{50 + s * 14, 42}, {50 + s * 12, 22}, {50 + s * 2, 18}}), 3.2f),
                       darker(look.color, 0.2f));
            }
            piece(c, Path::polygon({{24, 40}, {76, 40}, {80, 88}, {20, 88}}), look);
            seam(c, {{25, 46}, {75, 46}}, look, 0.8f, 0.5f);
            break;
        }
        case ThumbKind::Backpack: {
            c.fill(strokeLine(smoothLine({{42, 26}, {50, 14}, {58, 26}}), 3.0f), darker(look.color, 0.3f));
            // The main body comes after the handle and before the pocket, so the handle disappears
            // behind it and the pocket lies on its front.
            piece(c, Path::roundRect(26, 22, 48, 66, 16), look);
            piece(c, Path::roundRect(33, 54, 34, 26, 6), look, 1.0f);
            seam(c, {{33, 62}, {67, 62}}, look, 0.9f, 0.6f);
            c.fill(Path::roundRect(47, 60, 6, 5, 1.5f), metal);
            stitches(c, dashed({30, 32}, {70, 32}, 10), withAlpha(look.accent, 0.9f));
            break;
        }
        case ThumbKind::Clutch: {
            piece(c, Path::roundRect(16, 38, 68, 34, 6), look);
            // The flap repeats the upper corners of the body, so the two edges coincide, and comes
            // to a point at (50, 60). The clasp is centred one unit above that point.
            Path flap;
            flap.moveTo({16, 44})
                .lineTo({50, 60})
                .lineTo({84, 44})
                .lineTo({84, 42})
                .quadTo({84, 38}, {78, 38})
                .lineTo({22, 38})
                .quadTo({16, 38}, {16, 42})
                .close();
            piece(c, flap, look, 1.0f);
            c.fill(Path::circle(50, 59, 3.2f), metal);
            c.fill(Path::circle(49, 58, 1.0f), rgb(0xffffff, 0.8f));
            break;
        }
        default: {  // a shoulder bag with a flap and a long strap
            // Both ends of the strap lie at y = 50, inside the body that starts at 44, and vanish
            // when the body is drawn.
            c.fill(strokeLine(smoothLine({{28, 50}, {34, 18}, {50, 10}, {66, 18}, {72, 50}}), 2.4f),
                   darker(look.color, 0.15f));
            piece(c, Path::roundRect(22, 44, 56, 42, 9), look);
            Path flap;
            flap.moveTo({22, 53})
                .quadTo({22, 44}, {31, 44})
                .lineTo({69, 44})
                .quadTo({78, 44}, {78, 53})
                .lineTo({78, 62})
                .quadTo({50, 70}, {22, 62})
                .close();
            piece(c, flap, look, 1.0f);
            c.fill(Path::roundRect(45, 62, 10, 7, 2), metal);
            c.fill(strokePath(Path::roundRect(45, 62, 10, 7, 2), 0.7f), withAlpha(inkFor(metal), 0.8f));
            break;
        }
    }
}

// Returns 41 points along half an ellipse, from (20, 24) down to (50, 24 + depth) and up to (80,
// 24). The ends are fixed; depth alone decides how low the necklace hangs.
std::vector<Pt> necklaceArc(float depth) {
    std::vector<Pt> out;
    for (int i = 0; i <= 40; ++i) {
        const float t = float(i) / 40;
        const float a = pi * t;
        out.push_back({50 - std::cos(a) * 30, 24 + std::sin(a) * depth});
    }
    return out;
}

void drawJewellery(Canvas& c, ThumbKind kind, const CatalogueItem& item, const Look& look) {
    const Rgba metal = look.color;
    switch (kind) {
        case ThumbKind::PearlNecklace: {
            const std::vector<Pt> arc = necklaceArc(42);
            // Every second point of the arc carries a pearl, 21 in all. Both ends and the lowest
            // point have even indices, so the row is symmetric with one pearl in the middle.
            for (size_t i = 0; i < arc.size(); i += 2) {
                const Pt p = arc[i];
                c.fill(Path::circle(p.x, p.y, 3.4f),
                       radial({p.x - 1.2f, p.y - 1.2f}, 4, rgb(0xffffff), darker(look.color, 0.18f)));
                c.fill(strokePath(Path::circle(p.x, p.y, 3.4f), 0.5f),
                       withAlpha(darker(look.color, 0.4f), 0.6f));
            }
            break;
        }
        case ThumbKind::Choker: {
            c.fill(strokeLine(necklaceArc(22), 6.5f), darker(look.color, 0.0f));
            c.fill(strokeLine(necklaceArc(22), 1.2f), withAlpha(lighter(look.color, 0.3f), 0.5f));
            // The arc bottoms out at y = 46 and its band is 6.5 wide, so the stone at 50 overlaps
            // the lower edge and appears to hang from it.
            c.fill(Path::circle(50, 50, 4), look.accent);
            c.fill(Path::circle(48.8f, 48.8f, 1.3f), rgb(0xffffff, 0.8f));
            break;
        }
        case ThumbKind::Pendant: {
            c.fill(strokeLine(necklaceArc(36), 1.2f), metal);
            // The chain's lowest point is y = 60. The drop starts just above it at 58, and the
            // small ring drawn last covers the place where they meet.
            Path drop;
            drop.moveTo({50, 58}).quadTo({58, 68}, {50, 78}).quadTo({42, 68}, {50, 58}).close();
            solidPiece(c, drop, look.accent, 1.0f);
            c.fill(Path::ellipse(48, 66, 1.6f, 3.2f), rgb(0xffffff, 0.75f));
            c.fill(Path::ring(50, 57, 2.4f, 1.4f), metal);
            break;
        }
        case ThumbKind::Earrings: {
            // Studs and drops are recognised by name and leave the switch early; any other earring
            // is drawn as a hoop.
            if (hasWord(item.name, {"stud"})) {
                for (float x : {34.f, 66.f}) {
                    solidPiece(c, Path::star(x, 50, 14, 7.5f, 6), metal, 0.9f);
                    c.fill(Path::circle(x, 50, 6.5f), look.accent);
                    c.fill(Path::circle(x - 1.5f, 48.5f, 1.5f), rgb(0xffffff, 0.85f));
                }
                break;
            }
            if (hasWord(item.name, {"drop", "dangle"})) {
                for (float x : {34.f, 66.f}) {
                    c.fill(Path::circle(x, 26, 3), metal);
                    c.fill(strokeLine({{x, 28}, {x, 46}}, 1.4f), metal);
                    Path drop;
                    drop.moveTo({x, 44}).quadTo({x + 9, 58}, {x, 70}).quadTo({x - 9, 58}, {x, 44}).close();
                    solidPiece(c, drop, look.accent, 1.0f);
                    c.fill(Path::ellipse(x - 2, 56, 1.6f, 4), rgb(0xffffff, 0.7f));
                }
                break;
            }
            for (float x : {32.f, 68.f}) {
                c.fill(Path::circle(x, 26, 2.8f), metal);
                Path hoop = Path::ring(x, 50, 17, 13);
                solidPiece(c, hoop, metal, 0.8f);
                // The highlight runs 13 to 15 units from the centre, which keeps it on the metal
                // between the hoop's radii of 13 and 17.
                c.fill(strokeLine(smoothLine({{x - 12, 44}, {x - 8, 38}, {x - 2, 35.5f}}), 1.2f),
                       rgb(0xffffff, 0.7f));
            }
            break;
        }
        default: {  // a chain: links along the arc
            const std::vector<Pt> arc = necklaceArc(40);
            // One link per step between neighbouring points, so 41 points give 40 links. Stopping
            // one short keeps arc[i + 1] within the list.
            for (size_t i = 0; i + 1 < arc.size(); ++i) {
                const Pt a = arc[i], b = arc[i + 1];
                const float angle = std::atan2(b.y - a.y, b.x - a.x);
                const Pt m = lerp(a, b, 0.5f);
                // The link is built at the origin and transformed in this order: stretched, turned
                // to the direction of the chain, moved to the middle of the step. Stretching first
                // keeps the long side along the chain. Odd links are flattened to half, as if seen
                // from the edge.
                const Path link = Path::ring(0, 0, 2.2f, 1.1f)
                                      .transformed(Affine::scaled(1.3f, i % 2 ? 0.5f : 1.0f)
                                                       .then(Affine::rotate(angle))
                                                       .then(Affine::translate(m.x, m.y)));
                solidPiece(c, link, metal, 0.4f);
            }
            break;
        }
    }
}

void drawBelt(Canvas& c, ThumbKind kind, const Look& look) {
    std::vector<Pt> arc;
    for (int i = 0; i <= 30; ++i) {
        const float t = float(i) / 30;
        // The belt sags like a shallow smile: y is 46 at both ends and 56 in the middle.
        arc.push_back({8 + 84 * t, 46 + std::sin(pi * t) * 10});
    }
    if (kind == ThumbKind::ChainBelt) {
        // The links sit on the points themselves and are not turned, since the arc is nearly
        // level.
        for (size_t i = 0; i < arc.size(); ++i) {
            const Path link = Path::ring(0, 0, 2.6f, 1.3f)
                                  .transformed(Affine::scaled(1.4f, i % 2 ? 0.55f : 1.0f)
                                                   .then(Affine::translate(arc[i].x, arc[i].y)));
            solidPiece(c, link, look.color, 0.4f);
        }
        c.fill(Path::circle(50, 60, 4.2f), look.accent);
        return;
    }
    const float width = 9;
    // The wider stroke in ink lies underneath and shows 0.8 units on each side, which serves as
    // the outline.
    c.fill(strokeLine(arc, width + 1.6f), withAlpha(look.ink, 0.9f));
    c.fill(strokeLine(arc, width), look.fill);
    c.fill(strokeLine(arc, width), linear({0, 40}, rgb(0xffffff, 0.2f), {0, 62}, rgb(0x000000, 0.15f)));
    const Rgba metal = luminance(look.accent) > 0.3f ? look.accent : rgb(0xd9b45a);
    // A point a little left of the middle: t = 8/30 gives about (30.4, 53.4). Taking it from the
    // arc keeps the buckle on the belt if the curve changes.
    const Pt b = arc[8];
    Path buckle = Path::roundRect(b.x - 6, b.y - 8, 12, 16, 2.5f);
    // The inner rectangle runs in the opposite direction, so it counts as a hole and the belt
    // shows through the frame.
    buckle.add(Path::roundRect(b.x - 3.5f, b.y - 5.5f, 7, 11, 1.5f).reversed());
    solidPiece(c, buckle, metal, 0.7f);
    c.fill(strokeLine({{b.x, b.y - 5}, {b.x + 6, b.y}}, 1.4f), metal);
    // Five holes, at points 18 to 26, on the side away from the buckle.
    for (int i = 18; i < 27; i += 2)
        c.fill(Path::circle(arc[size_t(i)].x, arc[size_t(i)].y, 1.1f), withAlpha(look.ink, 0.8f));
}

void drawGlasses(Canvas& c, ThumbKind kind, const Look& look) {
    const bool sun = kind == ThumbKind::Sunglasses;
    for (float x : {31.f, 69.f}) {
        // Both shapes are centred on x, at 31 and 69, which are mirror images about the middle.
        const Path lens = sun ? Path::roundRect(x - 16, 38, 32, 24, 10) : Path::circle(x, 50, 14);
        if (sun) {
            c.fill(lens, linear({0, 38}, rgb(0x2b2630, 0.92f), {0, 62},
                                withAlpha(mix(rgb(0x2b2630), look.accent, 0.5f), 0.85f)));
        } else {
            c.fill(lens, rgb(0xdff2fb, 0.45f));
        }
        // The rim follows the glass so that it covers the edge of the lens at full strength.
        c.fill(strokePath(lens, sun ? 3.6f : 3.0f), look.color);
        c.fill(strokeLine({{x - 7, 43}, {x - 2, 41}}, 1.6f), rgb(0xffffff, 0.7f));
    }
    // The bridge spans 45 to 55, the inner edges of the round lenses (31 + 14 and 69 - 14).
    // Sunglass lenses reach two units further in, so there it overlaps their rims.
    c.fill(strokeLine(smoothLine({{45, 47}, {50, 43.5f}, {55, 47}}), 3.0f), look.color);
    c.fill(strokeLine({{15, 44}, {6, 40}}, 3.0f), look.color);
    c.fill(strokeLine({{85, 44}, {94, 40}}, 3.0f), look.color);
}

void drawHat(Canvas& c, const Look& look) {
    c.shadow(Path::ellipse(50, 64, 40, 11), rgb(0x000000, 0.12f), 3, {0, 2});
    // The brim is drawn before the crown, which stands on it, and the band goes over the crown
    // last.
    piece(c, Path::ellipse(50, 62, 44, 12), look);
    Path crown;
    crown.moveTo({29, 62})
        .cubicTo({28, 38}, {36, 26}, {50, 26})
        .cubicTo({64, 26}, {72, 38}, {71, 62})
        .quadTo({50, 67}, {29, 62})
        .close();
    piece(c, crown, look);
    Path band;
    band.moveTo({29.5f, 52})
        .quadTo({50, 57}, {70.5f, 52})
        .lineTo({71, 60})
        .quadTo({50, 65}, {29, 60})
        .close();
    solidPiece(c, band, look.accent, 0.8f);
    c.fill(Path::ellipse(66, 58, 4, 5), look.accent);
}

void drawBeanie(Canvas& c, const Look& look) {
    Path dome;
    dome.moveTo({24, 66}).cubicTo({22, 34}, {36, 24}, {50, 24}).cubicTo({64, 24}, {78, 34}, {76, 66}).close();
    piece(c, dome, look);
    // The cuff covers the lower edge of the dome, and the ribs that follow stay inside its height
    // of 60 to 76.
    piece(c, Path::roundRect(21, 60, 58, 16, 6), look);
    for (float x = 26; x < 76; x += 4)
        seam(c, {{x, 62}, {x, 74}}, look, 0.7f, 0.4f);
    piece(c, Path::circle(50, 22, 8), look, 1.0f);
}

void drawHeadband(Canvas& c, const Look& look) {
    std::vector<Pt> arc;
    for (int i = 0; i <= 40; ++i) {
        // Angles from pi to 2 pi have a negative sine, and y points down, so the arc rises from
        // (18, 70) to (50, 26) and falls to (82, 70).
        const float a = pi + pi * float(i) / 40;
        arc.push_back({50 + std::cos(a) * 32, 70 + std::sin(a) * 44});
    }
    c.fill(strokeLine(arc, 10.6f), withAlpha(look.ink, 0.9f));
    c.fill(strokeLine(arc, 9), look.fill);
    c.fill(strokeLine(arc, 9), linear({20, 20}, rgb(0xffffff, 0.25f), {80, 80}, rgb(0x000000, 0.15f)));
    // A bow at the side.
    const Pt k{30, 36};
    // The wings spread from the centre of the bow, (30, 36), which lies on the band's arc. Both
    // return to that point, and the knot drawn after them covers the join.
    for (float s : {-1.f, 1.f}) {
        Path wing;
        wing.moveTo(k)
            .quadTo({k.x + s * 10, k.y - 12}, {k.x + s * 13, k.y - 2})
            .quadTo({k.x + s * 12, k.y + 9}, k)
            .close();
        piece(c, wing, look, 1.0f);
    }
    solidPiece(c, Path::circle(k.x, k.y, 3.4f), look.color, 0.8f);
}

// ---- Hair, face swatches -----------------------------------------------------------------------

void face(Canvas& c) {
    const Rgba skin = rgb(0xf6d5c3);
    // The neck comes before the head, whose outline then forms the chin.
    c.fill(Path::rect(44, 58, 12, 16), darker(skin, 0.06f));
    solidPiece(c, Path::ellipse(50, 44, 15, 19), skin, 0.8f);
}

void drawHair(Canvas& c, ThumbKind kind, const Look& look) {
    // Draws each line twice: dark strokes first, then thinner light copies 2.2 units to the right,
    // which read as sheen beside the shadow.
    auto strands = [&](const std::vector<std::vector<Pt>>& lines) {
        for (const auto& l : lines)
            c.fill(strokeLine(smoothLine(l), 0.9f), withAlpha(darker(look.color, 0.35f), 0.55f));
        for (const auto& l : lines) {
            std::vector<Pt> shifted;
            for (Pt p : l)
                shifted.push_back({p.x + 2.2f, p.y});
            c.fill(strokeLine(smoothLine(shifted), 0.7f), withAlpha(lighter(look.color, 0.45f), 0.45f));
        }
    };
    Path back;
    switch (kind) {
        case ThumbKind::Bob:
            back = Path::smoothClosed({{50, 18}, {70, 28}, {72, 56}, {62, 64}, {38, 64}, {28, 56}, {30, 28}});
            break;
        case ThumbKind::Curly: {
            Random rnd(3);
            // Lumps of varying size stand round an ellipse of 24 x 30. The ellipse added
            // afterwards fills the middle, and united turns everything into one silhouette.
            for (int i = 0; i < 26; ++i) {
                const float a = float(i) / 26 * 2 * pi;
                const float rx = 24, ry = 30;
                back.add(Path::circle(50 + std::cos(a) * rx, 50 + std::sin(a) * ry, rnd.range(8, 11)));
            }
            back.add(Path::ellipse(50, 50, 24, 30));
            back = back.united();
            break;
        }
        case ThumbKind::LongHair:
            back = Path::smoothClosed({{50, 18},
                                       {70, 26},
                                       {73, 50},
                                       {78, 70},
                                       {74, 90},
                                       {60, 88},
                                       {50, 80},
                                       {40, 88},
                                       {26, 90},
                                       {22, 70},
                                       {27, 50},
                                       {30, 26}});
            break;
        case ThumbKind::Braids:
        case ThumbKind::Bun:
        case ThumbKind::Ponytail:
            back = Path::ellipse(50, 42, 19, 23);
            break;
        default:
            back = Path::ellipse(50, 42, 19, 23);
            break;
    }
    // Tail and braids are drawn before the hair at the back of the head, which covers the place
    // where they begin.
    if (kind == ThumbKind::Ponytail) {
        Path tail;
        tail.moveTo({62, 28})
            .cubicTo({84, 30}, {84, 60}, {76, 86})
            .cubicTo({72, 70}, {72, 50}, {60, 40})
            .close();
        piece(c, tail, look);
        strands({{{70, 36}, {77, 56}, {76, 78}}});
    }
    if (kind == ThumbKind::Braids) {
        for (float x : {34.f, 66.f}) {
            for (int i = 0; i < 7; ++i) {
                const float y = 52 + float(i) * 6;
                // The knots shrink from 5 to 3.2 units and lean alternately left and right, which
                // suggests the weave. They run from y = 52 to 88, and the tie sits below them at
                // 93.
                const Path knot = Path::ellipse(x + (i % 2 ? 1.2f : -1.2f), y, 5 - float(i) * 0.3f, 4);
                piece(c, knot, look, 0.9f);
            }
            c.fill(Path::roundRect(x - 3, 93, 6, 3, 1.5f), look.accent);
        }
    }
    // Curly hair goes without an outline, as the loops drawn next along its edge take that role.
    piece(c, back, look, kind == ThumbKind::Curly ? 0.f : 1.3f);
    if (kind == ThumbKind::Curly) {
        Random rnd(4);
        for (int i = 0; i < 22; ++i) {
            const float a = float(i) / 22 * 2 * pi;
            const Pt p{50 + std::cos(a) * 27, 50 + std::sin(a) * 33};
            std::vector<Pt> curl;
            for (int k = 0; k <= 12; ++k) {
                // Twelve steps cover 1.5 pi, three quarters of a turn. The random offset is drawn
                // anew for each point, so the loop wobbles instead of being a clean arc.
                const float t = float(k) / 12 * 1.5f * pi + rnd.range(0, 1);
                curl.push_back({p.x + std::cos(t) * 4.5f, p.y + std::sin(t) * 4.5f});
            }
            c.fill(strokeLine(curl, 1.0f), withAlpha(darker(look.color, 0.35f), 0.6f));
        }
    }
    // The face has to come after the hair at the back and before the fringe; this is what puts the
    // head between the two.
    face(c);
    // The fringe over the forehead.
    Path fringe;
    fringe.moveTo({31, 44})
        .cubicTo({28, 22}, {44, 16}, {54, 18})
        .cubicTo({66, 20}, {72, 32}, {69, 46})
        .cubicTo({64, 34}, {56, 28}, {46, 32})
        .cubicTo({40, 34}, {35, 38}, {31, 44})
        .close();
    piece(c, fringe, look);
    strands({{{40, 22}, {36, 30}, {33, 40}}, {{52, 20}, {60, 26}, {66, 38}}});
    if (kind == ThumbKind::Bun) {
        // The bun is drawn over the fringe and the crown, so its whole circle stays visible.
        piece(c, Path::circle(50, 15, 10), look);
        strands({{{44, 12}, {50, 9}, {56, 12}}});
    }
    if (kind == ThumbKind::LongHair)
        strands({{{26, 56}, {24, 70}, {27, 84}}, {{72, 56}, {75, 70}, {72, 84}}});
}

void drawMakeup(Canvas& c, const CatalogueItem& item) {
    const MakeupColors m = makeupColorsFor(item.texture, item.color);
    solidPiece(c, Path::roundRect(12, 22, 76, 56, 12), rgb(0xfff4f6), 1.4f);
    // The pans in the order shadow, outer shadow, blush, lips, matching the positions below. An
    // outer shadow with zero alpha counts as not set and is replaced by a lighter tone of the main
    // one. The alpha is forced to 1 so that sheer make-up still shows as a full pan.
    const Rgba pans[] = {withAlpha(m.shadow, 1),
                         withAlpha(m.shadowOuter.a > 0 ? m.shadowOuter : lighter(m.shadow, 0.4f), 1),
                         withAlpha(m.blush, 1), withAlpha(m.lips, 1)};
    const Pt at[] = {{30, 40}, {50, 40}, {70, 40}, {50, 62}};
    for (int i = 0; i < 4; ++i) {
        // The last pan, for the lips, stands alone in the lower row and is slightly larger.
        const float r = i == 3 ? 9.f : 8.f;
        c.fill(Path::circle(at[i].x, at[i].y, r + 1.5f), rgb(0xe9d6dc));
        c.fill(Path::circle(at[i].x, at[i].y, r),
               radial({at[i].x - 3, at[i].y - 3}, r * 1.6f, lighter(pans[i], 0.25f), darker(pans[i], 0.1f)));
    }
    if (m.sparkle) {
        Random rnd(8);
        // The stars are scattered over x 22 to 78 and y 32 to 48, exactly the area spanned by the
        // three pans in the upper row.
        for (int i = 0; i < 12; ++i)
            c.fill(Path::star(rnd.range(22, 78), rnd.range(32, 48), 1.6f, 0.5f, 4), rgb(0xffffff, 0.95f));
    }
    // A lipstick beside the palette.
    solidPiece(c, Path::roundRect(74, 54, 10, 26, 2), rgb(0xd4af5a), 1.0f);
    // The slanted tip runs from y = 46 to 40. The base at 55 reaches one unit into the tube, so no
    // gap shows between them.
    Path bullet;
    bullet.moveTo({75, 55}).lineTo({75, 46}).lineTo({83, 40}).lineTo({83, 55}).close();
    solidPiece(c, bullet, withAlpha(m.lips, 1), 0.9f);
}

void drawEye(Canvas& c, const CatalogueItem& item) {
    const Rgba iris = irisColorFor(item.texture, item.color);
    Path eye;
    eye.moveTo({14, 52}).cubicTo({30, 28}, {70, 28}, {86, 52}).cubicTo({70, 72}, {30, 72}, {14, 52}).close();
    solidPiece(c, eye, rgb(0xfbf8f6), 1.4f);
    // This dark disc is one unit larger than the iris painted over it and remains visible as a
    // ring round it.
    c.fill(Path::circle(50, 51, 14.5f), darker(iris, 0.5f));
    c.fill(Path::circle(50, 51, 13.5f), radial({50, 51}, 14.5f, lighter(iris, 0.35f), darker(iris, 0.2f)));
    // 24 spokes, 15 degrees apart and alternately light and dark, run from radius 6 to 12. The
    // pupil drawn next has a radius of 5.5 and so stays clear of them.
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * 2 * pi / 24;
        c.fill(strokeLine({{50 + std::cos(a) * 6, 51 + std::sin(a) * 6},
                           {50 + std::cos(a) * 12, 51 + std::sin(a) * 12}},
                          0.8f),
               withAlpha(i % 2 ? lighter(iris, 0.5f) : darker(iris, 0.4f), 0.4f));
    }
    c.fill(Path::circle(50, 51, 5.5f), rgb(0x140e10));
    c.fill(Path::circle(54.5f, 46, 2.6f), rgb(0xffffff, 0.95f));
    c.fill(strokeLine(smoothLine({{12, 53}, {30, 33}, {50, 30}, {70, 33}, {88, 53}}), 3.2f), rgb(0x2a1e22));
    for (int i = 0; i < 7; ++i) {
        const float t = float(i) / 6;
        const Pt base{24 + t * 52, 39 - std::sin(pi * t) * 8};
        // The lean goes from -6 at the left lash to 6 at the right, so the lashes fan outwards and
        // the middle one stands straight. Their bases rise by 8 units towards the centre to follow
        // the lid.
        const float lean = (t - 0.5f) * 12;
        c.fill(
            strokeLine(smoothLine({base, {base.x + lean * 0.3f, base.y - 4}, {base.x + lean, base.y - 6.5f}}),
                       1.3f),
            rgb(0x2a1e22));
    }
}

void drawSkin(Canvas& c, const CatalogueItem& item) {
    const Rgba skin = withAlpha(item.color, 1);
    c.shadow(Path::circle(50, 52, 30), rgb(0x000000, 0.15f), 5, {0, 3});
    // The centre of the gradient lies up and to the left of the disc's own centre, which makes the
    // flat circle look like a ball.
    c.fill(Path::circle(50, 50, 30), radial({40, 40}, 40, lighter(skin, 0.15f), darker(skin, 0.1f)));
    c.fill(strokePath(Path::circle(50, 50, 30), 1.2f), withAlpha(inkFor(skin), 0.6f));
    c.fill(Path::ellipse(40, 38, 9, 5), rgb(0xffffff, 0.35f));
}

// Pastel card colours, one per group of slots, so the tabs read at a glance.
Rgba cardColor(const CatalogueItem& item) {
    static const int colours[] = {0xfde2ea, 0xe6defa, 0xffe6d6, 0xfde2ea, 0xdff3ec, 0xdcecfb,
                                  0xdff3ec, 0xdcecfb, 0xfff1d6, 0xfde2ea, 0xe6defa, 0xffe6d6};
    // One colour per layer index. The clamp keeps an index outside 0 to 11 within the table by
    // giving it the nearest end.
    return rgb(colours[std::clamp(item.layerIndex, 0, 11)]);
}

// `top` over `under` (both straight alpha, the same size).
void layOver(Image& under, const Image& top) {
    for (int y = 0; y < under.height; ++y) {
        for (int x = 0; x < under.width; ++x) {
            const std::uint8_t* t = top.at(x, y);
            std::uint8_t* u = under.at(x, y);
            const float a = float(t[3]) / 255.f, b = float(u[3]) / 255.f;
            const float out = a + b * (1 - a);
            // Where both pixels are fully transparent there is no colour to mix, and the division
            // below would be by zero.
            if (out <= 0) continue;
            // Each colour is weighted by its share of the result and then divided by the new
            // alpha, because the images are not premultiplied. A half-opaque 200 over an opaque
            // 100 gives 200 * 0.5 + 100 * 0.5 = 150.
            for (int ch = 0; ch < 3; ++ch)
                u[ch] = toByte((float(t[ch]) * a + float(u[ch]) * b * (1 - a)) / (255.f * out));
            u[3] = toByte(out);
        }
    }
}

}  // namespace

ThumbKind thumbKindFor(const CatalogueItem& item) {
    // The spaces keep the last word of one text from running into the first word of the next.
    const std::string words = item.name + " " + item.model + " " + item.thumbnail + " " + item.category;
    auto has = [&](std::initializer_list<std::string_view> w) { return hasWord(words, w); };
    // The layer index decides the family, and the words then choose within it. The tests run from
    // top to bottom and the first match wins, so their order matters; the last return of each case
    // is the family's default.
    switch (item.layerIndex) {
        case 0:
            if (has({"bob", "pixie", "short"})) return ThumbKind::Bob;
            if (has({"pony"})) return ThumbKind::Ponytail;
            if (has({"curl", "afro"})) return ThumbKind::Curly;
            if (has({"bun"})) return ThumbKind::Bun;
            if (has({"braid", "plait", "pigtail"})) return ThumbKind::Braids;
            return ThumbKind::LongHair;
        case 1:
            if (has({"jacket", "blazer", "coat"})) return ThumbKind::Jacket;
            if (has({"sweater", "knit", "jumper", "cardigan", "turtleneck"})) return ThumbKind::Sweater;
            // T-shirts are kept out here and go on to the later tests, so a cropped t-shirt
            // becomes a crop top and a plain one a tee.
            if (has({"shirt"}) && !has({"t-shirt", "tshirt"})) return ThumbKind::Shirt;
            if (has({"crop", "tank"})) return ThumbKind::CropTop;
            if (has({"cami", "satin top", "sequin", "tube"})) return ThumbKind::Camisole;
            if (has({"blouse"})) return ThumbKind::Blouse;
            return ThumbKind::Tee;
        case 2:
            if (has({"short", "bermuda"})) return ThumbKind::Shorts;
            if (has({"mini"})) return ThumbKind::MiniSkirt;
            if (has({"midi", "maxi"})) return ThumbKind::MidiSkirt;
            if (has({"skirt", "suknja"})) return ThumbKind::Skirt;
            if (has({"jean", "denim"})) return ThumbKind::Jeans;
            return ThumbKind::Trousers;
        case 3:
            if (has({"dungaree", "overall"})) return ThumbKind::Dungarees;
            if (has({"jumpsuit", "romper"})) return ThumbKind::Jumpsuit;
            if (has({"gown", "evening"})) return ThumbKind::Gown;
            return ThumbKind::Dress;
        case 4:
            if (has({"backpack", "rucksack"})) return ThumbKind::Backpack;
            if (has({"clutch", "purse"})) return ThumbKind::Clutch;
            if (has({"tote", "shopper"})) return ThumbKind::Tote;
            return ThumbKind::ShoulderBag;
        case 5:
            if (has({"boot"})) return ThumbKind::Boots;
            if (has({"sneaker", "trainer", "platform"})) return ThumbKind::Sneakers;
            if (has({"sandal"})) return ThumbKind::Sandals;
            if (has({"flat", "ballet", "loafer"})) return ThumbKind::Flats;
            return ThumbKind::Heels;
        case 6:
            return has({"chain"}) ? ThumbKind::ChainBelt : ThumbKind::Belt;
        case 7:
            if (has({"pearl"})) return ThumbKind::PearlNecklace;
            if (has({"pendant", "locket"})) return ThumbKind::Pendant;
            if (has({"choker"})) return ThumbKind::Choker;
            return ThumbKind::Necklace;
        case 8:
            // Sunglasses are tested before the shorter word "glass", which could otherwise claim
            // them.
            if (has({"sunglass"})) return ThumbKind::Sunglasses;
            if (has({"glass"})) return ThumbKind::Glasses;
            if (has({"hoop", "earring", "mindjuse"})) return ThumbKind::Earrings;
            if (has({"headband", "hairband", "band"})) return ThumbKind::Headband;
            // The two-word hats have to come before the plain "hat" below, or a knit hat would be
            // drawn with a brim.
            if (has({"knit hat", "beanie", "wool hat"})) return ThumbKind::Beanie;
            if (has({"hat", "cap", "beret", "sesir"})) return ThumbKind::Hat;
            return ThumbKind::Glasses;
        case 9:
            return ThumbKind::Makeup;
        case 10:
            return ThumbKind::Eyes;
        // Takes index 11 and any index without a case of its own.
        default:
            return ThumbKind::Skin;
    }
}

Image makeThumbnail(const CatalogueItem& item, const Image* fabric, int size) {
    Canvas c(size, size);
    // From here on shapes are given in field units: at a size of 200 one unit is two pixels.
    c.setTransform(Affine::scaled(float(size) / 100));
    const Rgba card = cardColor(item);
    const Path cardShape = Path::roundRect(3, 3, 94, 94, 16);
    c.fill(cardShape, linear({0, 3}, lighter(card, 0.6f), {0, 97}, card));
    c.fill(strokePath(cardShape, 1.6f), rgb(0xffffff, 0.95f));
    // A faint shadow on the ground at y = 90, laid before either kind of picture so that the item
    // stands on it.
    c.shadow(Path::ellipse(50, 90, 30, 3.5f), rgb(0x7a3b5e, 0.16f), 4);
    if (hasModelPicture(item)) {
        Image tile = c.toImage(4);
        // The picture is requested at the card's own size, as layOver needs. If none comes back,
        // the bare card is returned and the vector drawing is not used in its place.
        if (auto picture = modelPicture(item, fabric, size)) layOver(tile, *picture);
        return tile;
    }
    drawItemPicture(c, item, fabric);
    return c.toImage(4);
}

// Draws the item without card or background, so the caller has to set the scale to the 100 unit
// field first. A null or empty fabric gives plain colour.
void drawItemPicture(Canvas& c, const CatalogueItem& item, const Image* fabric) {
    const Look look = lookOf(item, fabric);
    const ThumbKind kind = thumbKindFor(item);
    // There is no default case, so a new ThumbKind draws nothing until it is listed here.
    switch (kind) {
        case ThumbKind::Tee:
        case ThumbKind::Blouse:
        case ThumbKind::Shirt:
        case ThumbKind::Sweater:
        case ThumbKind::CropTop:
        case ThumbKind::Camisole:
        case ThumbKind::Jacket:
            drawTop(c, kind, item, look);
            break;
        case ThumbKind::Trousers:
        case ThumbKind::Jeans:
        case ThumbKind::Shorts:
            drawTrousers(c, kind, item, look);
            break;
        case ThumbKind::Skirt:
        case ThumbKind::MiniSkirt:
        case ThumbKind::MidiSkirt:
            drawSkirt(c, kind, item, look);
            break;
        case ThumbKind::Dress:
        case ThumbKind::Gown:
        case ThumbKind::Dungarees:
        case ThumbKind::Jumpsuit:
            drawDress(c, kind, item, look);
            break;
        case ThumbKind::Heels:
        case ThumbKind::Sneakers:
        case ThumbKind::Flats:
        case ThumbKind::Boots:
        case ThumbKind::Sandals:
            // The height of the shaft is read from the name alone, while the kind itself was
            // chosen from the model, thumbnail and category texts as well.
            drawShoes(c, kind, look, hasWord(item.name, {"knee", "tall", "high boot"}));
            break;
        case ThumbKind::Tote:
        case ThumbKind::ShoulderBag:
        case ThumbKind::Clutch:
        case ThumbKind::Backpack:
            drawBag(c, kind, look);
            break;
        case ThumbKind::Belt:
        case ThumbKind::ChainBelt:
            drawBelt(c, kind, look);
            break;
        case ThumbKind::Necklace:
        case ThumbKind::PearlNecklace:
        case ThumbKind::Pendant:
        case ThumbKind::Choker:
        case ThumbKind::Earrings:
            drawJewellery(c, kind, item, look);
            break;
        case ThumbKind::Glasses:
        case ThumbKind::Sunglasses:
            drawGlasses(c, kind, look);
            break;
        case ThumbKind::Hat:
            drawHat(c, look);
            break;
        case ThumbKind::Beanie:
            drawBeanie(c, look);
            break;
        case ThumbKind::Headband:
            drawHeadband(c, look);
            break;
        case ThumbKind::LongHair:
        case ThumbKind::Bob:
        case ThumbKind::Ponytail:
        case ThumbKind::Curly:
        case ThumbKind::Bun:
        case ThumbKind::Braids:
            drawHair(c, kind, look);
            break;
        case ThumbKind::Makeup:
            // Make-up, eyes and skin work from the item's own colours and ignore the look, so a
            // fabric has no effect on them.
            drawMakeup(c, item);
            break;
        case ThumbKind::Eyes:
            drawEye(c, item);
            break;
        case ThumbKind::Skin:
            drawSkin(c, item);
            break;
    }
}

}  // namespace atelier::artgen
