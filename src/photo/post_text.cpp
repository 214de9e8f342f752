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
#include "localization/language_manager.h"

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

}  // namespace

void MainClass::ShowPostText() {
    if (postText) postText->setActive(true);
    if (shareIkone) shareIkone->setActive(false);
    PostaviText();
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
    keyBoard = keyboard.open(keyboardText, options);
}

void MainClass::PostaviText() {
    SceneObject* first = postText ? postText->child(0) : nullptr;
    auto* label = first ? first->getComponent<TextLabel>() : nullptr;
    if (!label) {
        log::warn("post text: \"HolderTextInput\" has no label as its first child");
        return;
    }
    // The post is kept in reading order, as the keyboard edits it and the share sends it.
    label->setText(WrapKeyboardText(LanguageManager::forDrawing(keyboardText), *label, kPostHalfWidth));
}

// The label is the ruler: each line is measured on it as it grows.
std::string MainClass::WrapKeyboardText(const std::string& text, TextLabel& texmesh, float bound) {
    std::string line;
    std::string result;
    for (std::string word : split(text, " ")) {
        line += word + " ";
        if (halfWidthOf(texmesh, line) <= bound) {
            result += word + " ";
            continue;
        }
        line = word + " ";
        // A link too long for any line loses its scheme rather than running off the panel.
        if (halfWidthOf(texmesh, line) > bound && word.find("https") != std::string::npos) {
            removeAll(word, "https://");
            removeAll(word, "//:https");
        }
        result += "\n" + word + " ";
    }
    return result;
}

}  // namespace atelier
