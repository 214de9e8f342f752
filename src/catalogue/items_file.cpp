// The items file into the full catalogue: one "category" element per category, with its
// "hideitem" entries and its "item" elements, every item attribute required.
#include <pugixml.hpp>

#include <algorithm>
#include <optional>

#include "catalogue/game_engine.h"
#include "catalogue/item_keys.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"

namespace atelier {
namespace {

// Decimal number with "." as the decimal separator on every locale; "," only groups thousands.
std::optional<float> parseDecimal(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ',') digits += c;
    return parseFloat(digits);
}

// Reads one item element; on the first bad attribute it records why and stops.
class ItemReader {
public:
    ItemReader(const pugi::xml_node& element, std::string& error) : element_(element), error_(error) {}

    std::string text(const char* attribute) {
        pugi::xml_attribute found = require(attribute);
        return found ? found.value() : std::string();
    }
    std::int32_t integer(const char* attribute) { return read(attribute, parseInt, "an integer"); }
    float decimal(const char* attribute) { return read(attribute, parseDecimal, "a decimal number"); }
    bool boolean(const char* attribute) { return read(attribute, parseBool, "\"true\" or \"false\""); }
    bool failed() const { return !error_.empty(); }

private:
    pugi::xml_attribute require(const char* attribute) {
        if (failed()) return {};
        pugi::xml_attribute found = element_.attribute(attribute);
        if (!found) error_ = str("no \"", attribute, "\" attribute");
        return found;
    }
    template <class Parse>
    auto read(const char* attribute, Parse parse, const char* expected) ->
        typename decltype(parse(""))::value_type {
        pugi::xml_attribute found = require(attribute);
        if (!found) return {};
        auto value = parse(found.value());
        if (!value) {
            error_ = str("\"", attribute, "\" is not ", expected, " (\"", found.value(), "\")");
            return {};
        }
        return *value;
    }

    const pugi::xml_node& element_;
    std::string& error_;
};

bool present(const PrefStore* prefs, const std::string& key) {
    return prefs && prefs->hasKey(key);
}

std::shared_ptr<struct_Item> readItem(const pugi::xml_node& element, const Category& category, int typeIndex,
                                      const std::shared_ptr<const std::vector<std::string>>& hideItems,
                                      std::string& error) {
    ItemReader read(element, error);
    auto item = std::make_shared<struct_Item>();
    item->name = read.text("name");
    item->type = category.name;
    item->typeIndex = typeIndex;
    item->layerIndex = read.integer("layerIndex");
    item->texture = read.text("texture");
    item->model = read.text("model");
    item->material = read.text("material");
    item->listTypeToDisabled = hideItems;
    item->thumbnail = read.text("thumbnail");
    item->isFree = read.boolean("isFree");
    item->price = read.integer("price");
    item->color = {read.decimal("red"), read.decimal("green"), read.decimal("blue"), 1};
    item->colorDecal = {read.decimal("redDecal"), read.decimal("greenDecal"), read.decimal("blueDecal"), 1};
    item->scaleTiling = read.integer("scaleTiling");
    item->dayNotification = read.integer("dayNotification");
    if (read.failed()) return nullptr;

    const PrefStore* prefs = gamePrefs();
    if (!item->isFree && present(prefs, purchaseKey(item->thumbnail, MyPlayer::myUser))) item->isFree = true;
    item->isNew = item->dayNotification != 0 && present(prefs, newItemKey(item->thumbnail));
    return item;
}

std::shared_ptr<const std::vector<std::string>> readHideItems(const pugi::xml_node& element) {
    auto names = std::make_shared<std::vector<std::string>>();
    for (const pugi::xml_node& entry : element.children("hideitem"))
        names->emplace_back(entry.attribute("name").value());
    return names;
}

// Line of a byte offset, for messages that point into the file.
int lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 1;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(text.size()));
    return int(std::count(text.begin(), end, '\n')) + 1;
}

}  // namespace

bool Parser::XmlCategories(std::string_view text, std::string_view sourceName) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    pugi::xml_node root = document.document_element();
    if (!parsed || !root) {
        log::error(str("Parser: ", sourceName, ":", lineAt(text, parsed.offset), ": ",
                       parsed ? "no root element" : parsed.description(), "; the catalogue stops here"));
        return false;
    }
    int typeIndex = 0;
    for (const pugi::xml_node& element : root.children("category")) {
        Category category{element.attribute("name").value(), {}};
        auto hideItems = readHideItems(element);
        int position = 0;
        for (const pugi::xml_node& itemElement : element.children("item")) {
            std::string error;
            auto item = readItem(itemElement, category, typeIndex, hideItems, error);
            if (!item) {
                log::error(str("Parser: ", sourceName, ":", lineAt(text, itemElement.offset_debug()),
                               ": item ", position, " of category \"", category.name, "\": ", error,
                               "; the catalogue stops here"));
                return false;
            }
            category.listItems.push_back(std::move(item));
            ++position;
        }
        listFullCategories.push_back(std::move(category));
        ++typeIndex;
    }
    LoadCurrentCategories();
    log::info(str("Zavrseno XmlCategories : ", listFullCategories.size()));
    return true;
}

}  // namespace atelier
