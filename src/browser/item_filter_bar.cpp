/*
 * Turns a tap on a chip into a filter choice and a fresh layout of the list, and keeps the chips'
 * looks in step with Parser and ItemFilter. awake finds the children, start finds the list and
 * brings the bar up to date once, and lateUpdate repeats the upkeep each frame. There the tap is
 * handled before showState, so a new choice shows in the same frame.
 */
#include "browser/item_filter_bar.h"

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"

namespace atelier {
namespace {

constexpr const char* kMessage = "Filter_empty";
constexpr const char* kChipMaterial = "Mat/FilterChip";
constexpr const char* kChosenMaterial = "Mat/FilterChipChosen";
// Labels start at this size and shrink to their boxes.
constexpr float kLabelStartSize = 0.02f;

const std::string& textOf(ItemFilterKind kind) {
    switch (kind) {
        case ItemFilterKind::All:
            return LanguageManager::filterAll;
        case ItemFilterKind::Owned:
            return LanguageManager::filterOwned;
        case ItemFilterKind::New:
            return LanguageManager::filterNew;
        case ItemFilterKind::OnSale:
            return LanguageManager::filterOnSale;
    }
    return LanguageManager::filterAll;
}

TextLabel* labelOf(SceneObject* object) {
    return componentOf<TextLabel>(object);
}

void fit(TextLabel* label, const std::string& text) {
    if (!label) return;
    // The size goes back to the start before each fit; otherwise a short text that follows a long
    // one would be fitted from the size the long one had shrunk to.
    label->setCharacterSize(kLabelStartSize);
    label->setText(text);
    // Japanese and Chinese write without spaces: their rows may break between any two letters.
    const bool hasSpaces = text.find(' ') != std::string::npos;
    TextMeshExtensions::AdjustFontSize(*label, true, hasSpaces);
}

}  // namespace

void ItemFilterBar::awake() {
    for (size_t i = 0; i < kChipCount; ++i) {
        const std::string name = str(kChipPrefix, ItemFilter::nameOf(ItemFilter::kKinds[i]));
        // A chip that is not found leaves a null slot, which the later loops skip or pass on as a
        // null label, so the other filters keep working.
        chips_[i] = object().findChild(name);
        if (!chips_[i]) log::warn(str("ItemFilterBar: no chip '", name, "'; that filter cannot be chosen"));
    }
    message_ = object().findChild(kMessage);
}

void ItemFilterBar::start() {
    list_ = HorizontalMultyScroll::find(scene());
    if (!list_) log::warn("ItemFilterBar: no item list on \"scroll_Camera\"; the chips do nothing");
    fillTexts();
    followColumn();
    showWhileACategoryIsOpen();
    showState();
}

void ItemFilterBar::setFontAt(const std::string& fontPath) {
    auto font = engine().assets().font(fontPath);
    if (!font) {
        log::warn(str("ItemFilterBar: no font at '", fontPath, "'; the chips keep theirs"));
    } else {
        for (SceneObject* chip : chips_)
            if (TextLabel* label = labelOf(chip ? chip->child(0) : nullptr)) label->setFont(font);
        if (TextLabel* label = labelOf(message_)) label->setFont(font);
    }
    // Filled after the font is set, because the fit depends on the width of its letters. This also
    // runs when no font was found, so that the texts still change with the language.
    fillTexts();
}

void ItemFilterBar::fillTexts() {
    for (size_t i = 0; i < kChipCount; ++i)
        fit(labelOf(chips_[i] ? chips_[i]->child(0) : nullptr), textOf(ItemFilter::kKinds[i]));
    fit(labelOf(message_), LanguageManager::filterEmpty);
}

void ItemFilterBar::lateUpdate() {
    followColumn();
    showWhileACategoryIsOpen();
    handleTap();
    showState();
}

// Until the first category opens, the list's camera waits where an open list would be, with no
// tile under it: the chips would stand alone by the coins. Once a list has come in, the bar leaves
// and comes back with it.
void ItemFilterBar::showWhileACategoryIsOpen() {
    const bool shown = Parser::currentCategory >= 0;
    // barShown_ starts as true, so the first call with no category open does hide the chips, and
    // later frames touch the children only when the state flips.
    if (shown == barShown_) return;
    barShown_ = shown;
    for (int i = 0; i < object().childCount(); ++i) {
        SceneObject* child = object().child(i);
        // The message is left out because showState decides when it shows; switching it on here
        // would put it over a list that has tiles.
        if (child != message_) child->setActive(shown);
    }
}

void ItemFilterBar::followColumn() {
    if (!list_ || list_->listScrollsObject.empty() || !list_->listScrollsObject.front()) return;
    Vec3 at = object().position();
    // Only x is taken from the column; y and z stay as the scene placed them.
    at.x = list_->listScrollsObject.front()->position().x;
    object().setPosition(at);
}

// Asked both at the press and at the release, so a coins panel that opens in between cancels the
// tap. It checks list_ first, and handleTap and choose rely on that when they use list_ without a
// check of their own.
bool ItemFilterBar::takesInput() const {
    // The rows of the open category are laid out: no category is on its way in.
    return list_ && !list_->coinsPanelOpen() && Parser::currentCategory >= 0 &&
           ItemFilter::category() == Parser::currentCategory;
}

void ItemFilterBar::handleTap() {
    if (Input::GetMouseButtonDown(0)) {
        // Holds the name of whatever the press hit, chip or not. An empty name means there is no
        // press to complete, as when the list was not taking input.
        pressed_ = takesInput() ? list_->RaycastFunct(Input::mousePosition) : std::string();
        return;
    }
    if (!Input::GetMouseButtonUp(0) || pressed_.empty()) return;
    const std::string pressed = std::move(pressed_);
    // A moved-from string has no guaranteed content, so it is cleared to make sure that one press
    // gives at most one tap.
    pressed_.clear();
    // The release must hit the same name: pressing "Filter_New" and letting go over "Filter_Owned"
    // chooses neither.
    if (!takesInput() || list_->RaycastFunct(Input::mousePosition) != pressed) return;
    for (size_t i = 0; i < kChipCount; ++i)
        if (chips_[i] && chips_[i]->name() == pressed) choose(ItemFilter::kKinds[i]);
}

void ItemFilterBar::choose(ItemFilterKind kind) {
    SoundManager::PlayClick();
    // The enum value serves as the chip's slot, which holds only while kKinds lists the filters in
    // enum order: New is 2 in both. A new filter must go to the same place in each.
    const size_t slot = size_t(kind);
    if (auto* player = componentOf<AnimationPlayer>(chips_[slot])) player->play(kChipClip);
    const int category = Parser::currentCategory;
    log::info(str("ItemFilterBar: category ", category, " shows ", ItemFilter::nameOf(kind)));
    // Must come before setScroll is started below: it takes the rows again, and rowCount gives the
    // new number. With 12 items of which 3 are owned, choosing Owned starts setScroll with 3 and
    // not 12.
    ItemFilter::choose(category, kind);
    // A tap on the chosen chip lays the list out again too: what changed since (a purchase, a
    // seen badge) shows then.
    list_->resetBuyRendererInScrolls();
    list_->startRoutine("setScroll", list_->setScroll(ItemFilter::rowCount()));
}

void ItemFilterBar::showState() {
    const int category = Parser::currentCategory;
    const ItemFilterKind kind = ItemFilter::chosen(category);
    // The category check keeps the message away while the rows still belong to another category,
    // since a count of 0 there says nothing about the one now open.
    const bool empty = category >= 0 && ItemFilter::category() == category && ItemFilter::rowCount() == 0;
    // shownCategory_ starts at -2, so the first call gets past this test even when the current
    // category is -1, and sets the materials, colours and message once.
    if (category == shownCategory_ && kind == shownKind_ && empty == shownEmpty_) return;
    shownCategory_ = category;
    shownKind_ = kind;
    shownEmpty_ = empty;
    auto chipMaterial = engine().assets().material(kChipMaterial);
    auto chosenMaterial = engine().assets().material(kChosenMaterial);
    for (size_t i = 0; i < kChipCount; ++i) {
        auto* renderer = componentOf<Renderer>(chips_[i]);
        const auto& material = ItemFilter::kKinds[i] == kind ? chosenMaterial : chipMaterial;
        // When a material cannot be loaded the chip keeps the one it wears, while its label colour
        // still changes.
        if (renderer && material) renderer->setMaterial(material);
        if (TextLabel* label = labelOf(chips_[i] ? chips_[i]->child(0) : nullptr))
            label->color = ItemFilter::kKinds[i] == kind ? Color{1, 1, 1, 1} : Color{0.48f, 0.23f, 0.37f, 1};
    }
    if (message_) message_->setActive(empty);
}

}  // namespace atelier
