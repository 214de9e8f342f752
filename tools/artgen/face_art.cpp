#include "tools/artgen/face_art.h"

#include <cmath>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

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
    Look l = looks()[hashName(name) % looks().size()];
    // A look the painter does not know by name wears the item's colour on the lips.
    if (luminance(itemColor) < 0.97f) l.lips = withAlpha(itemColor, 1);
    return l;
}

// The same shape on both sides of the face: painters draw the right side.
Path bothSides(const Path& right) {
    Path p = right;
    p.add(right.transformed(Affine::scaled(-1, 1).then(Affine::translate(1, 0))).reversed());
    return p;
}

// The upper lid of the right eye as a curve from the inner to the outer corner.
std::vector<Pt> upperLid(const FaceLayout& f) {
    const Pt c = f.rightEye;
    const float w = f.eyeWidth * 0.5f;
    return smoothLine({{c.x - w, c.y + 0.004f},
                       {c.x - w * 0.4f, c.y - 0.026f},
                       {c.x + w * 0.35f, c.y - 0.028f},
                       {c.x + w, c.y - 0.004f}});
}

void brows(Canvas& c, const FaceLayout& f) {
    const Pt e = f.rightEye;
    const float w = f.eyeWidth * 0.5f;
    Path brow;
    brow.moveTo({e.x - w * 0.95f, e.y - 0.072f})
        .quadTo({e.x - w * 0.1f, e.y - 0.115f}, {e.x + w * 1.1f, e.y - 0.082f})
        .quadTo({e.x + w * 0.05f, e.y - 0.1f}, {e.x - w * 0.9f, e.y - 0.056f})
        .close();
    c.fill(bothSides(brow), rgb(0x5b3b2b, 0.82f));
}

void lashes(Canvas& c, const FaceLayout& f, bool wing) {
    std::vector<Pt> lid = upperLid(f);
    if (wing) lid.push_back({f.rightEye.x + f.eyeWidth * 0.5f + 0.03f, f.rightEye.y - 0.03f});
    c.fill(bothSides(strokeLine(lid, wing ? 0.011f : 0.007f)), rgb(0x231a1c, 0.92f));
}

void eyeshadow(Canvas& c, const FaceLayout& f, const Look& look) {
    if (look.shadow.a <= 0) return;
    const Pt e = f.rightEye;
    const float w = f.eyeWidth * 0.5f;
    const Path lidArea = Path::ellipse(e.x + 0.006f, e.y - 0.03f, w * 1.08f, 0.04f);
    if (look.shadowOuter.a > 0) {
        c.shadow(bothSides(Path::ellipse(e.x + w * 0.45f, e.y - 0.036f, w * 0.7f, 0.035f)), look.shadowOuter,
                 0.03f);
    }
    c.shadow(bothSides(lidArea), look.shadow, 0.03f);
    if (!look.sparkle) return;
    Random rnd(17);
    for (int i = 0; i < 70; ++i) {
        const float a = rnd.range(0, 2 * pi), r = std::sqrt(rnd.uniform());
        const Pt p{e.x + std::cos(a) * r * w * 1.0f, e.y - 0.032f + std::sin(a) * r * 0.032f};
        c.fill(bothSides(Path::star(p.x, p.y, rnd.range(0.003f, 0.007f), 0.0015f, 4)), rgb(0xffffff, 0.9f));
    }
}

void blush(Canvas& c, const FaceLayout& f, const Look& look) {
    if (look.blush.a <= 0) return;
    c.shadow(bothSides(Path::ellipse(f.rightEye.x + 0.02f, f.lips.y - 0.12f, 0.07f, 0.045f)), look.blush,
             0.06f);
}

void lips(Canvas& c, const FaceLayout& f, Rgba color, float alpha) {
    const Pt m = f.lips;
    const float w = f.lipsWidth * 0.5f;
    Path upper;
    upper.moveTo({m.x - w, m.y})
        .cubicTo({m.x - w * 0.6f, m.y - 0.03f}, {m.x - w * 0.3f, m.y - 0.045f}, {m.x, m.y - 0.028f})
        .cubicTo({m.x + w * 0.3f, m.y - 0.045f}, {m.x + w * 0.6f, m.y - 0.03f}, {m.x + w, m.y})
        .quadTo({m.x, m.y + 0.006f}, {m.x - w, m.y})
        .close();
    Path lower;
    lower.moveTo({m.x - w, m.y})
        .quadTo({m.x, m.y + 0.006f}, {m.x + w, m.y})
        .cubicTo({m.x + w * 0.6f, m.y + 0.05f}, {m.x - w * 0.6f, m.y + 0.05f}, {m.x - w, m.y})
        .close();
    c.fill(upper, linear({m.x, m.y - 0.045f}, withAlpha(lighter(color, 0.08f), alpha), {m.x, m.y},
                         withAlpha(darker(color, 0.12f), alpha)));
    c.fill(lower, linear({m.x, m.y}, withAlpha(darker(color, 0.1f), alpha), {m.x, m.y + 0.04f},
                         withAlpha(color, alpha)));
    c.fill(
        strokeLine(smoothLine({{m.x - w * 0.95f, m.y}, {m.x, m.y + 0.005f}, {m.x + w * 0.95f, m.y}}), 0.004f),
        withAlpha(darker(color, 0.5f), std::min(1.f, alpha + 0.1f)));
    c.shadow(Path::ellipse(m.x + w * 0.12f, m.y + 0.02f, w * 0.28f, 0.008f), rgb(0xffffff, 0.35f * alpha),
             0.01f);
}

Canvas faceCanvas(int size) {
    Canvas c(size, size);
    c.setTransform(Affine::scaled(float(size)));
    return c;
}

}  // namespace

MakeupColors makeupColorsFor(std::string_view textureName, Rgba itemColor) {
    const Look l = lookFor(textureName, itemColor);
    return {l.lips, l.shadow, l.shadowOuter, l.blush, l.sparkle};
}

std::string makeupLookFor(std::string_view textureName) {
    return lookFor(textureName, {1, 1, 1, 1}).name;
}

Image makeMakeup(std::string_view textureName, Rgba itemColor, int size, const FaceLayout& face) {
    const Look look = lookFor(textureName, itemColor);
    Canvas c = faceCanvas(size);
    blush(c, face, look);
    eyeshadow(c, face, look);
    brows(c, face);
    lashes(c, face, look.wing);
    lips(c, face, look.lips, look.lipAlpha);
    return c.toImage(4);
}

Image makeBareFace(int size, const FaceLayout& face) {
    Canvas c = faceCanvas(size);
    brows(c, face);
    lashes(c, face, false);
    lips(c, face, rgb(0xc98080), 0.35f);
    return c.toImage(4);
}

Rgba irisColorFor(std::string_view name, Rgba itemColor) {
    struct Named {
        std::string_view word;
        Rgba color;
    };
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

Image makeEyes(std::string_view textureName, Rgba itemColor, int size, const FaceLayout& face) {
    const Rgba iris = irisColorFor(textureName, itemColor);
    Canvas c(size, size, rgb(0xf6f1ee));
    c.setTransform(Affine::scaled(float(size)));
    const float r = face.eyeWidth * 0.21f;
    for (Pt e : {face.leftEye, face.rightEye}) {
        c.fill(Path::circle(e.x, e.y, r * 1.04f), darker(iris, 0.55f));
        c.fill(Path::circle(e.x, e.y, r * 0.96f), radial(e, r, lighter(iris, 0.3f), darker(iris, 0.25f)));
        // Fibres of the iris, light and dark in turn.
        for (int i = 0; i < 36; ++i) {
            const float a = float(i) * 2 * pi / 36;
            const Pt from{e.x + std::cos(a) * r * 0.4f, e.y + std::sin(a) * r * 0.4f};
            const Pt to{e.x + std::cos(a) * r * 0.9f, e.y + std::sin(a) * r * 0.9f};
            c.fill(strokeLine({from, to}, r * 0.05f),
                   i % 2 ? withAlpha(lighter(iris, 0.4f), 0.35f) : withAlpha(darker(iris, 0.4f), 0.3f));
        }
        c.fill(Path::circle(e.x, e.y, r * 0.38f), rgb(0x120c0e));
        c.shadow(Path::ellipse(e.x, e.y - r * 0.9f, r * 1.1f, r * 0.35f), rgb(0x000000, 0.25f), r * 0.5f);
        c.fill(Path::circle(e.x + r * 0.3f, e.y - r * 0.32f, r * 0.17f), rgb(0xffffff, 0.95f));
        c.fill(Path::circle(e.x - r * 0.28f, e.y + r * 0.3f, r * 0.08f), rgb(0xffffff, 0.7f));
    }
    return c.toImage(3);
}

}  // namespace atelier::artgen
