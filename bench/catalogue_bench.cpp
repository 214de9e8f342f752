// The cost of reading the item catalogue at start, for a catalogue of 10,000 items (about 3.7 MB of
// XML): Parser::XmlCategories against a bare pugixml load that walks the same file into the same
// records (strings, numbers, colours, shared items), so the difference is what the game's parser
// adds: its checks, the key look-ups and the visible catalogue. Neither side times the freeing of
// the previous catalogue.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_items.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "game_services/game_engine.h"
#include "platform/headless/headless_game.h"

namespace {

using atelier::str;

constexpr int kCategories = 10;
constexpr int kItemsPerCategory = 1000;

// Ten categories of a thousand items each, released over levels 0 to 15 in file order.
const std::string& generatedCatalogue() {
    static const std::string text = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<catalogue>\n";
        for (int c = 0; c < kCategories; ++c) {
            xml += str("  <category name=\"Category ", c, "\">\n    <hideitem name=\"dress_3\"/>\n");
            for (int i = 0; i < kItemsPerCategory; ++i) {
                xml += str(
                    "    <item name=\"Item ", c, " ", i, "\" layerIndex=\"", c % 9, "\" texture=\"Texture", i,
                    "\" model=\"", c, "_GEO_Odeca_Model", i, "\" material=\"Cotton\" thumbnail=\"item", c,
                    "x", i, "_a.png\" isFree=\"", i % 3 == 0 ? "true" : "false", "\" price=\"", (i % 20) * 50,
                    "\" red=\"0.96\" green=\"0.5\" blue=\"0.125\" redDecal=\"0.16\" greenDecal=\"0.2\" "
                    "blueDecal=\"0.3\" scaleTiling=\"2\" dayNotification=\"",
                    i * 16 / kItemsPerCategory, "\"/>\n");
            }
            xml += "  </category>\n";
        }
        return xml + "</catalogue>\n";
    }();
    return text;
}

void BM_CatalogueXmlCategories(benchmark::State& state) {
    atelier::log::setLevel(atelier::log::Level::Warn);
    atelier::HeadlessGame game;
    atelier::bindGameEngine(&game.engine());
    game.prefs().setInt("dayNotification", 7);
    atelier::MyPlayer::myUser = "guest";
    const std::string& text = generatedCatalogue();
    for (auto _ : state) {
        state.PauseTiming();
        atelier::Parser::reset();
        state.ResumeTiming();
        bool parsed = atelier::Parser::XmlCategories(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["items"] = double(atelier::Parser::listFullCategories.size() * kItemsPerCategory);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    atelier::Parser::reset();
    atelier::bindGameEngine(nullptr);
}
BENCHMARK(BM_CatalogueXmlCategories)->Unit(benchmark::kMillisecond);

float floatOf(const pugi::xml_node& item, const char* name) {
    return std::strtof(item.attribute(name).value(), nullptr);
}

int intOf(const pugi::xml_node& item, const char* name) {
    return int(std::strtol(item.attribute(name).value(), nullptr, 10));
}

std::shared_ptr<atelier::struct_Item> bareItem(
    const pugi::xml_node& item, const std::string& category, int categoryIndex,
    const std::shared_ptr<const std::vector<std::string>>& hidden) {
    auto record = std::make_shared<atelier::struct_Item>();
    record->name = item.attribute("name").value();
    record->type = category;
    record->typeIndex = categoryIndex;
    record->layerIndex = intOf(item, "layerIndex");
    record->texture = item.attribute("texture").value();
    record->model = item.attribute("model").value();
    record->material = item.attribute("material").value();
    record->listTypeToDisabled = hidden;
    record->color = {floatOf(item, "red"), floatOf(item, "green"), floatOf(item, "blue"), 1};
    record->colorDecal = {floatOf(item, "redDecal"), floatOf(item, "greenDecal"), floatOf(item, "blueDecal"),
                          1};
    record->scaleTiling = intOf(item, "scaleTiling");
    record->thumbnail = item.attribute("thumbnail").value();
    record->price = intOf(item, "price");
    record->isFree = std::string_view(item.attribute("isFree").value()) == "true";
    record->dayNotification = intOf(item, "dayNotification");
    return record;
}

// The bare library's side of the same work: load, walk, and build the records into a full and a
// visible catalogue that share their items.
void BM_CatalogueBarePugixmlWalk(benchmark::State& state) {
    const std::string& text = generatedCatalogue();
    std::vector<atelier::Category> full, visible;
    for (auto _ : state) {
        state.PauseTiming();
        full.clear();
        visible.clear();
        state.ResumeTiming();
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        int categoryIndex = 0;
        for (const pugi::xml_node& category : document.document_element().children("category")) {
            auto hidden = std::make_shared<std::vector<std::string>>();
            for (const pugi::xml_node& hide : category.children("hideitem"))
                hidden->push_back(hide.attribute("name").value());
            atelier::Category& all =
                full.emplace_back(atelier::Category{category.attribute("name").value(), {}});
            atelier::Category& shown = visible.emplace_back(atelier::Category{all.name, {}});
            for (const pugi::xml_node& item : category.children("item")) {
                auto record = bareItem(item, all.name, categoryIndex, hidden);
                if (record->dayNotification <= 7) shown.listItems.push_back(record);
                all.listItems.push_back(std::move(record));
            }
            ++categoryIndex;
        }
        benchmark::DoNotOptimize(full.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_CatalogueBarePugixmlWalk)->Unit(benchmark::kMillisecond);

}  // namespace
