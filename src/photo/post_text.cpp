// The post text panel on the dress-up controller: the panel in place of the share icons, the
// on-screen keyboard preloaded with the post, and the post word-wrapped on the panel's label.
#include <string>

#include "catalogue/main_class.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "localization/display_text.h"
#include "localization/language_manager.h"
#include "localization/line_breaks.h"

namespace atelier {
namespace {

// Half the width of the panel's text area, in world units of the label.
constexpr float kPostHalfWidth = 0.45f;

float halfWidthOf(TextLabel& label, const std::string& line) {
    label.setText(line);
    return label.bounds().extents.x;
}

void removeAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void setFrameCloseActive(SceneObject* frame, bool active) {
    if (SceneObject* close = frame ? frame->findChild("OkvirSlikeClose") : nullptr) close->setActive(active);
}

}  // namespace

// The panel covers the framed picture, but the frame's close button would poke out beside it:
// it goes while the panel is open, so nothing of the frame shows or takes a tap around the panel.
void MainClass::ShowPostText() {
    if (postText) postText->setActive(true);
    if (shareIkone) shareIkone->setActive(false);
    setFrameCloseActive(okvirSlika, false);
    PostaviText();
}

void MainClass::closePostText() {
    if (postText) postText->setActive(false);
    if (shareIkone) shareIkone->setActive(true);
    setFrameCloseActive(okvirSlika, true);
}

void MainClass::ShowTastature() {
    OnScreenKeyboard& keyboard = engine().keyboard();
    keyboard.setHideInput(true);
    KeyboardOptions options;
    options.layout = KeyboardOptions::Layout::Ascii;
    options.autocorrection = false;
    options.multiline = false;
    options.secure = false;
    options.alert = false;
    options.placeholder = "Enter post";
    // The keyboard lays the text out itself: it gets the post in reading order.
    keyBoard = keyboard.open(LanguageManager::logicalText(keyboardText), options);
}

void MainClass::PostaviText() {
    SceneObject* first = postText ? postText->child(0) : nullptr;
    auto* label = componentOf<TextLabel>(first);
    if (!label) {
        log::warn("post text: \"HolderTextInput\" has no label as its first child");
        return;
    }
    // The post is kept in reading order, as the keyboard edits it and the share sends it.
    label->setText(WrapKeyboardText(keyboardText, *label, kPostHalfWidth));
}

// The label is the ruler: each line is measured on it as it grows. The rows are broken in reading
// order; an Arabic post is measured and shown with each row shaped on its own.
std::string MainClass::WrapKeyboardText(const std::string& text, TextLabel& texmesh, float bound) {
    const std::string logical = LanguageManager::logicalText(text);
    const bool shaped = hasRightToLeftLetters(logical);
    const bool rightToLeft = shaped && readsRightToLeft(logical);
    auto shown = [&](const std::string& rows) {
        return shaped ? DisplayText::shapeRows(rows, rightToLeft) : rows;
    };
    std::string line;
    std::string result;
    for (BreakUnit unit : breakUnits(logical)) {
        // Chinese and Japanese break between characters, with no space to give back.
        const std::string after = unit.endsWord ? " " : "";
        std::string& word = unit.text;
        line += word + after;
        if (halfWidthOf(texmesh, shown(line)) <= bound) {
            result += word + after;
            continue;
        }
        line = word + after;
        // A link too long for any line loses its scheme rather than running off the panel.
        if (halfWidthOf(texmesh, shown(line)) > bound && word.find("https") != std::string::npos) {
            removeAll(word, "https://");
            removeAll(word, "//:https");
        }
        result += "\n" + word + after;
    }
    if (!shaped) return result;
    std::string display = shown(result);
    DisplayText::remember(display, result);
    return display;
}

}  // namespace atelier
