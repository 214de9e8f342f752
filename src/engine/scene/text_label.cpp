/*
 * Holds a label's text, font and style and lays them out lazily: the setters only clear
 * layoutValid_, and the next layout() or bounds() call measures again, so several changes in a row
 * cost one layout.
 */
#include "engine/scene/text_label.h"

#include "engine/scene/scene_object.h"
#include "engine/text/font_set.h"

namespace atelier {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void TextLabel::setFont(std::shared_ptr<FontAsset> font) {
    font_ = std::move(font);
    // Clearing the font, or setting one without a material, leaves the current material in place.
    if (font_ && font_->material) setSharedMaterial(font_->material);
    invalidate();
}

void TextLabel::setCharacterSize(float size) {
    style_.characterSize = size;
    invalidate();
}

void TextLabel::setFontSize(int size) {
    style_.fontSize = size;
    invalidate();
}

void TextLabel::setAnchor(TextAnchor anchor) {
    style_.anchor = anchor;
    invalidate();
}

void TextLabel::setAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    invalidate();
}

void TextLabel::setLineSpacing(float spacing) {
    style_.lineSpacing = spacing;
    invalidate();
}

void TextLabel::setRichText(bool on) {
    style_.richText = on;
    invalidate();
}

const TextLayout& TextLabel::layout() const {
    if (layoutValid_) return layout_;
    layoutValid_ = true;
    if (font_ && font_->faces) {
        layout_ = layoutText(*font_->faces, text_, style_);
    } else {
        layout_ = TextLayout{};
    }
    return layout_;
}

Bounds TextLabel::bounds() const {
    const TextLayout& l = layout();
    // The text is flat, so its local box has no depth and lies at z = 0 until the object's matrix
    // places it.
    Bounds local = Bounds::fromMinMax(Vec3(l.min, 0), Vec3(l.max, 0));
    return local.transformed(object().localToWorld());
}

}  // namespace atelier
