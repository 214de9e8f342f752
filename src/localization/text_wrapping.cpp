#include "localization/text_wrapping.h"

#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

namespace atelier {
namespace {

constexpr float kShrink = 0.95f;
// Far more rounds than a page needs; a box too small for any size still ends.
constexpr int kMaxRounds = 80;

float drawnWidth(TextLabel& label, const std::string& text) {
    label.setText(text);
    return label.bounds().size().x;
}

// One paragraph broken at spaces into lines that fit `width`; a word wider than the box keeps a
// line of its own.
std::string wrapParagraph(TextLabel& label, std::string_view paragraph, float width) {
    std::string out;
    std::string line;
    for (const std::string& word : split(paragraph, " ")) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && drawnWidth(label, candidate) > width) {
            out += line + "\n";
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    return out + line;
}

std::string wrapText(TextLabel& label, std::string_view text, float width) {
    std::string out;
    const std::vector<std::string> paragraphs = split(text, "\n");
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += "\n";
        out += wrapParagraph(label, paragraphs[i], width);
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
    for (int round = 0; round < kMaxRounds; ++round) {
        std::string wrapped = wrapText(label, text, box.x);
        label.setText(std::move(wrapped));
        if (label.bounds().size().y <= box.y) return;
        label.setCharacterSize(label.characterSize() * kShrink);
    }
}

}  // namespace atelier
