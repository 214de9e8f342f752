/*
 * Reads the item catalogue from XML into plain structs and answers a few questions about the
 * items. The file reader hands its text to the parser, which walks the categories and builds one
 * item per node. The small attribute readers return nothing for a missing or malformed value, and
 * a single such gap drops the whole item while the rest of the catalogue is kept.
 */
#include "tools/artgen/catalogue.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace atelier::artgen {
namespace {

std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep, so the result is empty and the number readers
    // reject it.
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

// "," is a thousands separator in the items file, never a decimal one.
std::optional<float> number(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return std::nullopt;
    std::string text = trimmed(a.value());
    // "1,250.5" becomes 1250.5, and by the same rule "0,5" reads as 5.
    std::erase(text, ',');
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12px" is refused rather than read as 12. Out-of-range
    // values come back as an error code and are refused too.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int> integer(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return std::nullopt;
    std::string text = trimmed(a.value());
    // std::from_chars does not accept a leading plus sign, so "+3" needs it removed. Commas stay,
    // which makes "1,000" unreadable as an integer.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Tells a missing attribute from an empty one: texture="" yields an empty string, so the item is
// kept, and the uses...Texture tests below then answer false for it.
std::optional<std::string> text(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::optional<Rgba> colour(const pugi::xml_node& node, const char* r, const char* g, const char* b) {
    const auto red = number(node, r), green = number(node, g), blue = number(node, b);
    if (!red || !green || !blue) return std::nullopt;
    return Rgba{*red, *green, *blue, 1};
}

std::optional<CatalogueItem> readItem(const pugi::xml_node& node, const std::string& category) {
    CatalogueItem item;
    item.category = category;
    const auto name = text(node, "name"), texture = text(node, "texture"), model = text(node, "model");
    const auto thumbnail = text(node, "thumbnail");
    const auto layer = integer(node, "layerIndex"), tiling = integer(node, "scaleTiling");
    const auto main = colour(node, "red", "green", "blue");
    const auto decal = colour(node, "redDecal", "greenDecal", "blueDecal");
    if (!name || !texture || !model || !thumbnail || !layer || !tiling || !main || !decal)
        return std::nullopt;
    item.name = *name;
    item.texture = *texture;
    item.model = *model;
    item.thumbnail = *thumbnail;
    item.layerIndex = *layer;
    item.scaleTiling = *tiling;
    item.color = *main;
    item.colorDecal = *decal;
    return item;
}

}  // namespace

// On failure fills error if the caller gave one; on success leaves it untouched. A null skipped
// drops bad items silently.
std::optional<Catalogue> parseCatalogue(std::string_view xml, std::string* error,
                                        std::vector<std::string>* skipped) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error) *error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    Catalogue catalogue;
    const pugi::xml_node root = doc.document_element();
    for (const pugi::xml_node category : root.children("category")) {
        const std::string categoryName = category.attribute("name").value();
        // Recorded before the items are read, so a category whose items are absent or all skipped
        // is still listed.
        catalogue.categories.push_back(categoryName);
        for (const pugi::xml_node node : category.children("item")) {
            auto item = readItem(node, categoryName);
            if (item) {
                catalogue.items.push_back(std::move(*item));
            } else if (skipped) {
                skipped->push_back(categoryName + "/" + node.attribute("name").value());
            }
        }
    }
    return catalogue;
}

std::optional<Catalogue> readCatalogue(const std::filesystem::path& file) {
    const auto content = files::readText(file);
    if (!content) return std::nullopt;
    std::string error;
    std::vector<std::string> skipped;
    auto catalogue = parseCatalogue(*content, &error, &skipped);
    if (!catalogue) {
        log::warn("artgen: the catalogue " + file.string() + " does not parse: " + error);
        return std::nullopt;
    }
    // Skipped items are only warned about; the caller still gets the others.
    for (const std::string& item : skipped) {
        log::warn("artgen: " + file.string() + ": the item " + item +
                  " lacks an attribute or a value; skipped");
    }
    return catalogue;
}

// Cuts the last four characters without looking for a dot: "hat1.png" gives "hat1", while ".png"
// alone gives none.
std::optional<std::string> thumbnailMaterialName(std::string_view thumbnail) {
    if (thumbnail.size() <= 4) return std::nullopt;
    return std::string(thumbnail.substr(0, thumbnail.size() - 4));
}

// An empty texture name counts as no texture, here and in usesFabricTexture. No layer satisfies
// both tests, and layers below 0 or above 10 satisfy neither.
bool usesFaceTexture(const CatalogueItem& item) {
    return (item.layerIndex == 9 || item.layerIndex == 10) && !item.texture.empty();
}

bool usesFabricTexture(const CatalogueItem& item) {
    return item.layerIndex >= 0 && item.layerIndex <= 8 && !item.texture.empty();
}

}  // namespace atelier::artgen
