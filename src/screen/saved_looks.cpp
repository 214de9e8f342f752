/*
 * Keeps the saved looks in memory and on disk, two files per place: the outfit as text and its
 * picture as PNG. The text file decides whether a look exists; the picture is optional. Loading
 * fills the places from the folder, and saving or removing changes a place in memory only after
 * its text file has been dealt with.
 */
#include "screen/saved_looks.h"

#include "dressing/outfit_text.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// A look's picture is a small thumbnail; a file far larger than that is not one of ours.
constexpr size_t kMostPictureBytes = 2 * 1024 * 1024;

// Null stands for "no picture" and is not a failure of the look: load keeps the outfit either way.
std::shared_ptr<Texture> readPicture(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = files::readBytes(path);
    if (!bytes) {
        log::warn(str("looks: no picture ", path.string(), "; the look shows without it"));
        return nullptr;
    }
    if (bytes->size() > kMostPictureBytes) {
        log::warn(str("looks: ", path.string(), " is too large for a look's picture; not read"));
        return nullptr;
    }
    std::string error;
    std::optional<Image> image = decodeImage(*bytes, &error);
    if (!image) {
        log::warn(
            str("looks: ", path.string(), " is not a picture (", error, "); the look shows without it"));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(path.filename().string(), std::move(*image));
    texture->mipmaps = false;
    return texture;
}

}  // namespace

// Places count from 0 and files from 1: place 0 is "look1.txt".
std::filesystem::path SavedLooks::textPath(int place) const {
    return folder_ / str("look", place + 1, ".txt");
}

std::filesystem::path SavedLooks::picturePath(int place) const {
    return folder_ / str("look", place + 1, ".png");
}

// Each place is emptied first, so a missing or unreadable file leaves it empty and the others
// still load.
void SavedLooks::load() {
    for (int place = 0; place < kLookCount; ++place) {
        looks_[size_t(place)].reset();
        const std::filesystem::path path = textPath(place);
        if (!files::exists(path)) continue;
        // The one byte more lets a text over the limit arrive as too long, instead of cut to a
        // length that looks valid.
        std::optional<std::string> text = files::readTextPrefix(path, kMostOutfitTextBytes + 1);
        std::optional<OutfitSnapshot> outfit =
            text ? outfitFromText(*text, path.string()) : std::optional<OutfitSnapshot>{};
        if (!outfit) {
            log::warn(str("looks: ", path.string(), " cannot be read; that look is skipped"));
            continue;
        }
        looks_[size_t(place)] = SavedLook{std::move(*outfit), readPicture(picturePath(place))};
    }
}

bool SavedLooks::save(int place, const OutfitSnapshot& outfit, const Image& picture) {
    if (place < 0 || place >= kLookCount) return false;
    if (!files::createDirectories(folder_)) {
        log::warn(str("looks: cannot make the folder ", folder_.string()));
        return false;
    }
    const std::vector<std::uint8_t> png = encodePng(picture);
    // Picture first, text second: if the text fails on an empty place, the picture left there is
    // ignored by load.
    if (!files::writeAtomically(picturePath(place), png) ||
        !files::writeAtomically(textPath(place), files::asBytes(outfitToText(outfit)))) {
        log::warn(str("looks: look ", place + 1, " could not be written"));
        return false;
    }
    auto texture = std::make_shared<Texture>(picturePath(place).filename().string(), picture);
    texture->mipmaps = false;
    looks_[size_t(place)] = SavedLook{outfit, std::move(texture)};
    return true;
}

bool SavedLooks::remove(int place) {
    if (place < 0 || place >= kLookCount) return false;
    std::error_code error;
    // A file that is already gone is no error here, so removing an empty place succeeds.
    std::filesystem::remove(textPath(place), error);
    if (error) {
        log::warn(str("looks: cannot delete ", textPath(place).string(), ": ", error.message()));
        return false;
    }
    std::filesystem::remove(picturePath(place), error);  // a picture left behind belongs to no look
    looks_[size_t(place)].reset();
    return true;
}

}  // namespace atelier
