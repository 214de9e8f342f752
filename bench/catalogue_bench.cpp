// The cost of reading the item catalogue at start, for a catalogue of 10,000 items (about 3.7 MB of
// XML): Parser::XmlCategories against a bare pugixml load that reads every attribute as text, so
// the difference is what the records, the number parsing and the key look-ups add.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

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
        atelier::Parser::reset();
        bool parsed = atelier::Parser::XmlCategories(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["items"] = double(atelier::Parser::listFullCategories.size() * kItemsPerCategory);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    atelier::Parser::reset();
    atelier::bindGameEngine(nullptr);
}
BENCHMARK(BM_CatalogueXmlCategories)->Unit(benchmark::kMillisecond);

void BM_CatalogueBarePugixmlWalk(benchmark::State& state) {
    const std::string& text = generatedCatalogue();
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        std::size_t characters = 0;
        for (const pugi::xml_node& category : document.document_element().children("category"))
            for (const pugi::xml_node& item : category.children("item"))
                for (const pugi::xml_attribute& attribute : item.attributes())
                    characters += std::string(attribute.value()).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_CatalogueBarePugixmlWalk)->Unit(benchmark::kMillisecond);

}  // namespace
