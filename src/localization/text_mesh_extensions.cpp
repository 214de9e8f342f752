#include "localization/text_mesh_extensions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/scene/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/utf8.h"
#include "localization/display_text.h"

namespace atelier {
namespace {

constexpr float kGrow = 1.1f;
constexpr float kShrink = 0.9f;
constexpr float kRowShrink = 0.96f;
// Every loop shrinks by a factor below one; a text with no glyphs never gets smaller, so the
// loops stop at a size no label uses rather than run on.
constexpr float kSmallestSize = 1e-6f;

// The label and its text in reading order. Arabic rows are broken on the reading order and each
// row is shaped and ordered for display on its own, so the first row holds the start of the text.
struct Fitter {
    TextLabel& label;
    Vec2 box;
    std::string text;  // what the label shows, in reading order
    bool shaped = false;
    bool rightToLeft = false;

    Fitter(TextLabel& l, Vec2 b) : label(l), box(b), text(DisplayText::logical(l.text())) {
        shaped = DisplayText::isShaped(l.text());
        rightToLeft = shaped && readsRightToLeft(text);
    }
    void show(std::string logical) {
        text = std::move(logical);
        label.setText(shaped ? DisplayText::shapeRows(text, rightToLeft) : text);
    }
    // The label keeps its display form and the rows it was broken into.
    void done() {
        if (shaped) DisplayText::remember(label.text(), text);
    }

    Vec2 drawn() const {
        const Vec3 size = label.bounds().size();
        return {size.x, size.y};
    }
    bool fits() const {
        const Vec2 r = drawn();
        return r.x <= box.x && r.y <= box.y;
    }
    bool fitsStrictly() const {
        const Vec2 r = drawn();
        return r.x < box.x && r.y < box.y;
    }
    bool tooWideOrHigh() const { return !fits(); }
    bool tooWideAndHigh() const {
        const Vec2 r = drawn();
        return r.x > box.x && r.y > box.y;
    }
    bool canShrink() const { return label.characterSize() > kSmallestSize; }
    void scale(float factor) { label.setCharacterSize(label.characterSize() * factor); }

    void grow() {
        for (Vec2 r = drawn(); r.x * kGrow < box.x && r.y * kGrow < box.y; r = drawn()) {
            scale(kGrow);
            if (drawn() == r) return;  // nothing is drawn, so nothing can grow into the box
        }
    }
    void shrinkWhileWideOrHigh() {
        while (tooWideOrHigh() && canShrink())
            scale(kShrink);
    }
    void shrinkWhileWideAndHigh() {
        while (tooWideAndHigh() && canShrink())
            scale(kShrink);
    }
};

std::optional<Vec2> colliderBox(const TextLabel& label) {
    auto* collider = label.object().getComponent<BoxCollider>();
    if (!collider) return std::nullopt;
    const Vec3 size = collider->bounds().size();
    return Vec2(size.x, size.y);
}

std::vector<std::string> splitWords(const std::string& text, bool hasWhiteSpaces) {
    std::vector<std::string> words;
    if (!hasWhiteSpaces) {
        for (char32_t c : decodeUtf8(text))
            words.push_back(encodeUtf8(std::u32string(1, c)));
        return words;
    }
    size_t start = 0;
    for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start)) {
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    words.push_back(text.substr(start));
    return words;
}

int countBreaks(std::string_view text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

// Adds one word to the rows: on the same row once joining has started and there is room, else on
// a new row; a text that does not fit tries its last-but-one break joined, shrinking in between.
void placeWord(Fitter& fit, const std::string& word, const std::string& sep, bool& joining) {
    int breaks = countBreaks(fit.text);
    const std::string prev = fit.text;
    if (joining) {
        fit.show(prev + sep + word);
        if (fit.tooWideOrHigh()) fit.show(prev + "\n" + word);
    } else {
        fit.show(prev + "\n" + word);
    }
    while (!fit.fits() && fit.canShrink()) {
        const std::string saved = fit.text;
        fit.show(TextMeshExtensions::ReplaceNextOccurence(saved, "\n", sep, breaks));
        if (fit.fitsStrictly()) {
            joining = true;
            return;
        }
        breaks = countBreaks(fit.text);
        fit.scale(kRowShrink);
        fit.show(saved);
    }
}

}  // namespace

void TextMeshExtensions::SetFittedText(SceneObject* object, const std::string& text) {
    auto* label = componentOf<TextLabel>(object);
    if (!label) return;
    label->setText(text);
    AdjustFontSize(*label, false, true);
}

void TextMeshExtensions::AdjustFontSize(TextLabel& label, bool rowSplit, bool hasWhiteSpaces) {
    const std::optional<Vec2> box = colliderBox(label);
    if (!box || box->x == 0 || box->y == 0) return;
    Fitter fit(label, *box);
    const std::string text = fit.text;
    fit.grow();
    if (!rowSplit) {
        fit.shrinkWhileWideAndHigh();
        return;
    }
    const std::vector<std::string> words = splitWords(text, hasWhiteSpaces);
    if (words.size() < 2) {
        fit.shrinkWhileWideOrHigh();
        return;
    }
    const std::string sep = hasWhiteSpaces ? " " : "";
    fit.show(words.front());
    fit.grow();
    bool joining = false;
    for (size_t i = 1; i < words.size(); ++i)
        placeWord(fit, words[i], sep, joining);
    fit.done();
}

void TextMeshExtensions::AdjustFontSize2(TextLabel& label, bool rowSplit, bool hasWhiteSpaces) {
    const std::optional<Vec2> box = colliderBox(label);
    if (!box) return;
    Fitter fit(label, *box);
    const std::string text = fit.text;
    fit.grow();
    if (!rowSplit) {
        fit.shrinkWhileWideAndHigh();
        return;
    }
    if (splitWords(text, true).size() < 2) {
        fit.shrinkWhileWideOrHigh();
        return;
    }
    const std::vector<std::string> words = splitWords(text, hasWhiteSpaces);
    if (words.size() < 2) {
        fit.shrinkWhileWideAndHigh();
        return;
    }
    const std::string sep = hasWhiteSpaces ? " " : "";
    while (fit.canShrink()) {
        std::string rows = words.front();
        std::string row = words.front();
        bool placed = true;
        for (size_t i = 1; i < words.size() && placed; ++i) {
            fit.show(row + sep + words[i]);
            if (!fit.tooWideOrHigh()) {
                row += sep + words[i];
                rows += sep + words[i];
                continue;
            }
            fit.show(words[i]);
            placed = fit.drawn().x <= box->x;
            row = words[i];
            rows += "\n" + words[i];
        }
        fit.show(rows);
        if (placed && fit.fits()) break;
        fit.scale(kRowShrink);
    }
    fit.done();
}

int TextMeshExtensions::IndexOfOccurence(std::string_view s, std::string_view match, int occurence) {
    if (occurence < 1 || match.empty()) return -1;
    size_t from = 1;
    for (int found = 0; from <= s.size();) {
        const size_t hit = s.find(match, from);
        if (hit == std::string_view::npos) return -1;
        if (++found == occurence) return int(hit);
        from = hit + 1;
    }
    return -1;
}

std::string TextMeshExtensions::ReplaceNextOccurence(std::string_view Source, std::string_view Find,
                                                     std::string_view Replace, int n) {
    const int at = IndexOfOccurence(Source, Find, n);
    std::string result(Source);
    if (at < 0) return result;
    result.replace(size_t(at), Find.size(), Replace);
    return result;
}

}  // namespace atelier
