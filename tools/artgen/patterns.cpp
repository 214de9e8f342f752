/*
 * Paints grey fabric tiles and derives gloss and normal maps from them. A table ties each pattern
 * to its painter, the words that select it, its roughness and its relief depth. The public
 * functions that take a texture name look it up through entryFor, so the picture, gloss and relief
 * for one name agree. Painters work in tile units on a canvas transformed by makePattern: some
 * evaluate a field at each point, some stamp motifs with wrapped(), and some do both. Field
 * frequencies are whole numbers per tile, which lets opposite edges meet.
 */
#include "tools/artgen/patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "tools/artgen/canvas.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// Painters draw in texture units: (0, 0) to (1, 1) is the whole tile.
using Painter = std::function<void(Canvas&, std::uint32_t seed)>;
using Field = std::function<float(float u, float v)>;

float fract(float x) {
    return x - std::floor(x);
}
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
// A sine with period 1 moved into [0, 1], so wave(v * 8) makes eight whole waves over the tile.
float wave(float x) {
    return 0.5f + 0.5f * std::sin(2 * pi * x);
}
Rgba grey(float v) {
    return {v, v, v, 1};
}

// A grey field over the whole tile, four samples a pixel so that hard edges come out smooth.
void paintField(Canvas& canvas, const Field& field) {
    // A quarter of a pixel in tile units, which puts the four samples at the centres of the
    // pixel's quarters. Fields are therefore also called slightly outside [0, 1] and have to
    // accept that.
    const float q = 0.25f / float(canvas.width());
    canvas.paintAll([&](Pt p) {
        const float s = field(p.x - q, p.y - q) + field(p.x + q, p.y - q) + field(p.x - q, p.y + q) +
                        field(p.x + q, p.y + q);
        return grey(s * 0.25f);
    });
}

// A fine, even weave under the plainer patterns, so that no garment looks like plastic.
float weave(float u, float v) {
    // The result lies between 0.955 and 1, so painters can multiply by it without losing much
    // brightness.
    const float threads = 0.5f * (wave(u * 128) + wave(v * 128));
    return 0.955f + 0.03f * threads + 0.015f * tileNoise(u, v, 32, 7);
}

// Draws a motif at (x, y) and again one tile away wherever it crosses an edge, so it wraps.
void wrapped(Canvas& canvas, const Path& motif, const Paint& paint, float opacity = 1) {
    // Nine copies cover each edge and corner. They also bring back motifs whose centre lies past
    // 1, which scatter() can produce.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            canvas.fill(motif.transformed(Affine::translate(float(dx), float(dy))), paint, opacity);
        }
    }
}
void wrapped(Canvas& canvas, const Path& motif, float value) {
    wrapped(canvas, motif, solid(grey(value)));
}

// Jittered points on an n x n lattice with every other row shifted by half a cell.
std::vector<Pt> scatter(int n, float jitter, std::uint32_t seed) {
    Random rnd(seed);
    std::vector<Pt> points;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            // With n = 6 and no jitter, the last point of a shifted row falls at (5 + 0.5 + 0.5) /
            // 6 = 1, right on the edge, and needs wrapped() to show both halves.
            const float shift = row % 2 ? 0.5f : 0.f;
            // Braces evaluate from left to right, so x takes its random number before y with any
            // compiler. A function call's arguments would not promise that.
            points.push_back({(float(col) + 0.5f + shift + rnd.range(-jitter, jitter)) / float(n),
                              (float(row) + 0.5f + rnd.range(-jitter, jitter)) / float(n)});
        }
    }
    return points;
}

void plain(Canvas& c, std::uint32_t) {
    paintField(c, weave);
}

void stripes(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        const float d = fract(v * 8);
        // Rises over the first 0.02 of each period and falls again from 0.4 to 0.42. At d = 0.2
        // the stripe is full and the weave is multiplied by 0.38; at d = 0.7 it is untouched.
        const float stripe = smoothstep(0.0f, 0.02f, d) * (1 - smoothstep(0.4f, 0.42f, d));
        return weave(u, v) * (1 - 0.62f * stripe);
    });
}

void pinstripe(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        // Distance from the middle of one of 16 columns, in column widths. The line is full up to
        // 0.03 and gone at 0.05, so it takes about a tenth of the column.
        const float d = std::fabs(fract(u * 16) - 0.5f);
        return weave(u, v) * (1 - 0.45f * (1 - smoothstep(0.03f, 0.05f, d)));
    });
}

void gingham(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        const float h = fract(u * 8) < 0.5f ? 1.f : 0.f;
        const float w = fract(v * 8) < 0.5f ? 1.f : 0.f;
        // The bands add up: 1 outside both, 0.7 in one and 0.4 where they cross.
        return weave(u, v) * (1 - 0.3f * h - 0.3f * w);
    });
}

void checks(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        // Compared with 0 rather than 1 because samples just left of the tile give column -1,
        // whose remainder is -1. That counts as dark, as column 7 does at the far edge.
        const bool dark = (int(std::floor(u * 8)) + int(std::floor(v * 8))) % 2 != 0;
        return weave(u, v) * (dark ? 0.45f : 1.f);
    });
}

// One sett of a tartan across the tile twice: value of the threads at position t.
float sett(float t) {
    // The sett repeats twice: t = 0.55 gives x = 0.1, inside the first broad band. Positions
    // between the bands fall through to the bright ground.
    const float x = fract(t * 2);
    if (x < 0.22f) return 0.42f;
    if (x > 0.3f && x < 0.33f) return 0.2f;
    if (x > 0.46f && x < 0.6f) return 0.72f;
    if (x > 0.76f && x < 0.78f) return 0.25f;
    return 1.f;
}

// Where the twill shows the warp, the vertical threads' value; where it shows the weft, the horizontal.
float mixTartan(float warp, float weft, float twill) {
    return warp + (weft - warp) * twill;
}

void tartan(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        // Waves along the diagonal, 64 to the tile in each direction, decide which thread lies on
        // top.
        const float twill = wave((u + v) * 64);
        return mixTartan(sett(u), sett(v), twill) * (0.96f + 0.04f * tileNoise(u, v, 64, 3));
    });
}

void houndstooth(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        const float a = fract(u * 6), b = fract(v * 6);
        const bool left = a < 0.5f, top = b < 0.5f;
        bool dark = false;
        if (left && top) dark = true;
        // Each cell has one dark quarter, one light quarter, and two quarters with diagonal
        // stripes that link the dark ones into teeth.
        if (left != top) dark = fract((a - b) * 2) < 0.5f;
        return dark ? 0.22f : weave(u, v);
    });
}

void polkaDots(Canvas& c, std::uint32_t) {
    c.paintAll([](Pt p) { return grey(0.6f * weave(p.x, p.y)); });
    // Without jitter the lattice is exact and the seed changes nothing. Six rows are an even
    // number, so the half-cell stagger continues across the top and bottom edges.
    for (Pt p : scatter(6, 0, 11))
        wrapped(c, Path::circle(p.x, p.y, 0.05f), 1.f);
}

void dots(Canvas& c, std::uint32_t) {
    plain(c, 0);
    for (Pt p : scatter(12, 0, 11))
        wrapped(c, Path::circle(p.x, p.y, 0.014f), 0.42f);
}

// A five-petal flower with a centre, for the florals.
Path petals(Pt at, float r, float turn) {
    Path p;
    for (int i = 0; i < 5; ++i) {
        const float a = turn + float(i) * 2 * pi / 5;
        // Each ellipse is centred at 0.62 r and reaches 0.42 r further, so a flower extends to
        // 1.04 r. Rotating by the same angle points its long axis outwards.
        const Pt tip{at.x + std::cos(a) * r * 0.62f, at.y + std::sin(a) * r * 0.62f};
        p.add(Path::ellipse(0, 0, r * 0.42f, r * 0.3f)
                  .transformed(Affine::rotate(a).then(Affine::translate(tip.x, tip.y))));
    }
    return p.united();
}

Path leaf(Pt at, float size, float angle) {
    Path p;
    p.moveTo({0, 0})
        .quadTo({size * 0.5f, -size * 0.35f}, {size, 0})
        .quadTo({size * 0.5f, size * 0.35f}, {0, 0})
        .close();
    // The leaf is drawn from the origin along x, so it is rotated first and then moved; its stem
    // end lands on the given point.
    return p.transformed(Affine::rotate(angle).then(Affine::translate(at.x, at.y)));
}

void floral(Canvas& c, std::uint32_t seed) {
    plain(c, 0);
    Random rnd(seed);
    // Later fills cover earlier ones, which sets the order: leaves, outer petals, a smaller turned
    // flower, then the dark centre.
    for (Pt p : scatter(4, 0.18f, seed)) {
        const float r = rnd.range(0.07f, 0.1f);
        const float turn = rnd.range(0, 2 * pi);
        for (int i = 0; i < 2; ++i) {
            const float a = turn + 0.6f + float(i) * 2.4f;
            wrapped(c, leaf({p.x + std::cos(a) * r * 0.7f, p.y + std::sin(a) * r * 0.7f}, r * 1.1f, a), 0.5f);
        }
        wrapped(c, petals(p, r, turn), 0.6f);
        wrapped(c, petals(p, r * 0.6f, turn + 0.6f), 0.78f);
        wrapped(c, Path::circle(p.x, p.y, r * 0.2f), 0.32f);
    }
    // Another seed gives the filler dots a jitter unrelated to the flowers.
    for (Pt p : scatter(7, 0.3f, seed + 5))
        wrapped(c, Path::circle(p.x, p.y, 0.008f), 0.55f);
}

void denim(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float twill = wave(u * 48 + v * 48);
        // Many cells across and few down stretch the noise into vertical streaks, like uneven
        // yarn.
        const float slub = tileNoise(u, v, 96, 6, seed);
        const float fade = tileFractal(u, v, 4, 3, seed + 1);
        // The terms can add up to 1.01, hence the clamp.
        return std::clamp(0.64f + 0.17f * twill + 0.12f * slub + 0.08f * smoothstep(0.4f, 0.8f, fade), 0.f,
                          1.f);
    });
}

void knit(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float fu = fract(u * 16), fv = fract(v * 20);
        const float x = fu < 0.5f ? fu * 2 : (1 - fu) * 2;  // 0 at the stitch's side, 1 at its middle
        // Distance from the middle of a yarn leg. That middle moves from x = 0.2 at fv = 0 to 0.85
        // at fv = 1, and since x is mirrored about the stitch's centre, the two legs form a V.
        const float e = (x - (0.2f + 0.65f * fv)) / 0.42f;
        // A rounded profile, 1 on the leg's middle and 0 from a distance of 0.42 outwards.
        const float leg = std::max(0.f, 1 - e * e);
        const float yarn = 0.9f + 0.1f * tileNoise(u, v, 64, seed);
        return (0.5f + 0.5f * leg * (0.75f + 0.25f * (1 - std::fabs(fv - 0.5f) * 2))) * yarn;
    });
}

void lace(Canvas& c, std::uint32_t seed) {
    paintField(c, [](float u, float v) {
        // A net of fine threads at three angles.
        const float a = std::fabs(fract(u * 24 + v * 12) - 0.5f),
                    b = std::fabs(fract(u * 24 - v * 12) - 0.5f);
        const float h = std::fabs(fract(v * 24) - 0.5f);
        // The nearest of the three thread families decides: 1 on a thread, 0 in the gaps, which
        // gives greys of 0.82 and 0.5.
        const float net = 1 - smoothstep(0.05f, 0.1f, std::min({a, b, h}));
        return 0.5f + 0.32f * net;
    });
    Random rnd(seed);
    for (Pt p : scatter(3, 0.08f, seed)) {
        const float r = 0.11f;
        const float turn = rnd.range(0, pi);
        wrapped(c, strokePath(petals(p, r, turn), 0.012f), 1.f);
        wrapped(c, petals(p, r * 0.55f, turn + 0.6f), 0.95f);
        wrapped(c, Path::ring(p.x, p.y, r * 1.25f, r * 1.17f), 0.95f);
        for (int i = 0; i < 10; ++i) {
            const float a = float(i) * 2 * pi / 10;
            // Ten beads circle each flower just outside its ring.
            wrapped(c, Path::circle(p.x + std::cos(a) * r * 1.42f, p.y + std::sin(a) * r * 1.42f, 0.014f),
                    1.f);
        }
    }
}

void leather(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float n = tileFractal(u, v, 24, 3, seed);
        // Peaks where the noise passes 0.5 and falls off on both sides: 0.5 gives 1 and 0.7 gives
        // 0.6. This turns smooth noise into thin winding lines, brighter than the skin around
        // them, which is why the table gives leather a negative relief.
        const float crease = 1 - std::fabs(n - 0.5f) * 2;
        const float sheen = tileFractal(u, v, 3, 2, seed + 9);
        return 0.78f + 0.14f * smoothstep(0.5f, 0.95f, crease) + 0.08f * sheen;
    });
}

// An irregular blob: a circle whose radius wobbles, for animal prints.
Path blob(Pt at, float r, Random& rnd, float stretch = 1) {
    std::vector<Pt> ring;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * 2 * pi / n;
        const float rr = r * rnd.range(0.7f, 1.15f);
        ring.push_back({at.x + std::cos(a) * rr * stretch, at.y + std::sin(a) * rr});
    }
    return Path::smoothClosed(ring);
}

void leopard(Canvas& c, std::uint32_t seed) {
    plain(c, 0);
    Random rnd(seed);
    for (Pt p : scatter(5, 0.2f, seed)) {
        const float r = rnd.range(0.045f, 0.06f);
        wrapped(c, blob(p, r * 0.9f, rnd), 0.7f);
        // Four or five spots, as uniform() stays below 1.
        const int spots = 4 + int(rnd.uniform() * 2);
        const float turn = rnd.range(0, 2 * pi);
        for (int i = 0; i < spots; ++i) {
            const float a = turn + float(i) * 2 * pi / float(spots);
            const Pt q{p.x + std::cos(a) * r * 1.15f, p.y + std::sin(a) * r * 1.15f};
            // The blob is stretched along x. Turning it by the spot's angle plus a quarter turn
            // lays the long side along the rosette's rim.
            wrapped(c, blob(q, r * 0.38f, rnd, 1.3f).transformed(Affine::rotateAbout(a + pi / 2, q.x, q.y)),
                    0.14f);
        }
    }
    // A jitter of nearly half a cell either way hides the lattice behind these small specks.
    for (Pt p : scatter(6, 0.45f, seed + 3))
        wrapped(c, blob(p, 0.012f, rnd), 0.16f);
}

void satin(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float drift = tileFractal(u, v, 2, 2, seed);
        // Slanted folds, bent by the noise by at most 0.225 of a period either way.
        const float s = wave(u + v * 2 + 0.45f * (drift - 0.5f));
        // The power narrows the highlights and widens the darker folds; the sum stays between 0.74
        // and 1.
        return 0.74f + 0.23f * std::pow(s, 1.6f) + 0.03f * wave(v * 128);
    });
}

void sequins(Canvas& c, std::uint32_t seed) {
    c.paintAll([](Pt) { return grey(0.35f); });
    const int n = 16;
    // More than half the spacing of 1 / n, so neighbours overlap.
    const float r = 0.62f / float(n);
    std::vector<float> tilt(n * n);
    Random rnd(seed);
    for (float& t : tilt)
        t = rnd.uniform();
    // Sequins overlap their neighbours, so each lies over the one before it; drawing the copies of
    // the next tile in the same order keeps that true across the edges.
    for (int ty = -1; ty <= 1; ++ty) {
        for (int row = 0; row < n; ++row) {
            // The tile loop sits inside the row loop so that a row is finished across all three
            // tiles before the next one covers it. With the two swapped, the overlap would break
            // at the left and right edges.
            for (int tx = -1; tx <= 1; ++tx) {
                for (int col = 0; col < n; ++col) {
                    const Pt p{(float(col) + (row % 2 ? 0.5f : 0.f)) / float(n) + float(tx),
                               float(row) / float(n) + float(ty)};
                    // Indexed by the place within the tile, so a sequin and its copies in
                    // neighbouring tiles look the same.
                    const float t = tilt[size_t(row * n + col)];
                    const Pt glint{p.x - r * 0.35f + t * r * 0.3f, p.y - r * 0.4f};
                    // A dark rim, the face with an off-centre glint, and the hole in the middle,
                    // from the bottom up.
                    c.fill(Path::circle(p.x, p.y, r * 1.02f), grey(0.3f));
                    c.fill(Path::circle(p.x, p.y, r * 0.92f),
                           radial(glint, r * 1.5f, grey(1.f), grey(0.5f + 0.3f * t)));
                    c.fill(Path::circle(p.x, p.y, r * 0.12f), grey(0.45f));
                }
            }
        }
    }
}

// The pixel of the tile that a point falls on, wrapped into the tile.
int wrappedPixel(float t, int size) {
    // The second remainder keeps negatives inside: at size 512, pixel -1 becomes 511.
    return ((int(std::floor(t * float(size))) % size) + size) % size;
}

void glitter(Canvas& c, std::uint32_t seed) {
    const int size = c.width();
    c.paintAll([=](Pt p) {
        // Halving gives flakes two pixels wide, so their share of the tile shrinks as the texture
        // grows.
        const int x = wrappedPixel(p.x, size) / 2, y = wrappedPixel(p.y, size) / 2;
        const std::uint32_t h = hash32(std::uint32_t(x) * 9176u + std::uint32_t(y) * 31337u + seed);
        float v = 0.72f + 0.12f * tileNoise(p.x, p.y, 16, seed);
        // Out of a hundred hash values, nine make a bright flake and the next eight a dark one;
        // the rest keep the soft ground.
        if (h % 100 < 9)
            v = 1.f;
        else if (h % 100 < 17)
            v = 0.52f;
        return grey(v);
    });
    Random rnd(seed + 1);
    for (int i = 0; i < 28; ++i) {
        const Pt p{rnd.uniform(), rnd.uniform()};
        wrapped(c, Path::star(p.x, p.y, 0.02f, 0.004f, 4), 1.f);
    }
}

void velvet(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        // A fine pile with soft, brushed streaks where it lies the other way.
        const float pile = tileFractal(u, v, 32, 3, seed);
        const float brushed = tileFractal(u, v, 4, 2, seed + 4);
        // The narrow step pushes the coarse noise towards 0 or 1, so brushed patches read as areas
        // with soft borders. The sum does not exceed 1.
        return 0.74f + 0.12f * pile + 0.14f * smoothstep(0.35f, 0.65f, brushed);
    });
}

void zebra(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float warp = tileFractal(u, v, 4, 2, seed) - 0.5f;
        // The sine and the noise only shift the position within the seven stripes, and both repeat
        // over the tile, so the bent stripes still join at the edges.
        const float d = fract(u * 7 + 0.18f * std::sin(2 * pi * v * 2) + 0.9f * warp);
        return d < 0.45f ? 0.14f : weave(u, v);
    });
}

void herringbone(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        const int column = int(std::floor(u * 8));
        const float dir = column % 2 ? 1.f : -1.f;
        // Each column holds four whole waves. At a border such as u = 1/8 the phase is shifted by
        // 4 or -4, so the mirrored ridges meet exactly.
        const float twill = wave(v * 32 + dir * u * 32);
        // Darkens the outer 0.03 of each column on either side.
        const float seam = std::fabs(fract(u * 8) - 0.5f) > 0.47f ? 0.85f : 1.f;
        return (0.68f + 0.3f * twill) * seam;
    });
}

void chevron(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        // The offset runs from 1 at a column's border to 0 at its middle and back, so each arm of
        // the zigzag climbs one full stripe period.
        const float d = fract(v * 8 + std::fabs(fract(u * 8) - 0.5f) * 2);
        return weave(u, v) * (d < 0.5f ? 0.45f : 1.f);
    });
}

void hearts(Canvas& c, std::uint32_t) {
    plain(c, 0);
    for (Pt p : scatter(6, 0, 3))
        wrapped(c, Path::heart(p.x, p.y, 0.07f), 0.5f);
}

void stars(Canvas& c, std::uint32_t) {
    plain(c, 0);
    for (Pt p : scatter(6, 0, 3))
        wrapped(c, Path::star(p.x, p.y, 0.045f, 0.02f, 5), 0.5f);
}

void argyle(Canvas& c, std::uint32_t) {
    paintField(c, [](float u, float v) {
        // Tall diamonds: four across, two down, and the over-check lines along their sides.
        const float a = std::fabs(fract(u * 4) - 0.5f) + std::fabs(fract(v * 2) - 0.5f);
        // Numbers the cell corners, around which the spaces between the diamonds lie; their parity
        // alternates two greys. Four and two cells are both even, so the parity agrees at opposite
        // edges.
        const int cu = int(std::floor(u * 4 + 0.5f)), cv = int(std::floor(v * 2 + 0.5f));
        const float diamond = a < 0.5f ? 0.68f : ((cu + cv) % 2 ? 0.85f : 1.f);
        const float l1 = std::fabs(fract(u * 2 + v) - 0.5f);
        const float l2 = std::fabs(fract(u * 2 - v) - 0.5f);
        const float line = std::min(l1, l2) < 0.012f ? 0.4f : 1.f;
        return weave(u, v) * diamond * line;
    });
}

void camouflage(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        const float a = tileFractal(u, v, 4, 3, seed), b = tileFractal(u, v, 4, 3, seed + 17);
        // The order of the tests is the order of the layers: the darkest patches win over the
        // second noise, which wins over the lighter ones.
        if (a > 0.58f) return 0.3f;
        if (b > 0.56f) return 0.52f;
        if (a < 0.4f) return 0.76f;
        return 1.f;
    });
}

void corduroy(Canvas& c, std::uint32_t seed) {
    paintField(c, [seed](float u, float v) {
        // Half a sine per cord, 0 in the groove and 1 on the ridge. Squaring it rounds the foot of
        // the groove.
        const float rib = std::sin(pi * fract(u * 32));
        return 0.62f + 0.34f * rib * rib + 0.04f * tileNoise(u, v, 32, 64, seed);
    });
}

void tweed(Canvas& c, std::uint32_t seed) {
    const int size = c.width();
    c.paintAll([=](Pt p) {
        const int x = wrappedPixel(p.x, size), y = wrappedPixel(p.y, size);
        // Only x is halved, which makes the flecks two pixels wide and one high.
        const std::uint32_t h = hash32(std::uint32_t(x / 2) * 7919u + std::uint32_t(y) * 104729u + seed);
        const float twill = wave(p.x * 64 + p.y * 64);
        float v = 0.7f + 0.2f * twill + 0.1f * float(h % 64) / 64;
        // Six hash values in 97 become dark flecks, and these replace the twill instead of
        // blending with it.
        if (h % 97 < 6) v = 0.42f;
        return grey(v);
    });
}

// How rough a fabric is where its picture is dark and where it is bright (0 mirror, 1 matte):
// satin's bright folds shine, a sequin catches light on its face and not between.
struct Gloss {
    // Equal values give one roughness whatever the picture shows.
    float dark = 0.85f;
    float bright = 0.85f;
};

struct Entry {
    const char* name;
    Painter paint;
    std::vector<const char*> words;  // lower-case parts of texture names that choose it
    Gloss gloss{};
    // How deep the picture's light and dark read as relief in its normal map: positive where bright
    // is raised (a knit stitch, a twill ridge, a cord rib), negative where bright is a groove
    // (leather's creases); 0 for prints, whose greys are dye and not thread.
    float relief = 0;
};

const std::vector<Entry>& entries() {
    // Order and length both matter. Between matching words of equal length the earlier entry wins,
    // and unknown names are spread by the list's size, so adding an entry can change the pattern
    // they get. Words have to be lower case, because the name is lowered before the search.
    static const std::vector<Entry> list = {
        {"Plain", plain, {"plain", "cotton", "solid", "basic"}, {}, 1.0f},
        {"Stripes", stripes, {"stripe", "breton"}},
        {"Pinstripe", pinstripe, {"pinstripe", "pin"}},
        {"Gingham", gingham, {"gingham", "picnic"}},
        {"Checks", checks, {"check", "checker"}},
        {"Tartan", tartan, {"tartan", "plaid"}},
        {"Houndstooth", houndstooth, {"houndstooth", "dogtooth"}},
        {"PolkaDots", polkaDots, {"polka"}},
        {"Dots", dots, {"dot", "spot"}},
        {"Floral", floral, {"floral", "flower", "rose", "bloom"}},
        {"Denim", denim, {"denim", "jean"}, {0.95f, 0.92f}, 0.6f},
        {"Knit", knit, {"knit", "wool", "sweater"}, {1.0f, 0.97f}, 0.7f},
        {"Lace", lace, {"lace", "crochet"}, {0.9f, 0.8f}},
        {"Leather", leather, {"leather", "suede"}, {0.5f, 0.42f}, -0.4f},
        {"Leopard", leopard, {"leopard", "cheetah", "animal"}, {0.8f, 0.8f}},
        {"Satin", satin, {"satin", "silk"}, {0.32f, 0.2f}},
        {"Sequins", sequins, {"sequin", "paillette"}, {0.7f, 0.1f}},
        {"Glitter", glitter, {"glitter", "sparkle", "shimmer", "metallic"}, {0.6f, 0.14f}},
        {"Velvet", velvet, {"velvet", "velour"}, {0.95f, 0.9f}},
        {"Zebra", zebra, {"zebra", "tiger"}, {0.8f, 0.8f}},
        {"Herringbone", herringbone, {"herringbone"}, {}, 0.8f},
        {"Chevron", chevron, {"chevron", "zigzag"}},
        {"Hearts", hearts, {"heart"}},
        {"Stars", stars, {"star"}},
        {"Argyle", argyle, {"argyle", "diamond"}},
        {"Camouflage", camouflage, {"camo"}},
        {"Corduroy", corduroy, {"corduroy", "cord", "rib"}, {0.97f, 0.92f}, 0.7f},
        {"Tweed", tweed, {"tweed", "boucle"}, {1.0f, 0.97f}, 0.6f},
    };
    return list;
}

const Entry& entryFor(std::string_view textureName) {
    const std::string name = lowerCase(textureName);
    // The longest matching word wins, so "PolkaDots" is polka dots and not plain dots.
    const Entry* best = nullptr;
    size_t bestLength = 0;
    for (const Entry& e : entries()) {
        for (const char* word : e.words) {
            const std::string_view w(word);
            // "Pinstripe" first matches "stripe" with 6 letters and then "pinstripe" with 9, which
            // replaces it.
            if (w.size() > bestLength && name.find(w) != std::string::npos) best = &e, bestLength = w.size();
        }
    }
    if (best) return *best;
    // An unknown name gets the same pattern on each run. The hash takes the name as written, so a
    // change of capitals may choose another.
    return entries()[hashName(textureName) % entries().size()];
}

}  // namespace

const std::vector<std::string>& patternNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : entries())
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

std::string patternFor(std::string_view textureName) {
    return entryFor(textureName).name;
}

Image withGloss(const Image& pattern, std::string_view textureName) {
    const Gloss gloss = entryFor(textureName).gloss;
    Image out = Image::filled(pattern.width, pattern.height, 4, 0, 0, 0, 255);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            const std::uint8_t* from = pattern.at(x, y);
            std::uint8_t* to = out.at(x, y);
            const int channels = std::min(pattern.channels, 3);
            // A one-channel picture has its grey repeated in all three colours, and an alpha
            // channel in the source is ignored.
            for (int c = 0; c < 3; ++c)
                to[c] = from[std::min(c, channels - 1)];
            // The brightest channel stands for the picture's light.
            const float light = float(std::max({to[0], to[1], to[2]})) / 255.0f;
            const float roughness = gloss.dark + (gloss.bright - gloss.dark) * light;
            // Roughness travels in the alpha channel. For satin, black gives 0.32 and is stored as
            // 82, while white gives 0.2 and is stored as 51.
            to[3] = std::uint8_t(std::lround(std::clamp(roughness, 0.0f, 1.0f) * 255));
        }
    }
    return out;
}

bool hasRelief(std::string_view textureName) {
    return entryFor(textureName).relief != 0;
}

Image makeRelief(const Image& pattern, std::string_view textureName) {
    const float depth = entryFor(textureName).relief;
    const int w = pattern.width, h = pattern.height;
    const auto height = [&](int x, int y) {
        // Neighbours are asked for one pixel beyond each edge; wrapping them makes the normals
        // tile like the picture.
        const std::uint8_t* p = pattern.at((x + w) % w, (y + h) % h);
        return float(p[0]) / 255.0f;
    };
    // Slopes per pixel of grey, scaled so that a thread's edge (a fifth of the grey range over two
    // pixels) leans the normal by about thirty degrees at depth 1.
    return normalsFromHeights(w, h, 6.0f * depth, height);
}

// Calls heightAt with x from -1 to width and y from -1 to height, so the caller decides what lies
// beyond the edges.
Image normalsFromHeights(int width, int height, float gain, const std::function<float(int, int)>& heightAt) {
    Image out = Image::filled(width, height, 3, 128, 128, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Heights one pixel to either side, halved to a slope per pixel. A rise of 0.2 between
            // them at gain 6 gives 0.6, so the normal's x is about -0.51 and is stored as 62.
            const float du = (heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f * gain;
            const float dv = (heightAt(x, y + 1) - heightAt(x, y - 1)) * 0.5f * gain;
            const float length = std::sqrt(du * du + dv * dv + 1);
            // The normal leans away from the rising side; a negative gain therefore turns bright
            // areas into grooves. Flat ground gives (0, 0, 1), stored as 128, 128, 255.
            const float n[3] = {-du / length, -dv / length, 1 / length};
            std::uint8_t* to = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                to[c] = std::uint8_t(std::lround(std::clamp(n[c] * 0.5f + 0.5f, 0.0f, 1.0f) * 255));
        }
    }
    return out;
}

Image makePattern(std::string_view textureName, int size, float shift) {
    Canvas canvas(size, size, {1, 1, 1, 1});
    // The shift is applied in tile units before scaling: with 0.25, the tile's point (0.25, 0.25)
    // lands in the image's corner, and the part beyond 1 shows the wrapped continuation.
    canvas.setTransform(Affine::translate(-shift, -shift).then(Affine::scaled(float(size))));
    // The seed comes from the full texture name, so two names that share a seeded pattern, such as
    // two florals, get different layouts.
    entryFor(textureName).paint(canvas, hashName(textureName));
    return canvas.toImage(3);
}

}  // namespace atelier::artgen
