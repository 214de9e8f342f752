// SavedLooks: the player's looks on disk, kLookCount places in the folder "Looks" of the data
// folder. Place i is "look<i+1>.txt" (the outfit's written form, see dressing/outfit_text.h) with
// the doll's picture "look<i+1>.png"; both are written atomically, the picture first, so a look
// whose text is on disk has its picture too. A damaged text skips that look, a damaged picture only
// its picture, each with a log line; the other looks are kept.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "dressing/outfit_snapshot.h"
#include "engine/image/image.h"

namespace atelier {

class Texture;

struct SavedLook {
    OutfitSnapshot outfit;
    std::shared_ptr<Texture> picture;  // none when the picture could not be read
};

class SavedLooks {
public:
    static constexpr int kLookCount = 8;
    static constexpr const char* kFolder = "Looks";

    explicit SavedLooks(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / kFolder) {}

    void load();
    const std::optional<SavedLook>& at(int place) const { return looks_.at(size_t(place)); }
    // False, with a log line, when either file could not be written; the place keeps its old look.
    bool save(int place, const OutfitSnapshot& outfit, const Image& picture);
    bool remove(int place);

    std::filesystem::path textPath(int place) const;
    std::filesystem::path picturePath(int place) const;

private:
    std::filesystem::path folder_;
    std::array<std::optional<SavedLook>, kLookCount> looks_;
};

}  // namespace atelier
