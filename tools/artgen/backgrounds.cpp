/*
 * Paints backdrop pictures from code instead of loading them. A name selects one entry of a fixed
 * table, and that entry's function paints its scene back to front in field units, which the canvas
 * transform turns into pixels. Later fills cover earlier ones, so the order of calls inside a
 * scene is part of the picture. Random details come from generators with constant seeds, so adding
 * or removing one draw changes what is drawn after it.
 */
#include "tools/artgen/backgrounds.h"

#include <cctype>
#include <cmath>
#include <functional>

#include "tools/artgen/canvas.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/thumbnails.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// Backgrounds are painted on a 16 x 9 field (units) and stretched to the picture's size.
using Scene = std::function<void(Canvas&)>;

// Fills the whole field, also below the horizon, so it must come first in a scene; the ground
// painted later hides the lower part.
void sky(Canvas& c, Rgba top, Rgba bottom, float horizon) {
    c.fill(Path::rect(0, 0, 16, 9), linear({0, 0}, top, {0, horizon}, bottom));
}

void softLight(Canvas& c, Pt at, float radius, Rgba color) {
    // Fades to the same colour at zero alpha exactly at the circle's edge, which leaves no visible
    // rim.
    c.fill(Path::circle(at.x, at.y, radius), radial(at, radius, color, withAlpha(color, 0)));
}

void bokeh(Canvas& c, std::uint32_t seed, int count, Rgba color) {
    // The generator is local, so a larger count keeps the earlier spots and adds new ones after
    // them.
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const Pt p{rnd.range(0, 16), rnd.range(0, 6)};
        const float r = rnd.range(0.2f, 0.7f);
        c.fill(Path::circle(p.x, p.y, r), withAlpha(color, rnd.range(0.08f, 0.22f)));
    }
}

// A string of small glowing bulbs sagging across the top.
void fairyLights(Canvas& c, float top) {
    std::vector<Pt> wire;
    for (int i = 0; i <= 32; ++i) {
        const float x = float(i) / 2;
        // The sine passes three half-waves over the width and its absolute value makes each one
        // sag downwards, as y grows down. The wire touches `top` at both edges and hangs 0.5 lower
        // at x = 8.
        wire.push_back({x, top + 0.5f * std::fabs(std::sin(x / 16 * 3 * pi))});
    }
    c.fill(strokeLine(wire, 0.03f), rgb(0x9c7a8a, 0.8f));
    // Odd points only: 16 bulbs at x = 0.5, 1.5 and so on to 15.5, none cut by the picture's edge.
    for (size_t i = 1; i < wire.size(); i += 2) {
        const Pt p{wire[i].x, wire[i].y + 0.12f};
        c.fill(Path::circle(p.x, p.y, 0.35f), radial(p, 0.35f, rgb(0xfff2c8, 0.7f), rgb(0xfff2c8, 0)));
        c.fill(Path::circle(p.x, p.y, 0.09f), rgb(0xfff6dc));
    }
}

// Draped curtains at both sides, gathered with a tie.
void curtains(Canvas& c, Rgba color) {
    for (float side : {-1.f, 1.f}) {
        // Measures from the nearer side edge, so one outline serves both curtains: 2.6 stays 2.6
        // on the left and becomes 13.4 on the right.
        const auto x = [side](float v) { return side < 0 ? v : 16 - v; };
        Path drape;
        drape.moveTo({x(0), 0})
            .lineTo({x(2.6f), 0})
            .cubicTo({x(2.2f), 2.5f}, {x(0.9f), 3.6f}, {x(1.0f), 4.6f})
            .cubicTo({x(1.1f), 6}, {x(1.9f), 7.6f}, {x(2.2f), 9})
            .lineTo({x(0), 9})
            .close();
        // Mirroring turns the outline's direction round; reversing it gives both curtains the same
        // winding.
        if (side > 0) drape = drape.reversed();
        c.fill(drape, linear({x(0), 0}, darker(color, 0.1f), {x(2.6f), 0}, lighter(color, 0.25f)));
        // The folds narrow towards the tie like the drape does: for f = 1.1 the line runs from 1.5
        // at the top through 0.85 to 1.19 at the bottom.
        for (float f : {0.5f, 1.1f, 1.7f}) {
            c.fill(strokeLine(
                       smoothLine({{x(f + 0.4f), 0}, {x(f * 0.5f + 0.3f), 4.5f}, {x(f * 0.9f + 0.2f), 9}}),
                       0.08f),
                   withAlpha(darker(color, 0.25f), 0.35f));
        }
        // Only the centre is mirrored. The half width is subtracted afterwards, because a mirrored
        // left corner would become the right one.
        c.fill(Path::roundRect(x(1.0f) - 0.35f, 4.4f, 0.7f, 0.35f, 0.15f), rgb(0xf6c453));
    }
}

// A clothes rail with a few garments on hangers, in front of striped wallpaper: the intro's backdrop.
void boutique(Canvas& c) {
    for (int i = 0; i < 32; ++i)
        c.fill(Path::rect(float(i) * 0.5f, 0, 0.5f, 9), i % 2 ? rgb(0xfbe1ea) : rgb(0xfdf0f4));
    c.fill(Path::rect(0, 6.6f, 16, 2.4f), linear({0, 6.6f}, rgb(0xf3d9cc), {0, 9}, rgb(0xe6c2b2)));
    // Painted after the floor, to cover the seam between wallpaper and floor at 6.6.
    c.fill(Path::rect(0, 6.45f, 16, 0.22f), rgb(0xffffff));
    softLight(c, {8, 3}, 7, rgb(0xffffff, 0.5f));
    fairyLights(c, 0.4f);
    const Rgba metal = rgb(0xd9b45a);
    c.fill(strokeLine({{3.2f, 2.3f}, {12.8f, 2.3f}}, 0.12f), metal);
    for (float x : {3.4f, 12.6f})
        c.fill(strokeLine({{x, 2.3f}, {x, 6.9f}}, 0.1f), metal);
    struct Hung {
        int slot;
        const char* name;
        int colour;
    };
    const Hung garments[] = {{1, "Blouse", 0xffc9a8},
                             {3, "Party dress", 0x9fe0c8},
                             {2, "Pleated skirt", 0xc9b6f2},
                             {3, "Gown", 0xec7fa3},
                             {1, "Sweater", 0xa9d6f5}};
    const Affine base = c.transform();
    for (int i = 0; i < 5; ++i) {
        // Hangers stand at 4.2 to 11.8, between the two posts at 3.4 and 12.6.
        const float x = 4.2f + float(i) * 1.9f;
        c.fill(strokeLine(smoothLine({{x - 0.12f, 2.25f}, {x, 2.15f}, {x + 0.1f, 2.3f}, {x, 2.5f}}), 0.05f),
               metal);
        c.fill(strokeLine({{x, 2.5f}, {x - 0.7f, 2.95f}, {x + 0.7f, 2.95f}, {x, 2.5f}}, 0.05f), metal);
        CatalogueItem item;
        item.layerIndex = garments[i].slot;
        item.name = garments[i].name;
        item.color = rgb(garments[i].colour);
        item.colorDecal = rgb(0xf6c453);
        // Scale first, then move to the hanger, then apply the field's own transform; without
        // `base` the garment would be placed in pixels. The shift of 1.2 is 50 item units at this
        // scale, so x = 50 of the item picture falls under the hook.
        c.setTransform(Affine::scaled(0.024f).then(Affine::translate(x - 1.2f, 2.55f)).then(base));
        drawItemPicture(c, item, nullptr);
        // The next hanger is drawn in field units again.
        c.setTransform(base);
    }
    c.shadow(Path::ellipse(8, 7.7f, 4.5f, 0.35f), rgb(0xb07890, 0.2f), 0.5f);
}

void studio(Canvas& c) {
    sky(c, rgb(0xf9d9e4), rgb(0xfbe9ef), 6);
    // A paper sweep: the wall curves into the floor.
    Path floor;
    // The edge of the floor rises from 6.2 at the sides to 5.75 in the middle.
    floor.moveTo({0, 6.2f}).cubicTo({5, 5.6f}, {11, 5.6f}, {16, 6.2f}).lineTo({16, 9}).lineTo({0, 9}).close();
    c.fill(floor, linear({0, 5.8f}, rgb(0xf3c9d6), {0, 9}, rgb(0xe9b3c6)));
    softLight(c, {8, 3.6f}, 6, rgb(0xffffff, 0.55f));
    bokeh(c, 3, 18, rgb(0xffffff));
    // After the bokeh, so the spots pass behind the cloth, and before the lights, which hang in
    // front of it.
    curtains(c, rgb(0xf4a9c0));
    fairyLights(c, 0.6f);
    c.shadow(Path::ellipse(8, 7.6f, 3.2f, 0.45f), rgb(0xb07890, 0.25f), 0.6f);
}

void garden(Canvas& c) {
    sky(c, rgb(0xbfe3f5), rgb(0xf4f1e6), 5.5f);
    softLight(c, {12.5f, 1.8f}, 3, rgb(0xfff6d8, 0.8f));
    // Clouds, hills and bushes draw from this one generator in turn: a fifth cloud would also
    // reshape all the hills and bushes.
    Random rnd(5);
    // Clouds.
    for (int i = 0; i < 4; ++i) {
        const Pt p{rnd.range(1, 15), rnd.range(0.8f, 2.4f)};
        Path cloud;
        for (int k = 0; k < 4; ++k)
            cloud.add(Path::circle(p.x + float(k) * 0.5f - 0.75f, p.y - (k % 2 ? 0.25f : 0), 0.45f));
        // Filling one united outline lays the translucent white only once where the circles
        // overlap.
        c.fill(cloud.united(), rgb(0xffffff, 0.85f));
    }
    // Hills, far to near.
    const Rgba hills[] = {rgb(0xc9e6c0), rgb(0xaed9a6), rgb(0x93c98d)};
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<Pt> line;
        // Each nearer hill starts 0.6 lower, but the jitter lets them cross: a middle crest can
        // reach 5.4 where the far hill dips to 5.5. The points span x = 0 to 16, so the outline
        // closes straight down to the corners.
        for (int i = 0; i <= 8; ++i)
            line.push_back({float(i) * 2, 5.2f + float(layer) * 0.6f + rnd.range(-0.4f, 0.3f)});
        Path hill;
        const std::vector<Pt> smooth = smoothLine(line);
        hill.moveTo(smooth.front());
        for (Pt p : smooth)
            hill.lineTo(p);
        hill.lineTo({16, 9}).lineTo({0, 9}).close();
        c.fill(hill, hills[layer]);
    }
    // Rose bushes with blossoms.
    for (float x : {1.2f, 3.0f, 13.2f, 15.0f}) {
        const Pt base{x, 7.4f};
        Path bush;
        for (int k = 0; k < 5; ++k)
            bush.add(Path::circle(base.x + rnd.range(-0.8f, 0.8f), base.y + rnd.range(-0.9f, 0.2f),
                                  rnd.range(0.55f, 0.8f)));
        c.fill(bush.united(), rgb(0x6fae6f));
        for (int k = 0; k < 7; ++k) {
            const Pt p{base.x + rnd.range(-0.9f, 0.9f), base.y + rnd.range(-1.2f, 0.2f)};
            c.fill(Path::circle(p.x, p.y, 0.16f), k % 2 ? rgb(0xf7a8c0) : rgb(0xffffff));
            c.fill(Path::circle(p.x, p.y, 0.06f), rgb(0xf6d36b));
        }
    }
    // Painted last because a bush can reach down to 8.4; the path covers its foot.
    c.fill(Path::rect(0, 8.3f, 16, 0.7f), linear({0, 8.3f}, rgb(0xe8dcc3), {0, 9}, rgb(0xd9c9aa)));
}

void city(Canvas& c) {
    sky(c, rgb(0xf7c8d8), rgb(0xfde6d4), 6);
    softLight(c, {8, 5}, 5, rgb(0xffe9c7, 0.6f));
    Random rnd(9);
    const Rgba far = rgb(0xe6c3d6), near = rgb(0xd3a9c4);
    for (int layer = 0; layer < 2; ++layer) {
        // Starts left of the field and runs until past 16, so buildings are cut off at the edges
        // instead of leaving a gap.
        float x = -0.5f;
        while (x < 16) {
            const float w = rnd.range(1.0f, 2.0f);
            const float h = rnd.range(2.5f, 5.0f) - float(layer) * 0.6f;
            const float top = 7.2f - h;
            const Rgba wall = layer ? near : far;
            // The wall reaches down to 9.2 whatever its height, and the pavement later covers it
            // from 7.2. The 0.1 taken off the width separates neighbours.
            c.fill(Path::rect(x, top, w - 0.1f, h + 2), wall);
            for (float wy = top + 0.4f; wy < 6.8f; wy += 0.6f) {
                // The limit keeps the last window inside the wall: a building 1.5 wide gets
                // columns at 0.25 and 0.70, and 1.15 is already too far.
                for (float wx = x + 0.25f; wx < x + w - 0.4f; wx += 0.45f) {
                    const bool lit = rnd.uniform() < 0.35f;
                    c.fill(Path::roundRect(wx, wy, 0.22f, 0.32f, 0.05f),
                           lit ? rgb(0xfff1c9) : lighter(wall, 0.3f));
                }
            }
            x += w;
        }
    }
    // The pavement, a boutique awning on each side.
    c.fill(Path::rect(0, 7.2f, 16, 1.8f), linear({0, 7.2f}, rgb(0xeadde3), {0, 9}, rgb(0xd9c6cf)));
    for (float x : {0.3f, 12.7f}) {
        for (int s = 0; s < 6; ++s) {
            c.fill(Path::rect(x + float(s) * 0.5f, 4.6f, 0.5f, 0.5f), s % 2 ? rgb(0xffffff) : rgb(0xf29bb5));
        }
        Path scallop;
        // Each circle is as wide as a stripe and centred on the band's lower edge, so its lower
        // half hangs below the awning.
        for (int s = 0; s < 6; ++s)
            scallop.add(Path::circle(x + float(s) * 0.5f + 0.25f, 5.1f, 0.25f));
        c.fill(scallop.united(), rgb(0xf29bb5));
    }
    bokeh(c, 11, 14, rgb(0xfff3d6));
}

void beach(Canvas& c) {
    sky(c, rgb(0x9fd8f0), rgb(0xfbe3e3), 5);
    softLight(c, {8, 4.6f}, 3.5f, rgb(0xfff2c4, 0.9f));
    c.fill(Path::circle(8, 4.6f, 0.9f), rgb(0xfff4d2));
    // Painted over the sun, whose disc reaches down to 5.5, so that it sinks behind the horizon at
    // 5.
    c.fill(Path::rect(0, 5, 16, 1.6f), linear({0, 5}, rgb(0x7cc8e0), {0, 6.6f}, rgb(0xa6dcea)));
    for (int i = 0; i < 10; ++i) {
        const float y = 5.15f + float(i) * 0.14f;
        // Each glint is 0.2 wider than the one above and starts 0.1 further left, which keeps them
        // all centred under the sun at x = 8.
        c.fill(Path::rect(6.5f - float(i) * 0.1f, y, 3 + float(i) * 0.2f, 0.03f), rgb(0xffffff, 0.5f));
    }
    Path sand;
    // The edge dips no lower than about 6.5, so the sand overlaps the sea's lower end at 6.6 and
    // no sky shows between them.
    sand.moveTo({0, 6.4f}).cubicTo({5, 6.1f}, {10, 6.8f}, {16, 6.3f}).lineTo({16, 9}).lineTo({0, 9}).close();
    c.fill(sand, linear({0, 6.3f}, rgb(0xf8e4c4), {0, 9}, rgb(0xefd0a8)));
    // A palm at the side.
    const std::vector<Pt> trunk = smoothLine({{14.6f, 8.6f}, {14.3f, 6.5f}, {13.6f, 4.2f}, {12.9f, 2.6f}});
    c.fill(strokeLine(trunk, 0.32f), rgb(0xc59a6d));
    const Pt crown{12.9f, 2.6f};
    for (int i = 0; i < 7; ++i) {
        // The angles fan over the upper half, and the added 0.9 makes the leaves droop: the
        // outermost left tip ends near y = 3.4, below the crown, the middle one near 2.4, just
        // above it.
        const float a = -pi + float(i) * pi / 6 + 0.1f;
        const Pt tip{crown.x + std::cos(a) * 2.2f, crown.y + std::sin(a) * 1.1f + 0.9f};
        Path frond;
        frond.moveTo(crown)
            .quadTo({(crown.x + tip.x) / 2, crown.y - 0.6f}, tip)
            .quadTo({(crown.x + tip.x) / 2, crown.y - 0.1f}, crown)
            .close();
        c.fill(frond, rgb(0x5fb07a));
    }
    bokeh(c, 13, 8, rgb(0xffffff));
}

struct Entry {
    const char* name;
    Scene paint;
    std::vector<std::string_view> words;
};

// The order matters twice: the first entry with a matching word wins, and numbered names count
// through the list. Inserting an entry or changing the number of entries gives existing names
// other pictures.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"Studio", studio, {"studio", "pink", "room"}},
        {"Garden", garden, {"garden", "park", "flower", "nature"}},
        {"City", city, {"city", "street", "town", "shop"}},
        {"Beach", beach, {"beach", "sea", "summer", "holiday"}},
        {"Boutique", boutique, {"boutique", "intro", "wardrobe", "rail"}},
    };
    return list;
}

// A name with a scene's word gets that scene; "Background1", "Pozadina 2" take the scenes in
// turn by their last digit; any other name one by its hash.
const Entry& entryFor(std::string_view name) {
    for (const Entry& e : entries()) {
        if (hasWord(name, e.words)) return e;
    }
    const size_t n = entries().size();
    // The empty check must come before back(), and the cast is needed because isdigit is undefined
    // for negative char values.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
        // With five entries, 1 gives Studio, 5 gives Boutique and 6 Studio again. Adding n keeps
        // the unsigned sum from wrapping for a 0, which gives Boutique. Only the last digit
        // counts, so 12 is taken as 2.
        return entries()[(size_t(name.back() - '0') + n - 1) % n];
    }
    // Empty names end up here too.
    return entries()[hashName(name) % n];
}

}  // namespace

// Built once from the table and in its order; the returned reference stays valid until the
// program's static objects are destroyed.
const std::vector<std::string>& backgroundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : entries())
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

Image makeBackground(std::string_view name, int width, int height) {
    const Entry* chosen = &entryFor(name);
    Canvas c(width, height, {1, 1, 1, 1});
    // Must be set before painting, as the scenes know only field units. The axes scale separately:
    // 1600 x 900 gives 100 both ways, while 1000 x 1000 gives 62.5 and about 111, turning circles
    // into ovals.
    c.setTransform(Affine::scaled(float(width) / 16, float(height) / 9));
    chosen->paint(c);
    return c.toImage(3);
}

}  // namespace atelier::artgen
