// The shipped data files as the content tests read them: where they live, the items file read
// strictly into plain records, the language codes with their files, and the game's choice of a
// language's font.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/data_node.h"

namespace atelier::testing {

std::filesystem::path resourcesDir();        // the asset library's root, assets/Resources
std::filesystem::path streamingAssetsDir();  // assets/StreamingAssets

// The root element of an XML file; none with `error` set when it cannot be read or parsed.
std::optional<DataNode> readXmlFile(const std::filesystem::path& file, std::string* error);

struct ShippedItem {
    int category = 0;  // position of its category in the file
    int position = 0;  // position in its category
    std::string name;
    int layerIndex = 0;
    std::string texture;
    std::string model;
    std::string thumbnail;
    bool isFree = false;
    int price = 0;
    int dayNotification = 0;
};

struct ShippedCategory {
    std::string name;
    std::vector<std::string> hideItems;  // "dress_3": the slot after "_" comes off
    std::vector<ShippedItem> items;
};

// Every attribute of every item must be there and read as the game reads it (integers, "true" or
// "false", decimals with "."); none with `error` naming the first element and attribute that
// is not.
std::optional<std::vector<ShippedCategory>> readItemsText(std::string_view xml, std::string* error);
std::optional<std::vector<ShippedCategory>> readItemsFile(std::string* error);

// The layer slot of a hide-item entry, none when its form is not text + "_" + slot.
std::optional<int> hiddenSlot(std::string_view hideItem);

// The part of a thumbnail before its first "_": the stem of the item's purchase key.
std::string thumbnailStem(std::string_view thumbnail);

// The language codes that have a language file template ("_en" for Language_en.xml.in), sorted.
std::vector<std::string> languageCodes();

// "Fonts/Fallback", "Fonts/Korean" or "Fonts/Regular": the font the language chooser gives a
// language code, by the same substring test on the same code lists.
std::string fontForLanguage(std::string_view code);

}  // namespace atelier::testing
