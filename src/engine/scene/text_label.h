// TextLabel: a 3D text label (text, font, character size, anchor, alignment, line spacing).
// It is its own renderer: its bounds are those of the laid-out text, measured with FreeType through
// the text module, so fitting texts into boxes gives the same result headless and in a window.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/font_asset.h"
#include "engine/scene/renderer.h"
#include "engine/text/text_layout.h"

namespace atelier {

class TextLabel final : public ComponentBase<TextLabel, Renderer> {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::shared_ptr<FontAsset>& font() const { return font_; }
    void setFont(std::shared_ptr<FontAsset> font);  // the label's material becomes the font's
    float characterSize() const { return style_.characterSize; }
    void setCharacterSize(float size);
    int fontSize() const { return style_.fontSize; }
    void setFontSize(int size);
    TextAnchor anchor() const { return style_.anchor; }
    void setAnchor(TextAnchor anchor);
    TextAlignment alignment() const { return style_.alignment; }
    void setAlignment(TextAlignment alignment);
    float lineSpacing() const { return style_.lineSpacing; }
    void setLineSpacing(float spacing);
    // With rich text on, the text's markup (engine/text/rich_text.h) styles it instead of showing.
    bool richText() const { return style_.richText; }
    void setRichText(bool on);
    Color color;

    Bounds bounds() const override;  // world box of the laid-out text
    // The layout in the label's local units (empty without a font); cached until a change.
    const TextLayout& layout() const;

private:
    void invalidate() { layoutValid_ = false; }

    std::string text_;
    std::shared_ptr<FontAsset> font_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
};

}  // namespace atelier
