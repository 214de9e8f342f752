/*
 * Paints make-up and eye textures from a texture name and an item colour. The name picks a look
 * from a fixed table, and its parts are painted in layers on an idealised face, which a transform
 * carries onto the head's texture. Most soft parts are blurred shadows, while the liner and lips
 * are filled outlines. Eyes skip that face and are painted straight onto a square of their own.
 */
#include "tools/artgen/face_art.h"

#include <cmath>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// The alpha of shadow, shadowOuter and blush is the strength they are painted with; the lips take
// theirs from lipAlpha instead.
struct Look {
    const char* name;
    Rgba lips;
    float lipAlpha;
    Rgba shadow;  // eyeshadow; alpha 0 for none
    Rgba blush;   // alpha 0 for none
    bool wing = false;
    bool sparkle = false;
    Rgba shadowOuter{0, 0, 0, 0};  // a second, outer shade for gradient looks
};

// The order matters: lookFor returns the first entry whose word matches, and picks by position for
// unknown names. Adding, removing or moving an entry can therefore change the look of names that
// match none.
const std::vector<Look>& looks() {
    static const std::vector<Look> list = {
        {"Natural", rgb(0xc97b7b), 0.45f, rgb(0xb88a78, 0.25f), rgb(0xe8958f, 0.16f)},
        {"Rosy", rgb(0xd9607a), 0.7f, rgb(0xe8a0b4, 0.4f), rgb(0xf07d96, 0.3f)},
        {"Smoky", rgb(0xb77b72), 0.55f, rgb(0x3a3440, 0.75f), rgb(0xd48a86, 0.12f), true, false,
         rgb(0x7a7080, 0.5f)},
        {"Coral", rgb(0xf2705a), 0.75f, rgb(0xf4a582, 0.45f), rgb(0xf79072, 0.28f)},
        {"Berry", rgb(0x8e2248), 0.85f, rgb(0x9b6a8e, 0.45f), rgb(0xc76486, 0.2f)},
        {"Glam", rgb(0xc8102e), 0.9f, rgb(0xc9a04a, 0.55f), rgb(0xe07a7a, 0.2f), true, false,
         rgb(0x6b4a2a, 0.45f)},
        {"Glitter", rgb(0xe86a9a), 0.75f, rgb(0xb59ee0, 0.55f), rgb(0xf28fb0, 0.22f), false, true},
        {"Sunset", rgb(0xe0584a), 0.8f, rgb(0xf3a03c, 0.55f), rgb(0xf08a6a, 0.25f), true, false,
         rgb(0xb0407a, 0.55f)},
        {"Nude", rgb(0xc08a7a), 0.6f, rgb(0xc9a08a, 0.35f), rgb(0xe0a08a, 0.15f)},
        {"Bold", rgb(0xa0102a), 0.95f, rgb(0x2a2a30, 0.5f), rgb(0xd07070, 0.18f), true},
    };
    return list;
}

Look lookFor(std::string_view name, Rgba itemColor) {
    for (const Look& l : looks()) {
        if (hasWord(name, {lowerCase(l.name)})) return l;
    }
    // This is a copy, so recolouring its lips leaves the table alone. A nearly white item colour,
    // of luminance 0.97 or more, keeps the look's own lip colour.
    Look l = looks()[hashName(name) % looks().size()];
    // A look the painter does not know by name wears the item's colour on the lips.
    if (luminance(itemColor) < 0.97f) l.lips = withAlpha(itemColor, 1);
    return l;
}

// The looks are drawn on a face of their own: eyes at x 0.33 and 0.67 (0.17 wide) and y 0.40, lips
// at y 0.70, y down. This carries it onto the head's texture.
struct Design {
    Pt leftEye{0.33f, 0.40f};
    Pt rightEye{0.67f, 0.40f};
    float eyeWidth = 0.17f;
    Pt lips{0.5f, 0.70f};
    float lipsWidth = 0.224f;
};

// Moves the point between the eyes to the origin, scales, and moves it to its place on the head; 1
// - eyeV turns v up into y down. The 0.17 is the eyes' distance from the middle in Design, not
// eyeWidth, and 0.30 the drop from eyes to lips. With the default layout the right eye goes from
// (0.67, 0.40) to (0.5845, 0.424) and the lips from y 0.70 to 0.711, which is 1 - mouthV.
Affine designToHead(const FaceLayout& face, int size) {
    const float sx = face.eyeOffset / 0.17f;
    const float sy = (face.eyeV - face.mouthV) / 0.30f;
    return Affine::translate(-0.5f, -0.40f)
        .then(Affine::scaled(sx, sy))
        .then(Affine::translate(0.5f, 1 - face.eyeV))
        .then(Affine::scaled(float(size)));
}

// The same shape on both sides of the face: painters draw the right side.
Path bothSides(const Path& right) {
    Path p = right;
    // Mirroring sends x to 1 - x and flips the outline's direction. Reversing restores it, so
    // halves that overlap add up in the canvas's signed coverage instead of cancelling.
    p.add(right.transformed(Affine::scaled(-1, 1).then(Affine::translate(1, 0))).reversed());
    return p;
}

// The upper lid of the right eye as a curve from the inner to the outer corner.
std::vector<Pt> upperLid(const Design& f) {
    const Pt c = f.rightEye;
    const float w = f.eyeWidth * 0.5f;
    return smoothLine({{c.x - w, c.y + 0.004f},
                       {c.x - w * 0.4f, c.y - 0.026f},
                       {c.x + w * 0.35f, c.y - 0.028f},
                       {c.x + w, c.y - 0.004f}});
}

// A liner along the upper lid, just above the lashes; winged looks sweep it out at the corner.
void liner(Canvas& c, const Design& f, bool wing) {
    std::vector<Pt> lid = upperLid(f);
    for (Pt& p : lid)
        p.y -= 0.01f;
    // upperLid ends at the outer corner, so the point added here extends the line from there, to
    // (0.785, 0.36) with the default Design.
    if (wing) lid.push_back({f.rightEye.x + f.eyeWidth * 0.5f + 0.03f, f.rightEye.y - 0.04f});
    c.fill(bothSides(strokeLine(lid, wing ? 0.012f : 0.006f)), rgb(0x231a1c, wing ? 0.9f : 0.45f));
}

void eyeshadow(Canvas& c, const Design& f, const Look& look) {
    if (look.shadow.a <= 0) return;
    const Pt e = f.rightEye;
    const float w = f.eyeWidth * 0.5f;
    const Path lidArea = Path::ellipse(e.x + 0.006f, e.y - 0.03f, w * 1.08f, 0.04f);
    // The outer shade goes first, so the main lid colour blends over it where they meet.
    if (look.shadowOuter.a > 0) {
        c.shadow(bothSides(Path::ellipse(e.x + w * 0.45f, e.y - 0.036f, w * 0.7f, 0.035f)), look.shadowOuter,
                 0.03f);
    }
    c.shadow(bothSides(lidArea), look.shadow, 0.03f);
    if (!look.sparkle) return;
    // A fixed seed, so the glitter does not depend on earlier calls.
    Random rnd(17);
    for (int i = 0; i < 70; ++i) {
        // The square root spreads the stars evenly over the ellipse; using the draw itself as the
        // radius would crowd them at the centre.
        const float a = rnd.range(0, 2 * pi), r = std::sqrt(rnd.uniform());
        const Pt p{e.x + std::cos(a) * r * w * 1.0f, e.y - 0.032f + std::sin(a) * r * 0.032f};
        c.fill(bothSides(Path::star(p.x, p.y, rnd.range(0.003f, 0.007f), 0.0015f, 4)), rgb(0xffffff, 0.9f));
    }
}

void blush(Canvas& c, const Design& f, const Look& look) {
    if (look.blush.a <= 0) return;
    c.shadow(bothSides(Path::ellipse(f.rightEye.x + 0.02f, f.lips.y - 0.12f, 0.07f, 0.045f)), look.blush,
             0.06f);
}

void lips(Canvas& c, const Design& f, Rgba color, float alpha) {
    const Pt m = f.lips;
    const float w = f.lipsWidth * 0.5f;
    Path upper;
    upper.moveTo({m.x - w, m.y})
        .cubicTo({m.x - w * 0.6f, m.y - 0.026f}, {m.x - w * 0.3f, m.y - 0.039f}, {m.x, m.y - 0.024f})
        .cubicTo({m.x + w * 0.3f, m.y - 0.039f}, {m.x + w * 0.6f, m.y - 0.026f}, {m.x + w, m.y})
        .quadTo({m.x, m.y + 0.006f}, {m.x - w, m.y})
        .close();
    // Follows the same seam curve as the upper lip, in the opposite direction, so the two fills
    // meet without a gap.
    Path lower;
    lower.moveTo({m.x - w, m.y})
        .quadTo({m.x, m.y + 0.006f}, {m.x + w, m.y})
        .cubicTo({m.x + w * 0.6f, m.y + 0.043f}, {m.x - w * 0.6f, m.y + 0.043f}, {m.x - w, m.y})
        .close();
    c.fill(upper, linear({m.x, m.y - 0.045f}, withAlpha(lighter(color, 0.08f), alpha), {m.x, m.y},
                         withAlpha(darker(color, 0.12f), alpha)));
    c.fill(lower, linear({m.x, m.y}, withAlpha(darker(color, 0.1f), alpha), {m.x, m.y + 0.04f},
                         withAlpha(color, alpha)));
    // The seam is slightly stronger than the lips, capped at 1: a lipAlpha of 0.95 would otherwise
    // give 1.05.
    c.fill(
        strokeLine(smoothLine({{m.x - w * 0.95f, m.y}, {m.x, m.y + 0.005f}, {m.x + w * 0.95f, m.y}}), 0.004f),
        withAlpha(darker(color, 0.5f), std::min(1.f, alpha + 0.1f)));
    c.shadow(Path::ellipse(m.x + w * 0.12f, m.y + 0.02f, w * 0.28f, 0.008f), rgb(0xffffff, 0.35f * alpha),
             0.01f);
}

Canvas faceCanvas(int size, const FaceLayout& face) {
    Canvas c(size, size);
    c.setTransform(designToHead(face, size));
    return c;
}

}  // namespace

// Goes through the same lookFor as makeMakeup, so thumbnail and texture agree. The lip colour
// comes without lipAlpha.
MakeupColors makeupColorsFor(std::string_view textureName, Rgba itemColor) {
    const Look l = lookFor(textureName, itemColor);
    return {l.lips, l.shadow, l.shadowOuter, l.blush, l.sparkle};
}

std::string makeupLookFor(std::string_view textureName) {
    // The colour only affects the lips, never which look is chosen, so white serves here.
    return lookFor(textureName, {1, 1, 1, 1}).name;
}

Image makeMakeup(std::string_view textureName, Rgba itemColor, int size, const FaceLayout& face) {
    const Look look = lookFor(textureName, itemColor);
    const Design d;
    Canvas c = faceCanvas(size, face);
    // Later layers cover earlier ones: the liner must follow the eyeshadow to stay crisp on top of
    // it.
    blush(c, d, look);
    eyeshadow(c, d, look);
    liner(c, d, look.wing);
    lips(c, d, look.lips, look.lipAlpha);
    return c.toImage(4);
}

Image makeBareFace(int size, const FaceLayout& face) {
    Canvas c = faceCanvas(size, face);
    lips(c, Design{}, rgb(0xc98080), 0.35f);
    return c.toImage(4);
}

Rgba irisColorFor(std::string_view name, Rgba itemColor) {
    struct Named {
        std::string_view word;
        Rgba color;
    };
    // Searched in order, so a name holding both "blue" and "green" gets blue.
    static const Named named[] = {
        {"brown", rgb(0x6b4226)},  {"blue", rgb(0x3f7fc4)},  {"green", rgb(0x4a9a5c)},
        {"hazel", rgb(0x8f7a3a)},  {"grey", rgb(0x8a96a3)},  {"gray", rgb(0x8a96a3)},
        {"violet", rgb(0x8a5cc4)}, {"amber", rgb(0xc4862a)}, {"black", rgb(0x2a2024)},
    };
    for (const Named& n : named) {
        if (hasWord(name, {n.word})) return n.color;
    }
    return withAlpha(itemColor, 1);
}

Image makeEyes(std::string_view textureName, Rgba itemColor, int size) {
    const Rgba iris = irisColorFor(textureName, itemColor);
    Canvas c(size, size, rgb(0xf6f1ee));
    c.setTransform(Affine::scaled(float(size)));
    const Pt e{0.5f, 0.5f};
    const float r = 0.3f;
    // The rim is what the next, smaller circle leaves uncovered: 0.08 * r, or 0.024 of the
    // texture, about 6 pixels at size 256.
    c.fill(Path::circle(e.x, e.y, r * 1.04f), darker(iris, 0.55f));
    c.fill(Path::circle(e.x, e.y, r * 0.96f), radial(e, r, lighter(iris, 0.3f), darker(iris, 0.25f)));
    // Fibres of the iris, light and dark in turn.
    for (int i = 0; i < 48; ++i) {
        const float a = float(i) * 2 * pi / 48;
        // Fibres run from 0.135 to 0.27 from the centre: just outside the pupil's 0.13 and inside
        // the iris disc's 0.288.
        const Pt from{e.x + std::cos(a) * r * 0.45f, e.y + std::sin(a) * r * 0.45f};
        const Pt to{e.x + std::cos(a) * r * 0.9f, e.y + std::sin(a) * r * 0.9f};
        c.fill(strokeLine({from, to}, r * 0.04f),
               i % 2 ? withAlpha(lighter(iris, 0.4f), 0.35f) : withAlpha(darker(iris, 0.4f), 0.3f));
    }
    c.fill(Path::circle(e.x, e.y, 0.13f), rgb(0x120c0e));
    // The glint sits up and to the right, where the key light comes from.
    c.fill(Path::circle(0.58f, 0.40f, 0.055f), rgb(0xffffff, 0.95f));
    c.fill(Path::circle(0.43f, 0.58f, 0.025f), rgb(0xffffff, 0.7f));
    // The background is opaque and blending keeps it so, which means dropping alpha loses nothing.
    return c.toImage(3);
}

}  // namespace atelier::artgen
