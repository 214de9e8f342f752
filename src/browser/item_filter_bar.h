// ItemFilterBar: the filter chips above the item list ("Item filter", on the list's camera and
// layer, so that it slides in and out with the list and stays put while the tiles scroll under it).
// Its children, found by name: the chips "Filter_All", "Filter_Owned", "Filter_New" and
// "Filter_OnSale", each a renderer and a collider with its label as first child, the strip
// "Filter_band" behind them, and the message "Filter_empty" that shows in place of the tiles when
// the chosen filter leaves none.
//
// A tap on a chip (pressed and released over it, with the list taking input) chooses its filter for
// the open category and lays the list out again from the top. The chosen chip wears
// "Mat/FilterChipChosen", the others "Mat/FilterChip". Every frame the bar keeps its x on the
// list's first column, so it stays over the tiles wherever the start-up placed them. The chips'
// texts and font follow the language: the language chooser calls setFont with the font's path.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "browser/item_filter.h"
#include "engine/scene/component.h"

namespace atelier {

struct FontAsset;
class HorizontalMultyScroll;
class SceneObject;
class TextLabel;

class ItemFilterBar final : public ComponentBase<ItemFilterBar> {
public:
    static constexpr std::string_view kChipPrefix = "Filter_";
    static constexpr const char* kChipClip = "Filter chip pressed";

    // The bar's own objects (chips, strip, message): presses on them are not the list's.
    static bool isChip(std::string_view name) { return name.starts_with(kChipPrefix); }

    // Takes the font at a library path for the labels, and fills them again in the language.
    void setFontAt(const std::string& fontPath);
    void fillTexts();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    static constexpr size_t kChipCount = std::size(ItemFilter::kKinds);

    void followColumn();
    void showWhileACategoryIsOpen();
    void handleTap();
    void choose(ItemFilterKind kind);
    void showState();
    bool takesInput() const;

    HorizontalMultyScroll* list_ = nullptr;
    std::array<SceneObject*, kChipCount> chips_{};
    SceneObject* message_ = nullptr;
    std::string pressed_;
    // What the chips and the message show now, so that they change only when it does.
    int shownCategory_ = -2;
    ItemFilterKind shownKind_ = ItemFilterKind::All;
    bool shownEmpty_ = false;
    bool barShown_ = true;  // as the scene has it
};

}  // namespace atelier
