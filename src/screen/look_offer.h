// LookOffer: the look a picture carries, opened from the picture (dropped onto the window, or
// `atelier --open-look FILE.png`). The items the player owns go on at once; the others show on the
// panel "Look offer" as tiles with their prices, each with a buy button "LookBuy_" + tile; a bought
// item goes on too. "LookSkip" closes the panel and leaves the rest out.
//
// The picture is read defensively: only the "atelier-look" text chunk is looked at, at most the
// size of a look (see dressing/outfit_text.h); its keys are only matched against the catalogue.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "dressing/outfit_snapshot.h"
#include "engine/scene/component.h"

namespace atelier {

// The outfit a picture file carries; none, with a log line, when it carries none that can be read.
std::optional<OutfitSnapshot> readLookFromPicture(const std::filesystem::path& file);

class LookOffer final : public ComponentBase<LookOffer> {
public:
    static constexpr int kTiles = 4;
    static constexpr const char* kClip = "Look offer izlazi";

    // Wears the owned part of the picture's look and offers the rest; false when the file carries no look.
    bool OpenPicture(const std::filesystem::path& file);
    void Buy(int tile);
    void Skip();
    bool isOpen() const { return open_; }
    // The items on offer, by tile; an empty place once bought.
    const std::vector<std::shared_ptr<struct_Item>>& offered() const { return offered_; }

private:
    void showTiles();
    OutfitSnapshot outfit_;
    std::vector<std::shared_ptr<struct_Item>> offered_;
    bool open_ = false;
};

}  // namespace atelier
