// Pokloni: the gift card on "Kartica pokloni_2" that announces a released batch of items. It
// slides in with three of the new items under "Great new items"; dismissed, it comes back once
// as a teaser of the next batch ("More items", "coming in ....", with the clock sign
// "Kartica pokloni_0") and then leaves for good, clearing Parser::isInterfaceBusy so that other
// panels may show. After the last batch no teaser follows, and the card's leaving frees the
// interface itself, so that a daily reward waiting behind it still shows in this run.
//
// The card's clip "Inapp izlazi" slides it in played forward and out played backward; its event
// at time 0 calls OpenEvent, which acts when the card has just left.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace atelier {

class SceneObject;

class Pokloni final : public ComponentBase<Pokloni> {
public:
    static constexpr const char* kClip = "Inapp izlazi";

    SceneObject* item1 = nullptr;  // "Item1" to "Item3": the thumbnails
    SceneObject* item2 = nullptr;
    SceneObject* item3 = nullptr;
    SceneObject* sat = nullptr;  // "Kartica pokloni_0", the clock; its renderer on marks the teaser
    SceneObject* textGore = nullptr;
    SceneObject* textDole = nullptr;
    // The thumbnail objects of the live card; entries 0 to 2 receive the thumbnails.
    static inline std::vector<SceneObject*> listItem;

    // Fills the card with the batch just released (Parser::materials).
    void setMaterials();
    // Fills the card with the next batch as a teaser; false when there is none.
    bool setNextMaterials();
    void ClosePokloni();
    void OpenEvent();
    void CloseEvent() {}
    // The language's font by its library path ("Fonts/Regular"), for both labels.
    void setFont(const std::string& fontPath);

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace atelier
