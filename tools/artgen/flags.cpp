/*
 * Draws the small national flags and turns picture names into the language codes that select them.
 * flagCodeIn reduces a name to a code such as "_en"; makeFlag looks the code up in the table of
 * painters, lets that painter fill a flat canvas, then copies the pixels through a rounded card
 * onto a second canvas. Painters work in units, 3 across and 2 down, so makeFlag has to set the
 * scaling before it calls one. The same table feeds knownFlagCodes, so a new row is enough to make
 * a code known.
 */
#include "tools/artgen/flags.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/artgen/canvas.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// Flags are drawn on a 3 x 2 field (units), then given a rounded edge and a soft sheen.
using FlagPainter = std::function<void(Canvas&)>;

// Splits the field into equal bands, left to right when vertical, else top to bottom. Three
// vertical colours start at 0, 1 and 2 units. Each band is 0.01 longer than its share and the next
// one paints over the excess, so no gap shows at the joins.
void bands(Canvas& c, std::initializer_list<int> colours, bool vertical) {
    const float n = float(colours.size());
    float i = 0;
    for (int colour : colours) {
        const Path band = vertical ? Path::rect(3 * i / n, 0, 3 / n + 0.01f, 2)
                                   : Path::rect(0, 2 * i / n, 3, 2 / n + 0.01f);
        c.fill(band, rgb(colour));
        ++i;
    }
}

void unionJack(Canvas& c) {
    const Rgba blue = rgb(0x012169), red = rgb(0xc8102e), white = rgb(0xffffff);
    c.fill(Path::rect(0, 0, 3, 2), blue);
    // Order carries the design: wide white diagonals, narrow red ones on them, then the white
    // upright cross covers their crossing and the red cross goes on top. Both crosses stay
    // centred, as 1.25 + 0.25 and 1.35 + 0.15 both give 1.5.
    c.fill(strokeLine({{0, 0}, {3, 2}}, 0.4f).add(strokeLine({{3, 0}, {0, 2}}, 0.4f)), white);
    c.fill(strokeLine({{0, 0}, {3, 2}}, 0.13f).add(strokeLine({{3, 0}, {0, 2}}, 0.13f)), red);
    c.fill(Path::rect(1.25f, 0, 0.5f, 2).add(Path::rect(0, 0.75f, 3, 0.5f)), white);
    c.fill(Path::rect(1.35f, 0, 0.3f, 2).add(Path::rect(0, 0.85f, 3, 0.3f)), red);
}

void japan(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xffffff));
    c.fill(Path::circle(1.5f, 1, 0.6f), rgb(0xbc002d));
}

void china(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xde2910));
    const Rgba gold = rgb(0xffde00);
    c.fill(Path::star(0.5f, 0.5f, 0.3f, 0.12f, 5), gold);
    const Pt small[] = {{1.0f, 0.2f}, {1.2f, 0.4f}, {1.2f, 0.7f}, {1.0f, 0.9f}};
    // The last argument is the direction from the small star to the large one's centre at (0.5,
    // 0.5); for (1.0, 0.2) it is atan2(0.3, -0.5), about 2.6 radians.
    for (Pt p : small)
        c.fill(Path::star(p.x, p.y, 0.1f, 0.04f, 5, std::atan2(0.5f - p.y, 0.5f - p.x)), gold);
}

void korea(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xffffff));
    const Rgba red = rgb(0xcd2e3a), blue = rgb(0x0047a0), black = rgb(0x111111);
    c.fill(Path::circle(1.5f, 1, 0.5f), blue);
    // The red upper half, turned, with the two small circles of the yin-yang on its edge.
    const float r = 0.5f;
    Path upper;
    upper.moveTo({1.5f - r, 1});
    // Angles from pi to 2 pi have a negative sine, and y runs down, so these 41 points trace the
    // upper half.
    for (int i = 0; i <= 40; ++i) {
        const float a = pi + float(i) / 40 * pi;
        upper.lineTo({1.5f + std::cos(a) * r, 1 + std::sin(a) * r});
    }
    upper.close();
    c.fill(upper.transformed(Affine::rotateAbout(0.6f, 1.5f, 1)), red);
    // The small circles have half the radius and sit on the turned diameter, so they must use the
    // same 0.6 radians as the half above. Blue comes last to cut into the red.
    c.fill(Path::circle(1.5f - 0.25f * std::cos(0.6f), 1 - 0.25f * std::sin(0.6f), 0.25f), red);
    c.fill(Path::circle(1.5f + 0.25f * std::cos(0.6f), 1 + 0.25f * std::sin(0.6f), 0.25f), blue);
    // Four trigrams, as three bars each.
    const Pt corners[] = {{0.55f, 0.4f}, {2.45f, 0.4f}, {0.55f, 1.6f}, {2.45f, 1.6f}};
    for (Pt p : corners) {
        // The extra quarter turn lays the bars across the line from the flag's centre to the
        // corner.
        const float angle = std::atan2(p.y - 1, p.x - 1.5f) + pi / 2;
        for (int bar = 0; bar < 3; ++bar) {
            const Path b = Path::rect(-0.22f, -0.12f + float(bar) * 0.09f, 0.44f, 0.055f);
            c.fill(b.transformed(Affine::rotate(angle).then(Affine::translate(p.x, p.y))), black);
        }
    }
}

void turkey(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xe30a17));
    Path crescent = Path::circle(1.1f, 1, 0.5f);
    crescent.add(Path::circle(1.23f, 1, 0.4f).reversed());
    c.fill(crescent, rgb(0xffffff));
    c.fill(Path::star(1.78f, 1, 0.2f, 0.08f, 5, -pi / 2), rgb(0xffffff));
}

void greece(Canvas& c) {
    const Rgba blue = rgb(0x0d5eaf), white = rgb(0xffffff);
    for (int i = 0; i < 9; ++i)
        c.fill(Path::rect(0, 2.f * float(i) / 9, 3, 2.f / 9 + 0.01f), i % 2 ? white : blue);
    // The canton is 10/9 on each side, exactly five stripes of 2/9, and the cross arms are one
    // stripe wide, starting at 4/9 to be centred.
    c.fill(Path::rect(0, 0, 10.f / 9, 10.f / 9), blue);
    c.fill(Path::rect(4.f / 9, 0, 2.f / 9, 10.f / 9).add(Path::rect(0, 4.f / 9, 10.f / 9, 2.f / 9)), white);
}

void spain(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xaa151b));
    c.fill(Path::rect(0, 0.5f, 3, 1), rgb(0xf1bf00));
}

void portugal(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xda291c));
    c.fill(Path::rect(0, 0, 1.2f, 2), rgb(0x046a38));
    c.fill(Path::ring(1.2f, 1, 0.42f, 0.33f), rgb(0xffe900));
    c.fill(Path::roundRect(1.02f, 0.78f, 0.36f, 0.42f, 0.12f), rgb(0xffffff));
    c.fill(Path::roundRect(1.08f, 0.84f, 0.24f, 0.3f, 0.08f), rgb(0xda291c));
}

void serbia(Canvas& c) {
    bands(c, {0xc6363c, 0x0c4076, 0xffffff}, false);
    c.fill(Path::roundRect(0.8f, 0.45f, 0.5f, 0.75f, 0.2f), rgb(0xc6363c));
    c.fill(strokePath(Path::roundRect(0.8f, 0.45f, 0.5f, 0.75f, 0.2f), 0.05f), rgb(0xf0c24a));
    c.fill(Path::rect(1.03f, 0.55f, 0.05f, 0.55f).add(Path::rect(0.88f, 0.72f, 0.34f, 0.05f)), rgb(0xffffff));
}

void arabic(Canvas& c) {
    c.fill(Path::rect(0, 0, 3, 2), rgb(0xffffff));
    c.fill(Path::rect(0, 0, 3, 2.f / 3 + 0.01f), rgb(0x00843d));
    c.fill(Path::rect(0, 4.f / 3, 3, 2.f / 3), rgb(0x111111));
    c.fill(Path::rect(0, 0, 0.8f, 2), rgb(0xef3340));
}

// Built on first use and constant afterwards, so flags can be painted from several threads. The
// transparent comparison std::less<> lets makeFlag search with a string_view without building a
// string.
const std::map<std::string, FlagPainter, std::less<>>& painters() {
    static const std::map<std::string, FlagPainter, std::less<>> list = {
        {"_en", unionJack},
        {"_srb", serbia},
        {"_rus",
         [](Canvas& c) {
             bands(c, {0xffffff, 0x0039a6, 0xd52b1e}, false);
         }},
        {"_zh", china},
        {"_jp", japan},
        {"_gre", greece},
        {"_ar", arabic},
        {"_pol",
         [](Canvas& c) {
             bands(c, {0xffffff, 0xdc143c}, false);
         }},
        {"_tur", turkey},
        {"_kor", korea},
        {"_de",
         [](Canvas& c) {
             bands(c, {0x000000, 0xdd0000, 0xffce00}, false);
         }},
        {"_fr",
         [](Canvas& c) {
             bands(c, {0x0055a4, 0xffffff, 0xef4135}, true);
         }},
        {"_it",
         [](Canvas& c) {
             bands(c, {0x009246, 0xffffff, 0xce2b37}, true);
         }},
        {"_es", spain},
        {"_pt", portugal},
        {"_nl",
         [](Canvas& c) {
             bands(c, {0xae1c28, 0xffffff, 0x21468b}, false);
         }},
        {"_ukr",
         [](Canvas& c) {
             bands(c, {0x0057b7, 0xffd700}, false);
         }},
        {"_hu",
         [](Canvas& c) {
             bands(c, {0xce2939, 0xffffff, 0x477050}, false);
         }},
        {"_ro",
         [](Canvas& c) {
             bands(c, {0x002b7f, 0xfcd116, 0xce1126}, true);
         }},
        {"_id",
         [](Canvas& c) {
             bands(c, {0xce1126, 0xffffff}, false);
         }},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& knownFlagCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        // The map is ordered by key, so the codes come out sorted, whatever the order of the rows.
        for (const auto& [code, painter] : painters())
            out.push_back(code);
        return out;
    }();
    return codes;
}

std::optional<std::string> flagCodeIn(std::string_view name) {
    const std::string lower = lowerCase(name);
    const size_t at = lower.rfind("flag");
    if (at == std::string::npos) return std::nullopt;
    std::string rest = lower.substr(at + 4);
    // The plural "s" goes before the separators do: "flags/_en" loses "s", then "/_", while
    // "flag-srb" keeps its "s" because the dash still stands in front.
    if (!rest.empty() && rest[0] == 's') rest.erase(0, 1);
    while (!rest.empty() && (rest[0] == '_' || rest[0] == '/' || rest[0] == '-'))
        rest.erase(0, 1);
    if (rest.empty()) return std::nullopt;
    return "_" + rest;
}

Image makeFlag(std::string_view code, int width, int height) {
    Canvas flag(width, height);
    flag.setTransform(Affine::scaled(float(width) / 3, float(height) / 2));
    const auto painter = painters().find(code);
    if (painter != painters().end()) {
        painter->second(flag);
    } else {
        bands(flag, {0xf6d5e0, 0xffffff, 0xd9d0f2}, false);
    }
    // The rounded card: the flag's pixels inside a rounded outline, with a sheen and a white rim.
    Canvas out(width, height);
    out.setTransform(Affine::scaled(float(width) / 3, float(height) / 2));
    const Path card = Path::roundRect(0.06f, 0.06f, 2.88f, 1.88f, 0.22f);
    const float sx = float(width) / 3, sy = float(height) / 2;
    out.fill(card, [&](Pt p) {
        // Points arrive in field units and are scaled back to pixels: at 192 x 128 the centre
        // (1.5, 1) reads pixel (96, 64). Clamping keeps edge samples inside the picture, which
        // needs a width and height of at least 1.
        const int x = std::clamp(int(p.x * sx), 0, width - 1), y = std::clamp(int(p.y * sy), 0, height - 1);
        return flag.pixel(x, y);
    });
    out.fill(card, linear({0, 0}, rgb(0xffffff, 0.28f), {0, 1.2f}, rgb(0xffffff, 0)));
    out.fill(strokePath(card, 0.07f), rgb(0xffffff, 0.95f));
    return out.toImage(4);
}

}  // namespace atelier::artgen
