/*
 * Paints the buttons, icons, panels and other interface pictures, choosing each by the words in
 * its name. makeInterfaceArt runs through an ordered series of tests, and the first that fits
 * decides the picture; a name that fits none ends as a round button. Each picture starts from an
 * Art, whose canvas is measured in units, 100 across, and most raised shapes go through soft for a
 * common look. The icon and category tables serve twice, supplying standardInterfaceNames and
 * answering the lookups by word. Each transform set on a canvas is the full mapping from drawing
 * units to pixels, so code that places an icon or item sets the plain scaling again before it
 * draws in field units.
 */
#include "tools/artgen/interface_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/thumbnails.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

// The interface's palette.
const Rgba blush = rgb(0xf7b2c6);
const Rgba rose = rgb(0xec7fa3);
const Rgba lavender = rgb(0xc9b6f2);
const Rgba mint = rgb(0x9fe0c8);
const Rgba peach = rgb(0xffc9a8);
const Rgba sky = rgb(0xa9d6f5);
const Rgba cream = rgb(0xfff8f3);
// The dark of the palette: it tints the shadows and, half transparent, draws the details on the
// white icons.
const Rgba plum = rgb(0x7a3b5e);
const Rgba gold = rgb(0xf6c453);
const Rgba white = rgb(0xffffff);

// A picture is drawn on a field 100 units wide and 100 * height / width units high.
struct Art {
    Canvas canvas;
    float h;  // the field's height in units
    // Only the width sets the scale, so units are square and circles stay round. A 512 x 256
    // picture has 5.12 pixels to the unit and a field 50 units high.
    Art(int width, int height) : canvas(width, height), h(100.f * float(height) / float(width)) {
        canvas.setTransform(Affine::scaled(float(width) / 100));
    }
};

// The look of every button and panel: a soft shadow, a gentle gradient, a gloss and a white rim.
void soft(Canvas& c, const Path& shape, Rgba base, float rim = 2.4f) {
    // Paints from back to front. The tinted line is 1.2 units wider than the white rim laid over
    // it, so a thin darker edge stays visible and sets the rim off from a light background.
    c.shadow(shape, withAlpha(plum, 0.28f), 5, {0, 2.5f});
    // The gradient spans 0 to 100 units regardless of the shape. A pill in a field about 31 units
    // high therefore shows only the light first third of it.
    c.fill(shape, linear({0, 0}, lighter(base, 0.38f), {0, 100}, darker(base, 0.06f)));
    c.fill(strokePath(shape, rim + 1.2f), withAlpha(darker(base, 0.25f), 0.55f));
    c.fill(strokePath(shape, rim), rgb(0xffffff, 0.92f));
}

// Takes the top edge of the highlight, not its centre, so callers can line it up with the top of a
// shape. The white fades out exactly at the lower end of the ellipse, which leaves no visible edge
// there.
void gloss(Canvas& c, float cx, float top, float w, float h) {
    c.fill(Path::ellipse(cx, top + h / 2, w / 2, h / 2),
           linear({0, top}, rgb(0xffffff, 0.5f), {0, top + h}, rgb(0xffffff, 0)));
}

// ---- Icons, drawn white in a 100 x 100 field centred on (50, 50) ------------------------------

using Icon = std::function<void(Canvas&, Rgba)>;

void iconCamera(Canvas& c, Rgba ink) {
    Path body = Path::roundRect(24, 36, 52, 36, 8);
    body.add(Path::roundRect(40, 29, 20, 10, 3));
    // Body and bump are filled as one joined outline, so the ink is laid down once. This matters
    // because roundButton also draws icons in a translucent ink, where overlapping fills would
    // show.
    c.fill(body.united(), ink);
    c.fill(Path::circle(50, 54, 12), withAlpha(plum, 0.55f));
    // The smaller disc leaves a plum ring 3.5 units wide as the edge of the lens.
    c.fill(Path::circle(50, 54, 8.5f), ink);
    c.fill(Path::circle(68, 43, 2.5f), withAlpha(plum, 0.55f));
}

void iconShutter(Canvas& c, Rgba ink) {
    c.fill(Path::ring(50, 50, 26, 20), ink);
    c.fill(Path::circle(50, 50, 15), ink);
}

// Draws an arc about (50, 50) with an arrowhead at its `to` end. Angles are in radians, and as y
// runs down, growing angles turn clockwise. Swapping `from` and `to` keeps the same arc but moves
// the head to the other end.
void arrowArc(Canvas& c, Rgba ink, float from, float to, float r) {
    std::vector<Pt> arc;
    for (int i = 0; i <= 24; ++i) {
        const float a = from + (to - from) * float(i) / 24;
        arc.push_back({50 + std::cos(a) * r, 50 + std::sin(a) * r});
    }
    c.fill(strokeLine(arc, 6), ink);
    const Pt tip = arc.back();
    // The sign makes the tangent point the way the arc is travelled. Without it, an arc drawn
    // backwards would carry a head pointing back along its own line.
    const float dir = to > from ? 1.f : -1.f;
    const Pt t{-std::sin(to) * dir, std::cos(to) * dir};  // along the arc at its end
    const Pt n{std::cos(to), std::sin(to)};
    // The tip lies 8 units ahead of the arc's end and the two wings 7 units to either side, 2
    // units back, so the head overlaps the line and hides its blunt end.
    c.fill(Path::polygon({tip + t * 8, tip + n * 7 - t * 2, tip - n * 7 - t * 2}), ink);
}

void iconSwitch(Canvas& c, Rgba ink) {
    // Both arcs run clockwise, the first over the top and the second along the bottom. Each covers
    // 0.8 pi, leaving gaps of 0.2 pi for the arrowheads.
    arrowArc(c, ink, pi * 1.1f, pi * 1.9f, 22);
    arrowArc(c, ink, pi * 0.1f, pi * 0.9f, 22);
}

void iconReset(Canvas& c, Rgba ink) {
    arrowArc(c, ink, -pi * 0.3f, pi * 1.35f, 20);
}

// A turning arrow over the top, pointing left (undo) or right (redo).
void iconTurn(Canvas& c, Rgba ink, bool forward) {
    // Angle 1.5 pi is the top, so going from 0.95 pi to 2.05 pi passes from left to right over it.
    // The undo arrow swaps the two ends.
    if (forward) {
        arrowArc(c, ink, pi * 0.95f, pi * 2.05f, 20);
    } else {
        arrowArc(c, ink, pi * 2.05f, pi * 0.95f, 20);
    }
    // The stem hangs from the arc's tail, on the side away from the head. At radius 20 the arc
    // starts near x = 30 or x = 70, which is where the stem stands.
    c.fill(strokeLine({{forward ? 30.f : 70.f, 50}, {forward ? 30.f : 70.f, 64}}, 6), ink);
}

void iconUndo(Canvas& c, Rgba ink) {
    iconTurn(c, ink, false);
}

void iconRedo(Canvas& c, Rgba ink) {
    iconTurn(c, ink, true);
}

// A dress on a hanger: the saved looks.
void iconLooks(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{44, 26}, {50, 22}, {56, 26}}, 3.5f), ink);
    c.fill(Path::smoothClosed({{42, 30}, {58, 30}, {60, 46}, {72, 76}, {28, 76}, {40, 46}}), ink);
    c.fill(strokeLine({{41, 46}, {59, 46}}, 2.5f), withAlpha(plum, 0.45f));
}

void iconDice(Canvas& c, Rgba ink) {
    c.fill(Path::roundRect(27, 27, 46, 46, 10), ink);
    for (Pt pip : {Pt{38, 38}, Pt{62, 38}, Pt{50, 50}, Pt{38, 62}, Pt{62, 62}})
        c.fill(Path::circle(pip.x, pip.y, 4.6f), withAlpha(plum, 0.6f));
}

void iconLock(Canvas& c, Rgba ink) {
    std::vector<Pt> shackle;
    for (int i = 0; i <= 16; ++i) {
        const float a = pi + pi * float(i) / 16;
        shackle.push_back({50 + std::cos(a) * 12, 44 + std::sin(a) * 12});
    }
    // The half circle ends at y = 44 on both sides. These extra points lengthen its legs to y =
    // 50, and the body, which starts at 46 and is painted afterwards, covers their ends.
    shackle.insert(shackle.begin(), Pt{38, 50});
    shackle.push_back({62, 50});
    c.fill(strokeLine(shackle, 6), ink);
    c.fill(Path::roundRect(30, 46, 40, 30, 6), ink);
    c.fill(Path::circle(50, 58, 4), withAlpha(plum, 0.6f));
    c.fill(strokeLine({{50, 58}, {50, 67}}, 3.5f), withAlpha(plum, 0.6f));
}

void iconClose(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{34, 34}, {66, 66}}, 9).add(strokeLine({{66, 34}, {34, 66}}, 9)).united(), ink);
}

void iconCheck(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{30, 52}, {45, 66}, {70, 36}}, 9), ink);
}

void iconPlay(Canvas& c, Rgba ink) {
    // Pairs of points a unit or two apart mark the corners, holding the smooth curve close to a
    // triangle while still rounding its tips.
    c.fill(Path::smoothClosed({{40, 30}, {41, 29.5f}, {70, 49}, {70, 51}, {41, 70.5f}, {40, 70}, {38, 50}}),
           ink);
}

void iconShare(Canvas& c, Rgba ink) {
    const Pt a{34, 50}, b{64, 33}, d{64, 67};
    c.fill(strokeLine({b, a, d}, 5), ink);
    for (Pt p : {a, b, d})
        c.fill(Path::circle(p.x, p.y, 9), ink);
}

void iconSave(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{50, 26}, {50, 56}}, 8), ink);
    c.fill(Path::polygon({{36, 48}, {64, 48}, {50, 63}}), ink);
    c.fill(strokeLine({{28, 60}, {28, 72}, {72, 72}, {72, 60}}, 7), ink);
}

void iconPost(Canvas& c, Rgba ink) {
    Path bubble = Path::roundRect(24, 28, 52, 36, 12);
    bubble.add(Path::polygon({{34, 60}, {46, 62}, {32, 76}}));
    c.fill(bubble.united(), ink);
    // The second line of writing, at y = 50, stops at 56 instead of 66, like the short last line
    // of a message.
    for (float y : {40.f, 50.f})
        c.fill(strokeLine({{34, y}, {y > 45 ? 56.f : 66.f, y}}, 4), withAlpha(plum, 0.5f));
}

void iconPicture(Canvas& c, Rgba ink) {
    c.fill(strokePath(Path::roundRect(24, 28, 52, 44, 6), 6), ink);
    c.fill(Path::polygon({{30, 66}, {44, 48}, {54, 60}, {60, 54}, {70, 66}}), ink);
    c.fill(Path::circle(62, 40, 4.5f), ink);
}

void iconHeart(Canvas& c, Rgba ink) {
    c.fill(Path::heart(50, 52, 46), ink);
}
void iconStar(Canvas& c, Rgba ink) {
    c.fill(Path::star(50, 52, 28, 12.5f, 5), ink);
}

void iconClock(Canvas& c, Rgba ink) {
    c.fill(Path::ring(50, 50, 27, 21), ink);
    c.fill(strokeLine({{50, 36}, {50, 51}, {61, 58}}, 5), ink);
}

void iconGift(Canvas& c, Rgba ink) {
    c.fill(Path::roundRect(28, 44, 44, 30, 4), ink);
    c.fill(Path::roundRect(24, 34, 52, 12, 4), ink);
    c.fill(Path::rect(46, 34, 8, 40), withAlpha(rose, 0.8f));
    // The sign s mirrors one loop into the left and right halves of the bow.
    for (float s : {-1.f, 1.f}) {
        Path loop;
        loop.moveTo({50, 34})
            .quadTo({50 + s * 4, 16}, {50 + s * 16, 22})
            .quadTo({50 + s * 18, 32}, {50, 34})
            .close();
        c.fill(loop, ink);
    }
}

void iconGlobe(Canvas& c, Rgba ink) {
    c.fill(Path::ring(50, 50, 27, 22), ink);
    // The same ring squeezed to 0.45 of its width about the centre becomes the meridian. Its line
    // narrows along with it, to about 2.25 units at the sides.
    c.fill(
        Path::ring(50, 50, 27, 22)
            .transformed(
                Affine::translate(-50, -50).then(Affine::scaled(0.45f, 1)).then(Affine::translate(50, 50))),
        ink);
    c.fill(Path::rect(24, 48, 52, 4), ink);
    c.fill(strokeLine(smoothLine({{30, 36}, {50, 40}, {70, 36}}), 3.5f), ink);
    c.fill(strokeLine(smoothLine({{30, 64}, {50, 60}, {70, 64}}), 3.5f), ink);
}

void iconShield(Canvas& c, Rgba ink) {
    Path shield;
    shield.moveTo({50, 24}).lineTo({72, 32}).quadTo({72, 62}, {50, 78}).quadTo({28, 62}, {28, 32}).close();
    c.fill(shield, ink);
    c.fill(strokeLine({{40, 50}, {48, 58}, {62, 42}}, 5), withAlpha(plum, 0.6f));
}

void iconVideo(Canvas& c, Rgba ink) {
    c.fill(Path::roundRect(22, 32, 40, 36, 7), ink);
    c.fill(Path::polygon({{62, 46}, {78, 36}, {78, 64}, {62, 54}}), ink);
}

void iconHand(Canvas& c, Rgba ink) {
    Path hand = Path::roundRect(40, 20, 11, 40, 5.5f);
    hand.add(Path::roundRect(36, 46, 34, 30, 12));
    hand.add(Path::roundRect(51, 38, 9, 22, 4.5f));
    hand.add(Path::roundRect(60, 41, 9, 20, 4.5f));
    // The thumb turns about (34, 56), the middle of its own rectangle, so it tilts without leaving
    // its place beside the palm.
    hand.add(Path::roundRect(28, 52, 12, 8, 4).transformed(Affine::rotateAbout(0.6f, 34, 56)));
    c.fill(hand.united(), ink);
}

void iconArrow(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{60, 28}, {38, 50}, {60, 72}}, 9), ink);
}

void iconPlus(Canvas& c, Rgba ink) {
    c.fill(strokeLine({{50, 30}, {50, 70}}, 10).add(strokeLine({{30, 50}, {70, 50}}, 10)).united(), ink);
}

// The ink is ignored, since coins are always gold, so coinStack may pass any colour. The coins are
// painted upwards at y = 64, 54 and 44, each one overlapping the coin below it.
void iconCoins(Canvas& c, Rgba) {
    for (int i = 0; i < 3; ++i) {
        const float y = 64 - float(i) * 10;
        c.fill(Path::ellipse(50, y + 3, 20, 8), darker(gold, 0.25f));
        c.fill(Path::ellipse(50, y, 20, 8), gold);
        c.fill(strokePath(Path::ellipse(50, y, 20, 8), 1.2f), darker(gold, 0.35f));
    }
}

void iconEdit(Canvas& c, Rgba ink) {
    // Shaft and point share one turn about the field's centre, which keeps them joined. The
    // negative angle, about 43 degrees, turns anticlockwise and swings the point to the lower
    // right; the line underneath is not turned.
    const Affine tilt = Affine::rotateAbout(-0.75f, 50, 50);
    c.fill(Path::roundRect(44, 22, 12, 44, 3).transformed(tilt), ink);
    c.fill(Path::polygon({{44, 68}, {56, 68}, {50, 80}}).transformed(tilt), ink);
    c.fill(strokeLine({{26, 78}, {74, 78}}, 4), ink);
}

void iconHanger(Canvas& c, Rgba ink) {
    c.fill(strokeLine(smoothLine({{44, 30}, {50, 24}, {56, 30}, {50, 38}}), 4.5f), ink);
    c.fill(strokeLine({{50, 38}, {20, 62}, {80, 62}, {50, 38}}, 5), ink);
}

// One row of the icon table. The name is used to build the standard picture name, such as
// "IconCamera", while the words are what iconFor compares with a requested name.
struct IconEntry {
    const char* name;
    Icon draw;
    std::vector<std::string_view> words;
    Rgba disc;  // the button's colour, so that neighbouring buttons tell apart
};

// The body shared by the two sound icons. It stays left of x = 52, leaving the right side free for
// the waves or the cross.
void speaker(Canvas& c, Rgba ink) {
    c.fill(Path::roundRect(24, 40, 14, 20, 3)
               .add(Path::polygon({{36, 40}, {52, 27}, {52, 73}, {36, 60}}))
               .united(),
           ink);
}

void iconSoundOn(Canvas& c, Rgba ink) {
    speaker(c, ink);
    c.fill(strokeLine(smoothLine({{60, 39}, {65, 50}, {60, 61}}), 5), ink);
    c.fill(strokeLine(smoothLine({{67, 31}, {75, 50}, {67, 69}}), 5), ink);
}

void iconSoundOff(Canvas& c, Rgba ink) {
    speaker(c, ink);
    c.fill(strokeLine({{60, 41}, {76, 59}}, 6).add(strokeLine({{76, 41}, {60, 59}}, 6)).united(), ink);
}

void iconGear(Canvas& c, Rgba ink) {
    // The circle is slightly larger than the star's inner radius, 24 against 23, so it fills the
    // notches and leaves eight short teeth.
    c.fill(Path::star(50, 50, 30, 23, 8).add(Path::circle(50, 50, 24)).united(), ink);
    c.fill(Path::circle(50, 50, 9), withAlpha(plum, 0.55f));
}

// The order of the rows is part of the lookup, as the first row with a matching word wins. "Clock"
// stands before "Lock" because its name contains "lock", and "SwitchCamera" stands before "Camera"
// for the same reason. A new row has to go where its own "Icon" name does not meet a word of an
// earlier row.
const std::vector<IconEntry>& icons() {
    static const std::vector<IconEntry> list = {
        // First: "IconSoundOn" holds "undo", which would draw the reset arrow.
        {"SoundOff", iconSoundOff, {"soundoff", "mute", "silent"}, peach},
        {"SoundOn", iconSoundOn, {"soundon", "sound", "speaker", "volume"}, mint},
        {"Settings", iconGear, {"settings", "gear", "options"}, lavender},
        {"SwitchCamera", iconSwitch, {"switch", "flip", "rotate"}, lavender},
        {"Shutter", iconShutter, {"shutter", "snap", "capture", "slikaj"}, rose},
        {"Camera", iconCamera, {"camera", "photo", "screenshot"}, rose},
        {"Close", iconClose, {"close", "exit", "cancel", "zatvori"}, rose},
        {"Check", iconCheck, {"check", "done", "claim", "confirm"}, mint},
        {"Play", iconPlay, {"play", "start"}, mint},
        {"Share", iconShare, {"share"}, sky},
        {"Save", iconSave, {"save", "download", "gallery"}, mint},
        {"Post", iconPost, {"post", "text", "message", "facebook"}, sky},
        {"Picture", iconPicture, {"picture", "image", "background", "instagram"}, lavender},
        {"Heart", iconHeart, {"heart", "like", "love"}, rose},
        {"Star", iconStar, {"star", "rate", "twitter"}, sky},
        {"Clock", iconClock, {"clock", "time", "soon"}, peach},
        {"Gift", iconGift, {"gift", "present", "reward"}, lavender},
        {"Language", iconGlobe, {"language", "globe", "jezik"}, sky},
        {"Privacy", iconShield, {"privacy", "policy", "shield"}, lavender},
        {"Video", iconVideo, {"video", "movie", "watch"}, peach},
        {"Hand", iconHand, {"hand", "gesture", "tutorial"}, lavender},
        {"Looks", iconLooks, {"looks", "closet"}, rose},
        {"Undo", iconUndo, {"undo"}, sky},
        {"Redo", iconRedo, {"redo"}, sky},
        {"Dice", iconDice, {"dice", "random"}, lavender},
        {"Lock", iconLock, {"lock"}, peach},
        {"Reset", iconReset, {"reset", "undo", "remove"}, peach},
        {"Back", iconArrow, {"back", "arrow", "left", "prev"}, lavender},
        {"Plus", iconPlus, {"plus", "add", "more", "free"}, mint},
        {"Coins", iconCoins, {"coins", "money", "shop", "inapp"}, cream},
        {"Edit", iconEdit, {"edit", "pencil", "write", "keyboard"}, peach},
        {"Categories", iconHanger, {"categor", "hanger", "wardrobe", "menu"}, rose},
    };
    return list;
}

// Returns a pointer into the static table, so it stays valid for the whole run and the caller must
// not free it. Null means that no row matches, which the callers handle with a plain disc or a
// star.
const IconEntry* iconFor(std::string_view name) {
    for (const IconEntry& e : icons()) {
        if (hasWord(name, e.words)) return &e;
    }
    return nullptr;
}

// ---- Category pictures --------------------------------------------------------------------

struct CategoryEntry {
    const char* name;
    // An invented item that stands for the category; drawItemPicture draws it like an item of the
    // catalogue.
    CatalogueItem item;
    std::vector<std::string_view> words;
};

// Fills in just the fields set here and leaves the others at their defaults. The slot number goes
// into layerIndex, and the accent becomes the decal colour.
CatalogueItem sample(int slot, const char* name, Rgba color, Rgba accent) {
    CatalogueItem item;
    item.layerIndex = slot;
    item.name = name;
    item.color = color;
    item.colorDecal = accent;
    return item;
}

// Here too the first matching row wins. The order has a second use: categoryArt picks a row by
// number when no word fits, and takes the first one when there is no number either.
const std::vector<CategoryEntry>& categories() {
    static const std::vector<CategoryEntry> list = {
        {"Tops", sample(1, "Tee", rgb(0xfbe3ea), rose), {"top", "shirt", "majic"}},
        {"Bottoms", sample(2, "Skirt", rgb(0xd8ccf6), rose), {"bottom", "skirt", "pant", "trouser"}},
        {"Dresses", sample(3, "Dress", rgb(0xffd9e4), gold), {"dress", "haljin"}},
        {"Shoes", sample(5, "Heels", rgb(0xf49ab8), gold), {"shoe", "cipel"}},
        {"Accessories", sample(4, "Shoulder bag", rgb(0xf2a6c0), gold), {"accessor", "bag", "torb"}},
        {"Hair", sample(0, "Long waves", rgb(0xb77a55), rose), {"hair", "kos"}},
        {"Makeup", sample(9, "Glam", rgb(0xd9607a), rose), {"makeup", "make-up", "sminka", "lips"}},
        {"Eyes", sample(10, "EyesBlue", rgb(0x3f7fc4), rose), {"eye", "skin", "oci"}},
    };
    return list;
}

// ---- Pictures ------------------------------------------------------------------------------

Image roundButton(Rgba base, const Icon* icon) {
    Art a(256, 256);
    const Path disc = Path::circle(50, 48, 40);
    soft(a.canvas, disc, base, 3);
    gloss(a.canvas, 50, 12, 56, 26);
    if (icon) {
        // Moves the icon's centre to the origin, shrinks it to 0.78 and sets it on the disc's
        // centre, which lies at y = 48. The factor 2.56 that follows turns units into the pixels
        // of a 256-pixel picture, so (50, 50) ends at about (128, 123).
        const Affine place =
            Affine::translate(-50, -50).then(Affine::scaled(0.78f)).then(Affine::translate(50, 48));
        // The icon is drawn twice, first in translucent plum 1.5 units lower as a shadow, then in
        // white. The shift is applied before the pixel scaling and therefore counts in units.
        a.canvas.setTransform(place.then(Affine::translate(0, 1.5f)).then(Affine::scaled(2.56f)));
        (*icon)(a.canvas, withAlpha(plum, 0.3f));
        a.canvas.setTransform(place.then(Affine::scaled(2.56f)));
        (*icon)(a.canvas, white);
    }
    return a.canvas.toImage(4);
}

Image categoryButton(const CategoryEntry& entry) {
    Art a(256, 256);
    soft(a.canvas, Path::circle(50, 48, 40), cream, 3);
    a.canvas.fill(Path::circle(50, 48, 33),
                  linear({0, 15}, lighter(blush, 0.5f), {0, 81}, lighter(lavender, 0.4f)));
    // Shrinks the item to 0.6 and centres it at (50, 49), inside the inner disc of radius 33. No
    // pattern is passed, so the sample is drawn from its colours alone.
    a.canvas.setTransform(Affine::translate(-50, -50)
                              .then(Affine::scaled(0.6f))
                              .then(Affine::translate(50, 49))
                              .then(Affine::scaled(2.56f)));
    drawItemPicture(a.canvas, entry.item, nullptr);
    return a.canvas.toImage(4);
}

// The accessory reset button of a slot: the accessory with a small cross over it.
Image resetButton(int slot) {
    static const char* const names[] = {
        "", "", "", "", "Shoulder bag", "", "Thin belt", "Chain necklace", "Sun hat"};
    Art a(256, 256);
    soft(a.canvas, Path::circle(50, 48, 40), cream, 3);
    // The table is indexed by slot. Clamping to 4 through 8 keeps the index inside its nine
    // entries, even if a caller passes another number.
    CatalogueItem item = sample(slot, names[std::clamp(slot, 4, 8)], rose, gold);
    if (slot == 7) item.color = gold;
    a.canvas.setTransform(Affine::translate(-50, -50)
                              .then(Affine::scaled(0.62f))
                              .then(Affine::translate(50, 50))
                              .then(Affine::scaled(2.56f)));
    drawItemPicture(a.canvas, item, nullptr);
    // Returns to plain field units; otherwise the small cross would be shrunk and moved along with
    // the accessory.
    a.canvas.setTransform(Affine::scaled(2.56f));
    soft(a.canvas, Path::circle(78, 22, 13), rose, 1.6f);
    a.canvas.fill(strokeLine({{73, 17}, {83, 27}}, 3.2f).add(strokeLine({{83, 17}, {73, 27}}, 3.2f)).united(),
                  white);
    return a.canvas.toImage(4);
}

Image glow() {
    Art a(128, 128);
    // The gradient reaches full transparency at radius 48, the same as the circle's, so the glow
    // has no visible border.
    a.canvas.fill(Path::circle(50, 50, 48), radial({50, 50}, 48, rgb(0xffffff, 1), rgb(0xffffff, 0)));
    return a.canvas.toImage(4);
}

// The emblem: a dress on a hanger inside a pastel medallion, with sparkles.
void emblem(Canvas& c, const Affine& place) {
    // `place` maps the emblem's own 100 x 100 field to pixels, which lets appIcon fill a whole
    // picture with it and logo use it as a small part. The canvas is left with this transform, so
    // the caller sets its own before drawing on.
    c.setTransform(place);
    soft(c, Path::star(50, 50, 46, 42, 24), blush, 2.2f);
    c.fill(Path::circle(50, 50, 36), linear({0, 14}, cream, {0, 86}, lighter(lavender, 0.45f)));
    c.fill(strokePath(Path::circle(50, 50, 36), 1.2f), withAlpha(rose, 0.7f));
    // The dress is shrunk and set a little low, at y = 54, to leave room at the top for the
    // hanger's hook. The transform is put back to `place` before the hook and the sparkles.
    c.setTransform(
        Affine::translate(-50, -50).then(Affine::scaled(0.62f)).then(Affine::translate(50, 54)).then(place));
    drawItemPicture(c, sample(3, "Party dress", rgb(0xf28db0), gold), nullptr);
    c.setTransform(place);
    c.fill(strokeLine(smoothLine({{46, 24}, {50, 19}, {54, 23}, {50, 27}}), 1.6f), plum);
    for (Pt p : {Pt{26, 30}, Pt{74, 34}, Pt{70, 70}})
        c.fill(Path::star(p.x, p.y, 5, 1.4f, 4), gold);
}

}  // namespace

Image appIcon(int size) {
    Art a(size, size);
    emblem(a.canvas, Affine::scaled(float(size) / 100));
    return a.canvas.toImage(4);
}

namespace {

// The title: the game's name in a fashion serif beside the emblem, white-rimmed on a soft shadow.
// Without the font the emblem stands alone.
Image logo() {
    Art a(1024, 352);
    Canvas& c = a.canvas;
    const float scale = 10.24f;
    float width = 0;
    const auto word = lettering("Atelier", "Noto Serif Display", 15, &width);
    if (!word) {
        // The picture is 1024 x 352, so the field is about 34.4 units high. At 0.34 the emblem is
        // 34 units tall and nearly fills it.
        emblem(c, Affine::translate(-50, -50)
                      .then(Affine::scaled(0.34f))
                      .then(Affine::translate(50, a.h / 2))
                      .then(Affine::scaled(scale)));
        return c.toImage(4);
    }
    const float emblemSize = 30;
    // The word shrinks to fit beside the emblem with a margin on both sides.
    const float fit = std::min(1.f, (92 - emblemSize - 3) / width);
    width *= fit;
    const float total = emblemSize + 3 + width;
    const float left = (100 - total) / 2;
    emblem(c, Affine::scaled(emblemSize / 100)
                  .then(Affine::translate(left, (a.h - emblemSize) / 2))
                  .then(Affine::scaled(scale)));
    c.setTransform(Affine::scaled(scale));
    // The offset below the middle shrinks with the word, so smaller lettering stays centred in
    // height.
    const float baseline = a.h / 2 + 7.5f * fit;
    const Path title =
        word->transformed(Affine::scaled(fit).then(Affine::translate(left + emblemSize + 3, baseline)));
    c.shadow(title, withAlpha(plum, 0.35f), 2.5f, {0, 1.2f});
    // Unlike in soft, the rim goes under the fill. The letters then cover its inner part and keep
    // their full weight, with white showing only around them.
    c.fill(strokePath(title, 2.4f), white);
    const float top = baseline - 16 * fit;
    c.fill(title, linear({0, top}, rgb(0xf07aa5), {0, baseline + 3}, rgb(0x9b3f78)));
    c.fill(title, linear({0, top}, rgb(0xffffff, 0.45f), {0, top + 9 * fit}, rgb(0xffffff, 0)));
    for (Pt p : {Pt{left + emblemSize + 1, top - 2}, Pt{left + total, top - 3},
                 Pt{left + total - 4, baseline + 4}}) {
        c.fill(Path::star(p.x, p.y, 2.6f, 0.7f, 4), gold);
    }
    return c.toImage(4);
}

// The gift card's picture: a wrapped present with a bow.
Image giftBox() {
    Art a(256, 256);
    Canvas& c = a.canvas;
    c.shadow(Path::ellipse(50, 88, 32, 4), withAlpha(plum, 0.25f), 4);
    soft(c, Path::roundRect(20, 44, 60, 42, 5), blush, 1.6f);
    soft(c, Path::roundRect(14, 32, 72, 16, 5), lighter(rose, 0.15f), 1.6f);
    // The band runs from the lid's top at 32 to the box's bottom at 86, so box and lid have to be
    // painted before it.
    c.fill(Path::rect(44, 32, 12, 54), lavender);
    c.fill(strokePath(Path::rect(44, 32, 12, 54), 0.8f), rgb(0xffffff, 0.8f));
    for (float s : {-1.f, 1.f}) {
        Path loop;
        loop.moveTo({50, 32})
            .quadTo({50 + s * 6, 8}, {50 + s * 24, 14})
            .quadTo({50 + s * 26, 28}, {50, 32})
            .close();
        soft(c, loop, lavender, 1.2f);
    }
    c.fill(Path::circle(50, 31, 5), lighter(lavender, 0.2f));
    for (Pt p : {Pt{14, 18}, Pt{86, 22}})
        c.fill(Path::star(p.x, p.y, 6, 1.6f, 4), gold);
    return c.toImage(4);
}

// A photo-mode hint's pill, with `drawIcon(canvas)` drawn at its left and right places and
// `drawArrows(canvas, arrow)` over them, in the pill's units.
template <typename DrawIcon, typename DrawArrows>
Image hintPill(DrawIcon drawIcon, DrawArrows drawArrows) {
    Art a(512, 256);
    Canvas& c = a.canvas;
    const Path pill = Path::roundRect(3, 3, 94, a.h - 6, (a.h - 6) / 2);
    c.fill(pill, withAlpha(plum, 0.55f));
    c.fill(strokePath(pill, 0.8f), rgb(0xffffff, 0.7f));
    // Each picture is shrunk to 44 units and centred at x = 28 or x = 72, so the two fill 6 to 50
    // and 50 to 94 without overlapping.
    const Affine left =
        Affine::translate(-50, -50).then(Affine::scaled(0.44f)).then(Affine::translate(28, 26));
    const Affine right =
        Affine::translate(-50, -50).then(Affine::scaled(0.44f)).then(Affine::translate(72, 26));
    c.setTransform(left.then(Affine::scaled(5.12f)));
    // The flag tells the drawing function which place it is filling: true for the left, false for
    // the right.
    drawIcon(c, true);
    c.setTransform(right.then(Affine::scaled(5.12f)));
    drawIcon(c, false);
    c.setTransform(Affine::scaled(5.12f));
    // Draws a line with a head that reaches 3 units beyond `to`: from (66, 14) to (58, 14) the tip
    // ends at (55, 14). The two points must differ, since the direction is divided by their
    // distance.
    auto arrow = [&](Pt from, Pt to) {
        c.fill(strokeLine({from, to}, 1.6f), white);
        const Pt d = (to - from) * (1 / length(to - from));
        const Pt n{-d.y, d.x};
        c.fill(Path::polygon({to + d * 3, to + n * 2.5f, to - n * 2.5f}), white);
    };
    // Passes only the arrow function, which already holds the canvas. The plain pill units were
    // set just above, so arrow coordinates are not affected by the icons' shrinking.
    drawArrows(arrow);
    return c.toImage(4);
}

// The photo-mode hint: a hand pinching and a hand dragging, on a soft dark pill.
Image gestureHint() {
    return hintPill([](Canvas& c, bool) { iconHand(c, white); },
                    [](auto arrow) {
                        // Pinch: two arrows towards each other over the first hand; drag: arrows
                        // out to both sides.
                        arrow(Pt{13, 9.5f}, Pt{17.5f, 13});
                        arrow(Pt{47, 45}, Pt{41.5f, 40.5f});
                        // The drag arrows start 14 units apart and point away from each other,
                        // above the second hand.
                        arrow(Pt{66, 14}, Pt{58, 14});
                        arrow(Pt{80, 14}, Pt{88, 14});
                    });
}

// A mouse seen from above, its wheel or its right button marked.
void mouseGlyph(Canvas& c, Rgba ink, Rgba mark, bool markWheel) {
    c.fill(Path::roundRect(32, 16, 36, 64, 18), ink);
    c.fill(strokeLine({{50, 17}, {50, 40}}, 2.5f), withAlpha(plum, 0.8f));
    c.fill(strokeLine({{33, 40}, {67, 40}}, 2.5f), withAlpha(plum, 0.8f));
    if (markWheel) {
        // The wheel lies on the middle line at x = 50, the right button within the body's right
        // half, from 53 to 65. mouseGestureHint marks the wheel in the left picture and the button
        // in the right one.
        c.fill(Path::roundRect(46, 22, 8, 14, 4), mark);
    } else {
        c.fill(Path::roundRect(53, 20, 12, 17, 6), mark);
    }
}

// The photo-mode hint for the desktop: the wheel zooms, the right button drags.
Image mouseGestureHint() {
    return hintPill([](Canvas& c, bool first) { mouseGlyph(c, white, gold, first); },
                    [](auto arrow) {
                        arrow(Pt{42, 21}, Pt{42, 14});  // the wheel: up and down
                        arrow(Pt{42, 31}, Pt{42, 38});
                        arrow(Pt{62, 26}, Pt{56, 26});  // the right button: to both sides
                        arrow(Pt{82, 26}, Pt{88, 26});
                    });
}

Image pillButton(Rgba base, int width, int height) {
    Art a(width, height);
    const float m = 6;
    // The extra 2 units taken off the height leave space below the pill for the shadow, which soft
    // shifts downwards.
    const Path pill = Path::roundRect(m, m, 100 - 2 * m, a.h - 2 * m - 2, (a.h - 2 * m) / 2);
    soft(a.canvas, pill, base);
    gloss(a.canvas, 50, m + 2, 100 - 4 * m, (a.h - 2 * m) * 0.42f);
    return a.canvas.toImage(4);
}

// A filter chip above the item list: a small pill, cream with a rose rim while it waits, filled
// rose with a gloss once chosen, so the chosen filter reads at a glance.
Image filterChip(bool chosen) {
    Art a(256, 96);
    const float m = 5;
    // Both states use this one outline, so a chip does not change its size or place when it is
    // chosen.
    const Path pill = Path::roundRect(m, m, 100 - 2 * m, a.h - 2 * m - 1.5f, (a.h - 2 * m) / 2);
    if (chosen) {
        soft(a.canvas, pill, rose, 1.8f);
        gloss(a.canvas, 50, m + 1.5f, 100 - 5 * m, (a.h - 2 * m) * 0.4f);
        return a.canvas.toImage(4);
    }
    a.canvas.shadow(pill, withAlpha(plum, 0.18f), 3, {0, 1.5f});
    a.canvas.fill(pill, linear({0, 0}, cream, {0, a.h}, lighter(blush, 0.75f)));
    a.canvas.fill(strokePath(pill, 1.6f), withAlpha(rose, 0.85f));
    return a.canvas.toImage(4);
}

// The strip behind the chips: the tiles scroll under it, so it is opaque, and its lower edge
// fades so the tiles slide out of sight softly.
Image filterBand() {
    Art a(256, 128);
    Canvas& c = a.canvas;
    // With a field 50 units high, the solid part ends at 40. The fading part starts 6 units
    // earlier, at 34, so it covers the rounded lower corners and the join is straight.
    const float solid = a.h * 0.8f;
    c.fill(Path::roundRect(2, 0, 96, solid, 6), linear({0, 0}, cream, {0, solid}, lighter(blush, 0.8f)));
    c.fill(Path::rect(2, solid - 6, 96, a.h - solid + 6),
           linear({0, solid - 6}, lighter(blush, 0.8f), {0, a.h}, withAlpha(cream, 0)));
    return c.toImage(4);
}

Image squareButton(Rgba base) {
    Art a(256, 256);
    soft(a.canvas, Path::roundRect(10, 8, 80, 80, 20), base, 3);
    gloss(a.canvas, 50, 12, 64, 26);
    return a.canvas.toImage(4);
}

Image panel(int width, int height, Rgba base) {
    Art a(width, height);
    const float m = 4;
    const Path card = Path::roundRect(m, m, 100 - 2 * m, a.h - 2 * m - 1.5f, 9);
    a.canvas.shadow(card, withAlpha(plum, 0.25f), 4, {0, 1.5f});
    a.canvas.fill(card, linear({0, 0}, lighter(base, 0.6f), {0, a.h}, base));
    // A scatter of tiny hearts and dots, barely there, for the fashion feel.
    Random rnd(21);
    // The generator starts from a fixed number, so the scatter is the same on each run and
    // unchanged panels keep the same bytes. Every third mark is a heart, giving 9 hearts and 17
    // dots.
    for (int i = 0; i < 26; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before y on any
        // compiler. Both stay 4 units inside the card's margin; on a 512 x 384 panel y runs from 8
        // to 67.
        const Pt p{rnd.range(m + 4, 96 - m), rnd.range(m + 4, a.h - m - 4)};
        if (i % 3 == 0) {
            a.canvas.fill(Path::heart(p.x, p.y, 2.4f), withAlpha(rose, 0.07f));
        } else {
            a.canvas.fill(Path::circle(p.x, p.y, 0.55f), withAlpha(lavender, 0.2f));
        }
    }
    a.canvas.fill(
        strokePath(Path::roundRect(m + 2.2f, m + 2.2f, 100 - 2 * m - 4.4f, a.h - 2 * m - 5.9f, 7), 0.7f),
        withAlpha(blush, 0.9f));
    a.canvas.fill(strokePath(card, 1.6f), white);
    return a.canvas.toImage(4);
}

Image coin(int size) {
    Art a(size, size);
    Canvas& c = a.canvas;
    // The dark disc lies 3 units lower than the face painted over it, and the sliver left visible
    // reads as the coin's thickness.
    c.fill(Path::circle(50, 52, 44), darker(gold, 0.3f));
    c.fill(Path::circle(50, 49, 44), radial({38, 34}, 60, lighter(gold, 0.45f), darker(gold, 0.08f)));
    c.fill(Path::ring(50, 49, 36, 32), darker(gold, 0.18f));
    // A dark heart 2 units below a light one makes the emblem look raised, so the dark one has to
    // come first.
    c.fill(Path::heart(50, 52, 38), darker(gold, 0.2f));
    c.fill(Path::heart(50, 50, 38), lighter(gold, 0.35f));
    c.fill(Path::ellipse(36, 30, 12, 6).transformed(Affine::rotateAbout(-0.6f, 36, 30)),
           rgb(0xffffff, 0.55f));
    c.fill(strokePath(Path::circle(50, 49, 44), 1.6f), withAlpha(darker(gold, 0.4f), 0.8f));
    return c.toImage(4);
}

Image coinStack() {
    Art a(256, 256);
    iconCoins(a.canvas, white);
    return a.canvas.toImage(4);
}

Image badge(bool sale) {
    Art a(160, 160);
    Canvas& c = a.canvas;
    const Rgba base = sale ? peach : rose;
    const Path burst = Path::star(50, 50, 46, 38, 14);
    c.shadow(burst, withAlpha(plum, 0.3f), 4, {0, 2});
    c.fill(burst, linear({0, 4}, lighter(base, 0.3f), {0, 96}, darker(base, 0.08f)));
    c.fill(strokePath(burst, 2.2f), white);
    if (sale) {
        // A percent sign.
        c.fill(strokeLine({{36, 66}, {64, 34}}, 7), white);
        c.fill(Path::ring(36, 38, 8, 3.8f), white);
        c.fill(Path::ring(64, 62, 8, 3.8f), white);
    } else {
        c.fill(Path::star(50, 50, 24, 9, 4), white);
        c.fill(Path::star(70, 30, 8, 3, 4), rgb(0xffffff, 0.9f));
    }
    return c.toImage(4);
}

Image tile() {
    Art a(256, 256);
    const Path card = Path::roundRect(4, 4, 92, 92, 14);
    a.canvas.shadow(card, withAlpha(plum, 0.22f), 4, {0, 1.5f});
    a.canvas.fill(card, linear({0, 4}, cream, {0, 96}, lighter(blush, 0.55f)));
    a.canvas.fill(strokePath(card, 2), white);
    return a.canvas.toImage(4);
}

Image frame() {
    Art a(512, 384);
    Canvas& c = a.canvas;
    Path border = Path::roundRect(3, 3, 94, a.h - 6, 6);
    // The inner rectangle is added in reverse, so it cuts a hole and the middle stays transparent
    // for whatever the frame surrounds. The border left is 6 units wide.
    border.add(Path::roundRect(9, 9, 82, a.h - 18, 2.5f).reversed());
    c.shadow(border, withAlpha(plum, 0.3f), 3, {0, 1});
    c.fill(border, linear({0, 0}, lighter(blush, 0.35f), {100, a.h}, lighter(lavender, 0.2f)));
    c.fill(strokePath(Path::roundRect(3, 3, 94, a.h - 6, 6), 1), white);
    c.fill(strokePath(Path::roundRect(9, 9, 82, a.h - 18, 2.5f), 0.8f), white);
    // Little hearts and a bow at the top.
    for (Pt p : {Pt{6, 6}, Pt{94, 6}, Pt{6, a.h - 6}, Pt{94, a.h - 6}})
        c.fill(Path::heart(p.x, p.y, 5), white);
    for (float s : {-1.f, 1.f}) {
        Path wing;
        wing.moveTo({50, 5})
            .quadTo({50 + s * 8, -3}, {50 + s * 12, 3})
            .quadTo({50 + s * 10, 11}, {50, 5})
            .close();
        soft(c, wing, rose, 0.8f);
    }
    c.fill(Path::circle(50, 5, 2.4f), rose);
    return c.toImage(4);
}

Image ribbon() {
    Art a(512, 128);
    Canvas& c = a.canvas;
    const float h = a.h;
    for (float s : {-1.f, 1.f}) {
        // The tails are mirrored by s: the left one spans 2 to 16 with its notch at 7, the right
        // one 84 to 98 with its notch at 93. The body, from 10 to 90, is painted later and covers
        // their inner ends.
        const float x = s < 0 ? 2.f : 98.f;
        c.fill(Path::polygon({{x, h * 0.3f},
                              {x - s * 14, h * 0.3f},
                              {x - s * 14, h * 0.9f},
                              {x, h * 0.9f},
                              {x - s * 5, h * 0.6f}}),
               darker(rose, 0.12f));
    }
    soft(c, Path::roundRect(10, h * 0.12f, 80, h * 0.66f, 4), rose, 1.4f);
    return c.toImage(4);
}

Image toast() {
    Art a(512, 128);
    const Path pill = Path::roundRect(3, 3, 94, a.h - 6, (a.h - 6) / 2);
    a.canvas.fill(pill, withAlpha(plum, 0.82f));
    a.canvas.fill(strokePath(pill, 0.8f), rgb(0xffffff, 0.6f));
    return a.canvas.toImage(4);
}

Image sparkle() {
    Art a(128, 128);
    a.canvas.fill(Path::circle(50, 50, 30), radial({50, 50}, 30, rgb(0xffffff, 0.8f), rgb(0xffffff, 0)));
    a.canvas.fill(Path::star(50, 50, 46, 7, 4), white);
    return a.canvas.toImage(4);
}

Image flash() {
    Art a(128, 128);
    a.canvas.fill(Path::rect(0, 0, 100, 100), white);
    return a.canvas.toImage(4);
}

Image symbol(const Icon& icon, Rgba color) {
    Art a(256, 256);
    // The shadow copy goes first, 2 units lower, so a white glyph stays readable on a light
    // background without a disc behind it.
    a.canvas.setTransform(Affine::translate(0, 2).then(Affine::scaled(2.56f)));
    icon(a.canvas, withAlpha(plum, 0.3f));
    a.canvas.setTransform(Affine::scaled(2.56f));
    icon(a.canvas, color);
    return a.canvas.toImage(4);
}

// The highlighted day: a card of the day cards' shape, a little larger, with a gold frame. It is
// opaque, so the day's own amount underneath gives way to the marker's.
Image dayMarker() {
    Art a(256, 256);
    const Path card = Path::roundRect(3, 3, 94, 94, 15);
    a.canvas.shadow(card, withAlpha(plum, 0.3f), 3, {0, 1.5f});
    a.canvas.fill(card, linear({0, 6}, lighter(gold, 0.4f), {0, 94}, darker(gold, 0.1f)));
    const Path inside = Path::roundRect(10, 10, 80, 80, 9);
    a.canvas.fill(inside, linear({0, 10}, cream, {0, 90}, lighter(blush, 0.7f)));
    a.canvas.fill(strokePath(card, 1.5f), white);
    return a.canvas.toImage(4);
}

Image pedestal() {
    Art a(512, 192);
    Canvas& c = a.canvas;
    c.shadow(Path::ellipse(50, a.h * 0.62f, 46, a.h * 0.28f), withAlpha(plum, 0.3f), 4);
    // In a field 37.5 units high, the centres at 0.58 and 0.46 are 4.5 units apart. That much of
    // the darker ellipse shows below the top face as its side.
    c.fill(Path::ellipse(50, a.h * 0.58f, 46, a.h * 0.3f), darker(blush, 0.12f));
    c.fill(Path::ellipse(50, a.h * 0.46f, 46, a.h * 0.3f),
           radial({40, a.h * 0.35f}, 60, lighter(blush, 0.6f), blush));
    c.fill(strokePath(Path::ellipse(50, a.h * 0.46f, 46, a.h * 0.3f), 1.2f), white);
    return c.toImage(4);
}

// Lets the tests below pass a plain list in braces; the comparison itself is hasWord's.
bool has(std::string_view name, std::initializer_list<std::string_view> words) {
    return hasWord(name, words);
}

// A colour by the name's words, so "ButtonMint" and "PanelLavender" come out as they say.
Rgba tintFor(std::string_view name, Rgba fallback) {
    // The first colour found wins, so a name holding both "mint" and "gold" comes out mint. "Dark"
    // is last and gives rose, as in "PanelDark".
    if (has(name, {"mint", "green"})) return mint;
    if (has(name, {"lavender", "violet", "purple", "lila"})) return lavender;
    if (has(name, {"peach", "orange"})) return peach;
    if (has(name, {"sky", "blue"})) return sky;
    if (has(name, {"gold", "yellow"})) return gold;
    if (has(name, {"cream", "white"})) return cream;
    if (has(name, {"rose", "pink", "dark"})) return rose;
    return fallback;
}

}  // namespace

// The names that are made even if no scene asks for them. Icon and category names come from their
// tables, so a new row adds its picture to the generator's plan without a change here.
const std::vector<std::string>& standardInterfaceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out = {
            "ButtonRound", "ButtonPill", "ButtonSquare", "ButtonBuy", "ButtonMint", "ButtonLavender",
            "Panel",       "PanelWide",  "PanelTall",    "Tile",      "Coin",       "CoinStack",
            "BadgeNew",    "BadgeSale",  "Frame",        "Ribbon",    "Toast",      "Sparkle",
            "Flash",       "DayMarker",  "Pedestal",     "Glow",      "Logo",       "Gift",
            "AppIcon",     "Reset4",     "Reset6",       "Reset7",    "Reset8"};
        for (const IconEntry& e : icons())
            out.push_back(std::string("Icon") + e.name);
        for (const CategoryEntry& e : categories())
            out.push_back(std::string("Category") + e.name);
        return out;
    }();
    return names;
}

namespace {

// "Category3": the number at the end of a name, or -1.
int trailingNumber(std::string_view name) {
    size_t i = name.size();
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can hold for letters outside ASCII.
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1])))
        --i;
    // More than three digits count as no number, so "Photo2024" gives -1 while "Category12" gives
    // 12. The limit also keeps std::stoi within range.
    if (i == name.size() || name.size() - i > 3) return -1;
    return std::stoi(std::string(name.substr(i)));
}

Image categoryArt(std::string_view name, const std::vector<std::string>& catalogue) {
    const int number = trailingNumber(name);
    std::string words(name);
    // The number counts from zero in the catalogue's list, and the category's name found there
    // replaces the picture's name for the search. If the number lies outside the list, the
    // picture's own name is searched, so "CategoryHair" works too.
    if (number >= 0 && size_t(number) < catalogue.size()) words = catalogue[size_t(number)];
    for (const CategoryEntry& e : categories()) {
        if (hasWord(words, e.words)) return categoryButton(e);
    }
    const size_t n = categories().size();
    // When no word fits, the number picks a row and wraps around the eight: "Category9" without a
    // catalogue gives row 1, the bottoms. Without a number it is row 0.
    return categoryButton(categories()[number >= 0 ? size_t(number) % n : 0]);
}

}  // namespace

// The order of these tests is the rule for names that hold several words, so a new test has to be
// placed with the ones below it in mind. The narrow cases come first, and the broad words for
// icons and pills come near the end.
Image makeInterfaceArt(std::string_view name, const std::vector<std::string>& catalogueCategories) {
    // Handled before anything else, since "AppIcon" also contains "icon" and would otherwise end
    // as a round button.
    if (lowerCase(name) == "appicon") return appIcon(kWindowIconSize);
    // True only for names that begin with "icon". It keeps "IconGift", for example, from becoming
    // the large gift box instead of a button.
    const bool isIcon = lowerCase(name).starts_with("icon");
    if (has(name, {"filterchip"})) return filterChip(has(name, {"chosen"}));
    if (has(name, {"filterband"})) return filterBand();
    if (!isIcon && has(name, {"category", "kategorij"})) return categoryArt(name, catalogueCategories);
    // Only the slots 4 to 8 have this picture. "IconReset" ends in no number, gets -1 and goes on
    // to the icon tests.
    if (has(name, {"reset"}) && trailingNumber(name) >= 4 && trailingNumber(name) <= 8)
        return resetButton(trailingNumber(name));
    if (has(name, {"glow", "halo"})) return glow();
    if (has(name, {"gesture", "tutorial", "hint"}))
        return has(name, {"mouse"}) ? mouseGestureHint() : gestureHint();
    if (has(name, {"logo", "emblem"})) return logo();
    if (!isIcon && has(name, {"gift", "present", "poklon"}) && !has(name, {"button"})) return giftBox();
    // Has to precede the coin test, because "CoinStack" contains "coin" as well.
    if (has(name, {"coinstack", "coins_stack", "stack"})) return coinStack();
    if (has(name, {"coin", "novac", "money"}) && !has(name, {"button", "panel", "icon"})) return coin(128);
    if (has(name, {"badge", "new", "bedz"})) return badge(has(name, {"sale"}));
    if (has(name, {"sale", "discount", "percent"})) return badge(true);
    if (has(name, {"frame", "okvir"})) return frame();
    if (has(name, {"toast"})) return toast();
    if (has(name, {"ribbon", "banner", "title"})) return ribbon();
    if (has(name, {"sparkle", "particle", "glint"})) return sparkle();
    if (has(name, {"flash", "blic"})) return flash();
    if (has(name, {"daymarker", "marker"})) return dayMarker();
    if (has(name, {"pedestal", "podium"})) return pedestal();
    if (has(name, {"tile", "slot", "kartica"})) return tile();
    if (has(name, {"panel", "card", "board", "popup", "window"})) {
        // Panels are settled before the pill test further down, which also looks for "wide"; in
        // the other order "PanelWide" would turn into a button.
        const Rgba base = tintFor(name, cream);
        if (has(name, {"wide"})) return panel(512, 256, base);
        if (has(name, {"tall"})) return panel(384, 512, base);
        return panel(512, 384, base);
    }
    // Looked up once for the symbol, icon and plain button cases below. The pointer may be null,
    // so each of them has its own substitute.
    const IconEntry* icon = iconFor(name);
    // "Symbol" names are the bare white glyphs; "Icon" names stand alone as buttons, glyph on a disc.
    if (has(name, {"symbol"})) return symbol(icon ? icon->draw : iconStar, white);
    // A colour word in the name takes precedence over the icon's own disc colour, and blush is
    // used if there is neither.
    if (has(name, {"icon"}))
        return roundButton(tintFor(name, icon ? icon->disc : blush), icon ? &icon->draw : nullptr);
    // Matches the exact name, so the basic pill is nearly white, while names with other words
    // besides go on to the tinted pills.
    if (lowerCase(name) == "buttonpill") return pillButton(rgb(0xfbf7f8), 512, 160);
    if (has(name, {"pill", "wide", "buy", "long"})) {
        return pillButton(tintFor(name, has(name, {"buy"}) ? mint : rose), 512, 160);
    }
    if (has(name, {"square"})) return squareButton(tintFor(name, blush));
    // The last resort gives every remaining name a picture: a round button, with a glyph if a word
    // matched and bare if not.
    return roundButton(tintFor(name, icon ? icon->disc : blush), icon ? &icon->draw : nullptr);
}

}  // namespace atelier::artgen
