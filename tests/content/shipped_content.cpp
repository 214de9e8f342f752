/*
 * Turns the shipped XML into plain records for the content tests and repeats a few of the game's
 * string rules. readItemsFile loads the text and hands it to readItemsText, which walks the
 * categories in document order and passes each item through readItem. The first item that fails
 * ends the whole read with no value. No state is kept between calls, and `error` must point to a
 * string, as failures are written straight through it.
 */
#include "shipped_content.h"

#include <algorithm>
#include <array>

#include "engine/assets/xml_data.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "support/temp_dir.h"

namespace atelier::testing {
namespace {

// What a value must read as; the game refuses the whole file on the first one that does not.
enum class Form { Text, Integer, Boolean, Decimal };

struct Attribute {
    std::string_view name;
    Form form;
};

// The order of the rows decides which fault is reported: an item without "texture" and "price" is
// reported for "texture". readItem dereferences the parsed integers and booleans untested, so an
// attribute it parses must keep its row and its form here.
constexpr std::array<Attribute, 16> itemAttributes{{
    {"name", Form::Text},
    {"layerIndex", Form::Integer},
    {"texture", Form::Text},
    {"model", Form::Text},
    {"material", Form::Text},
    {"thumbnail", Form::Text},
    {"isFree", Form::Boolean},
    {"price", Form::Integer},
    {"red", Form::Decimal},
    {"green", Form::Decimal},
    {"blue", Form::Decimal},
    {"redDecal", Form::Decimal},
    {"greenDecal", Form::Decimal},
    {"blueDecal", Form::Decimal},
    {"scaleTiling", Form::Integer},
    {"dayNotification", Form::Integer},
}};

bool readsAs(std::string_view value, Form form) {
    switch (form) {
        case Form::Text:
            return true;
        case Form::Integer:
            return parseInt(value).has_value();
        case Form::Boolean:
            return parseBool(value).has_value();
        // The game reads "," as a thousands separator: a "0,5" would silently become 5.
        case Form::Decimal:
            return value.find(',') == std::string_view::npos && parseFloat(value).has_value();
    }
    // Reached only by a value outside the enum; every named form returns from the switch.
    return false;
}

// Checks the whole table before it fills the record. Material, colours and tiling are checked but
// not kept, and category and position stay 0 until readItemsText sets them.
std::optional<ShippedItem> readItem(const DataNode& node, std::string* error) {
    for (const Attribute& attribute : itemAttributes) {
        auto value = node.attribute(attribute.name);
        if (!value || !readsAs(*value, attribute.form)) {
            *error = str(node.source, ": item attribute '", attribute.name, "' ",
                         value ? "does not read" : "is missing");
            return std::nullopt;
        }
    }
    ShippedItem item;
    item.name = node.attributeOr("name", "");
    item.layerIndex = *parseInt(*node.attribute("layerIndex"));
    item.texture = node.attributeOr("texture", "");
    item.model = node.attributeOr("model", "");
    item.thumbnail = node.attributeOr("thumbnail", "");
    item.isFree = *parseBool(*node.attribute("isFree"));
    item.price = *parseInt(*node.attribute("price"));
    item.dayNotification = *parseInt(*node.attribute("dayNotification"));
    return item;
}

}  // namespace

std::filesystem::path resourcesDir() {
    return sourceDir() / "assets/Resources";
}
std::filesystem::path streamingAssetsDir() {
    return sourceDir() / "assets/StreamingAssets";
}

std::optional<DataNode> readXmlFile(const std::filesystem::path& file, std::string* error) {
    auto text = files::readText(file);
    if (!text) {
        *error = str(file.string(), ": cannot be read");
        return std::nullopt;
    }
    // The bare file name goes along as the source name, while the read failure above gives the
    // whole path.
    return parseXmlData(*text, file.filename().string(), error);
}

std::optional<std::vector<ShippedCategory>> readItemsText(std::string_view xml, std::string* error) {
    auto root = parseXmlData(xml, "FinishSingleApp1.xml", error);
    if (!root) return std::nullopt;
    std::vector<ShippedCategory> categories;
    for (const DataNode& node : root->children) {
        if (node.name != "category") continue;
        ShippedCategory category;
        category.name = node.attributeOr("name", "");
        for (const DataNode& child : node.children) {
            if (child.name == "hideitem") category.hideItems.push_back(child.attributeOr("name", ""));
            if (child.name != "item") continue;
            auto item = readItem(child, error);
            if (!item) return std::nullopt;
            // Both sizes are taken before the push, so they are the zero-based places: the first
            // item of the third category gets category 2, position 0. Skipped elements do not
            // count.
            item->category = static_cast<int>(categories.size());
            item->position = static_cast<int>(category.items.size());
            category.items.push_back(std::move(*item));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

std::optional<std::vector<ShippedCategory>> readItemsFile(std::string* error) {
    auto file = streamingAssetsDir() / "XML/FinishSingleApp1.xml";
    auto text = files::readText(file);
    if (!text) {
        *error = str(file.string(), ": cannot be read");
        return std::nullopt;
    }
    return readItemsText(*text, error);
}

// "dress_3" gives 3. "dress" has one field, "a_b_3" has three and "_3" has an empty first field,
// so they give none, as does "dress_x", whose slot is no integer.
std::optional<int> hiddenSlot(std::string_view hideItem) {
    auto fields = split(hideItem, "_");
    if (fields.size() != 2 || fields[0].empty()) return std::nullopt;
    return parseInt(fields[1]);
}

// "hat_12_a" gives "hat". Without a "_", find returns npos and substr keeps the whole name.
std::string thumbnailStem(std::string_view thumbnail) {
    return std::string(thumbnail.substr(0, thumbnail.find('_')));
}

std::vector<std::string> languageCodes() {
    constexpr std::string_view prefix = "Language";
    constexpr std::string_view suffix = ".xml.in";
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(resourcesDir() / "XML")) {
        std::string name = entry.path().filename().string();
        if (!startsWith(name, prefix) || !endsWith(name, suffix)) continue;
        // For "Language_en.xml.in" this is 18 - 8 - 7 = 3 characters from position 8, "_en". The
        // prefix and suffix cannot overlap, so the length never goes below zero.
        codes.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    }
    // The directory is listed in no fixed order.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string fontForLanguage(std::string_view code) {
    constexpr std::string_view badLanguages = "_srb_rus_zh_jp_gre_ar_pol_tur";
    constexpr std::string_view badLanguages2 = "_kor";
    // Any piece of the list matches, so "_sr" counts as well as "_srb"; "_en" is in neither list
    // and gets the regular font.
    if (badLanguages.find(code) != std::string_view::npos) return "Fonts/Fallback";
    if (badLanguages2.find(code) != std::string_view::npos) return "Fonts/Korean";
    return "Fonts/Regular";
}

}  // namespace atelier::testing
