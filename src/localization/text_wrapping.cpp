#include "localization/text_wrapping.h"

#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "localization/display_text.h"
#include "localization/line_breaks.h"

namespace atelier {
namespace {

constexpr float kShrink = 0.95f;
// Far more rounds than a page needs; a box too small for any size still ends.
constexpr int kMaxRounds = 80;

// The label as a ruler for rows in reading order: Arabic rows are measured as they are drawn.
struct Ruler {
    TextLabel& label;
    bool shaped = false;
    bool rightToLeft = false;

    std::string shown(const std::string& rows) const {
        return shaped ? DisplayText::shapeRows(rows, rightToLeft) : rows;
    }
    float width(const std::string& rows) const {
        label.setText(shown(rows));
        return label.bounds().size().x;
    }
};

// One paragraph broken where it may break into rows that fit `width`; a unit wider than the box
// keeps a row of its own.
std::string wrapParagraph(const Ruler& ruler, std::string_view paragraph, float width) {
    std::string out;
    std::string line;
    bool spaceBefore = false;
    for (const BreakUnit& unit : breakUnits(paragraph, ruler.label.richText())) {
        std::string candidate = line.empty() ? unit.text : line + (spaceBefore ? " " : "") + unit.text;
        if (!line.empty() && ruler.width(candidate) > width) {
            out += line + "\n";
            line = unit.text;
        } else {
            line = std::move(candidate);
        }
        spaceBefore = unit.endsWord;
    }
    return out + line;
}

std::string wrapText(const Ruler& ruler, std::string_view text, float width) {
    std::string out;
    const std::vector<std::string> paragraphs = split(text, "\n");
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += "\n";
        out += wrapParagraph(ruler, paragraphs[i], width);
    }
    return out;
}

}  // namespace

void wrapIntoBox(TextLabel& label, std::string_view text) {
    auto* collider = label.object().getComponent<BoxCollider>();
    const Vec3 box = collider ? collider->bounds().size() : Vec3(0);
    if (box.x <= 0 || box.y <= 0) {
        label.setText(std::string(text));
        return;
    }
    const std::string logical = DisplayText::logical(text);
    Ruler ruler{label, DisplayText::isShaped(text), false};
    ruler.rightToLeft = ruler.shaped && readsRightToLeft(logical);
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::string rows = wrapText(ruler, logical, box.x);
        label.setText(ruler.shown(rows));
        if (ruler.shaped) DisplayText::remember(label.text(), rows);
        if (label.bounds().size().y <= box.y) return;
        label.setCharacterSize(label.characterSize() * kShrink);
    }
}

}  // namespace atelier
