// The items file into the full catalogue: one "category" element per category, with its
// "hideitem" entries and its "item" elements, every item attribute required.
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "catalogue/item_keys.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

// Decimal number with "." as the decimal separator on every locale; "," only groups thousands.
std::optional<float> parseDecimal(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return parseFloat(text);
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ',') digits += c;
    return parseFloat(digits);
}

std::optional<bool> parseBoolean(std::string_view text) {
    text = trim(text);
    auto equalsIgnoringCase = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// Every attribute an item must carry, in the order the reader asks for them.
enum class Field {
    Name,
    LayerIndex,
    Texture,
    Model,
    Material,
    Thumbnail,
    IsFree,
    Price,
    Red,
    Green,
    Blue,
    RedDecal,
    GreenDecal,
    BlueDecal,
    ScaleTiling,
    DayNotification,
    Count
};
constexpr std::array<const char*, size_t(Field::Count)> kFieldNames = {
    "name", "layerIndex", "texture", "model",    "material",   "thumbnail", "isFree",      "price",
    "red",  "green",      "blue",    "redDecal", "greenDecal", "blueDecal", "scaleTiling", "dayNotification"};

// Reads one item element; on the first bad attribute it records why and stops. The element's
// attributes are walked once and sorted into their fields: a catalogue has thousands of items.
class ItemReader {
public:
    ItemReader(const pugi::xml_node& element, std::string& error) : error_(error) {
        // Files list the attributes in much the same order every time: the search starts where
        // the last one was found, so most attributes are matched at the first try.
        size_t next = 0;
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const char* name = attribute.name();
            for (size_t tried = 0; tried < kFieldNames.size(); ++tried) {
                const size_t i = (next + tried) % kFieldNames.size();
                if (values_[i] || std::strcmp(name, kFieldNames[i]) != 0) continue;
                values_[i] = attribute.value();
                next = i + 1;
                break;
            }
        }
    }

    std::string text(Field field) {
        const char* value = require(field);
        return value ? std::string(value) : std::string();
    }
    std::int32_t integer(Field field) { return read(field, parseInt, "an integer"); }
    float decimal(Field field) { return read(field, parseDecimal, "a decimal number"); }
    bool boolean(Field field) { return read(field, parseBoolean, "\"true\" or \"false\""); }
    bool failed() const { return !error_.empty(); }

private:
    const char* require(Field field) {
        if (failed()) return nullptr;
        const char* value = values_[size_t(field)];
        if (!value) error_ = str("no \"", kFieldNames[size_t(field)], "\" attribute");
        return value;
    }
    template <class Parse>
    auto read(Field field, Parse parse, const char* expected) -> typename decltype(parse(""))::value_type {
        const char* text = require(field);
        if (!text) return {};
        auto value = parse(text);
        if (!value) {
            error_ = str("\"", kFieldNames[size_t(field)], "\" is not ", expected, " (\"", text, "\")");
            return {};
        }
        return *value;
    }

    std::array<const char*, size_t(Field::Count)> values_{};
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
    item->name = read.text(Field::Name);
    item->type = category.name;
    item->typeIndex = typeIndex;
    item->layerIndex = read.integer(Field::LayerIndex);
    item->texture = read.text(Field::Texture);
    item->model = read.text(Field::Model);
    item->material = read.text(Field::Material);
    item->listTypeToDisabled = hideItems;
    item->thumbnail = read.text(Field::Thumbnail);
    item->isFree = read.boolean(Field::IsFree);
    item->price = read.integer(Field::Price);
    item->color = {read.decimal(Field::Red), read.decimal(Field::Green), read.decimal(Field::Blue), 1};
    item->colorDecal = {read.decimal(Field::RedDecal), read.decimal(Field::GreenDecal),
                        read.decimal(Field::BlueDecal), 1};
    item->scaleTiling = read.integer(Field::ScaleTiling);
    item->dayNotification = read.integer(Field::DayNotification);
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
