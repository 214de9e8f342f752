// The items file into the full catalogue: one "category" element per category, with its
// "hideitem" entries and its "item" elements, every item attribute required.
#include <pugixml.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>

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

    // The attribute's text as the document holds it; it lasts as long as the document.
    std::string_view text(Field field) {
        const char* value = require(field);
        return value ? std::string_view(value) : std::string_view();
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

// What the items of one parse share: the texts that many items repeat, held once, and one buffer
// for the preference keys that every item looks up.
struct ParseShared {
    const PrefStore* prefs = gamePrefs();
    std::string keyBuffer;
    std::map<std::string, SharedText, std::less<>> materials;

    SharedText material(std::string_view text) {
        auto found = materials.find(text);
        if (found == materials.end()) found = materials.emplace(std::string(text), std::string(text)).first;
        return found->second;
    }
    bool present(std::string_view key) const { return prefs && prefs->hasKey(key); }
};

// Fills `item` from its element; false, with `error` set, on the first bad attribute.
bool readItem(const pugi::xml_node& element, const SharedText& categoryName, int typeIndex,
              const std::shared_ptr<const std::vector<std::string>>& hideItems, ParseShared& shared,
              struct_Item& item, std::string& error) {
    ItemReader read(element, error);
    item.name = read.text(Field::Name);
    item.type = categoryName;
    item.typeIndex = typeIndex;
    item.layerIndex = read.integer(Field::LayerIndex);
    item.texture = read.text(Field::Texture);
    item.model = read.text(Field::Model);
    item.material = shared.material(read.text(Field::Material));
    item.listTypeToDisabled = hideItems;
    item.thumbnail = read.text(Field::Thumbnail);
    item.isFree = read.boolean(Field::IsFree);
    item.price = read.integer(Field::Price);
    item.color = {read.decimal(Field::Red), read.decimal(Field::Green), read.decimal(Field::Blue), 1};
    item.colorDecal = {read.decimal(Field::RedDecal), read.decimal(Field::GreenDecal),
                       read.decimal(Field::BlueDecal), 1};
    item.scaleTiling = read.integer(Field::ScaleTiling);
    item.dayNotification = read.integer(Field::DayNotification);
    if (read.failed()) return false;

    if (!item.isFree && shared.present(purchaseKey(item.thumbnail, MyPlayer::myUser, shared.keyBuffer)))
        item.isFree = true;
    item.isNew = item.dayNotification != 0 && shared.present(newItemKey(item.thumbnail, shared.keyBuffer));
    return true;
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

// Reads the categories of the document into the full catalogue; false when an item is bad.
// A category's items live side by side in one block, and the catalogue's pointers share the
// block's ownership: an item stays alive while anything holds it, as a lone object would, without
// an allocation and a reference count of its own.
bool readCategories(const pugi::xml_node& root, std::string_view text, std::string_view sourceName) {
    ParseShared shared;
    int typeIndex = 0;
    for (const pugi::xml_node& element : root.children("category")) {
        Category category{element.attribute("name").value(), {}};
        const SharedText categoryName(category.name);
        auto hideItems = readHideItems(element);
        const auto elements = element.children("item");
        const size_t count = size_t(std::distance(elements.begin(), elements.end()));
        // Reserved in full: the items must never move once pointed at.
        auto block = std::make_shared<std::vector<struct_Item>>();
        block->reserve(count);
        category.listItems.reserve(count);
        for (const pugi::xml_node& itemElement : elements) {
            std::string error;
            struct_Item& item = block->emplace_back();
            if (!readItem(itemElement, categoryName, typeIndex, hideItems, shared, item, error)) {
                log::error(str("Parser: ", sourceName, ":", lineAt(text, itemElement.offset_debug()),
                               ": item ", block->size() - 1, " of category \"", category.name, "\": ", error,
                               "; the catalogue stops here"));
                return false;
            }
            category.listItems.emplace_back(block, &item);
        }
        Parser::listFullCategories.push_back(std::move(category));
        ++typeIndex;
    }
    return true;
}

}  // namespace

void Parser::releaseParseMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool Parser::XmlCategories(std::string_view text, std::string_view sourceName) {
    {
        // The document goes as soon as its items are read: it is several times the catalogue's size.
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        pugi::xml_node root = document.document_element();
        if (!parsed || !root) {
            log::error(str("Parser: ", sourceName, ":", lineAt(text, parsed.offset), ": ",
                           parsed ? "no root element" : parsed.description(), "; the catalogue stops here"));
            return false;
        }
        if (!readCategories(root, text, sourceName)) return false;
    }
    LoadCurrentCategories();
    log::info(str("Zavrseno XmlCategories : ", listFullCategories.size()));
    return true;
}

}  // namespace atelier
