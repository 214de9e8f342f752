// The cost of reading the item catalogue at start, for a catalogue of 10,000 items (about 3.7 MB of
// XML): Parser::XmlCategories against a bare pugixml load that walks the same file into the same
// records (strings, numbers, colours, shared items), so the difference is what the game's parser
// adds: its checks, the key look-ups and the visible catalogue. Neither side times the freeing of
// the previous catalogue.
//
// How it grows: the parse of 1,000, 10,000 and 100,000 items with the heap bytes that stay per item
// and the resident memory it adds, and a headless start of the game's own scene with the shipped
// items file against the same file grown to 100,000 items.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/io/files.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"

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

// Ten categories of `perCategory` items each, released over levels 0 to 15 in file order.
std::string makeCatalogue(int perCategory) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<catalogue>\n";
    for (int c = 0; c < kCategories; ++c) {
        xml += str("  <category name=\"Category ", c, "\">\n    <hideitem name=\"dress_3\"/>\n");
        for (int i = 0; i < perCategory; ++i) {
            xml +=
                str("    <item name=\"Item ", c, " ", i, "\" layerIndex=\"", c % 9, "\" texture=\"Texture", i,
                    "\" model=\"", c, "_GEO_Odeca_Model", i, "\" material=\"Cotton\" thumbnail=\"item", c,
                    "x", i, "_a.png\" isFree=\"", i % 3 == 0 ? "true" : "false", "\" price=\"", (i % 20) * 50,
                    "\" red=\"0.96\" green=\"0.5\" blue=\"0.125\" redDecal=\"0.16\" greenDecal=\"0.2\" "
                    "blueDecal=\"0.3\" scaleTiling=\"2\" dayNotification=\"",
                    i * 16 / perCategory, "\"/>\n");
        }
        xml += "  </category>\n";
    }
    return xml + "</catalogue>\n";
}

const std::string& generatedCatalogue() {
    static const std::string text = makeCatalogue(kItemsPerCategory);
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

// The texts that the records share: a category's name, and one text per material.
struct BareShared {
    atelier::SharedText category;
    std::map<std::string, atelier::SharedText, std::less<>> materials;

    atelier::SharedText material(std::string_view text) {
        auto found = materials.find(text);
        if (found == materials.end()) found = materials.emplace(std::string(text), std::string(text)).first;
        return found->second;
    }
};

std::shared_ptr<atelier::struct_Item> bareItem(
    const pugi::xml_node& item, BareShared& shared, int categoryIndex,
    const std::shared_ptr<const std::vector<std::string>>& hidden) {
    auto record = std::make_shared<atelier::struct_Item>();
    record->name = item.attribute("name").value();
    record->type = shared.category;
    record->typeIndex = categoryIndex;
    record->layerIndex = intOf(item, "layerIndex");
    record->texture = item.attribute("texture").value();
    record->model = item.attribute("model").value();
    record->material = shared.material(item.attribute("material").value());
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
        BareShared shared;
        for (const pugi::xml_node& category : document.document_element().children("category")) {
            auto hidden = std::make_shared<std::vector<std::string>>();
            for (const pugi::xml_node& hide : category.children("hideitem"))
                hidden->push_back(hide.attribute("name").value());
            atelier::Category& all =
                full.emplace_back(atelier::Category{category.attribute("name").value(), {}});
            atelier::Category& shown = visible.emplace_back(atelier::Category{all.name, {}});
            shared.category = atelier::SharedText(all.name);
            for (const pugi::xml_node& item : category.children("item")) {
                auto record = bareItem(item, shared, categoryIndex, hidden);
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

// Bytes in use on the heap, small blocks and mapped ones alike.
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A field of /proc/self/status ("VmRSS", "VmHWM"), in bytes.
double statusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::strtod(line.c_str() + field.size() + 1, nullptr) * 1024;
    return 0;
}

// Starts the peak resident size over from the current one, so that VmHWM tells one step's peak.
void restartPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What a catalogue of state.range(0) items costs to hold: heap bytes that stay per item once the
// parse is over, the resident memory left behind once the start-up has given the parse's freed pages
// back, and the peak on the way. The freed memory of the previous round goes back to the system
// first, so each round starts from the same ground. The time is the parse's; giving the pages back
// is timed apart (release_ms).
void BM_CatalogueMemory(benchmark::State& state) {
    atelier::log::setLevel(atelier::log::Level::Warn);
    atelier::HeadlessGame game;
    atelier::bindGameEngine(&game.engine());
    game.prefs().setInt("dayNotification", 7);
    atelier::MyPlayer::myUser = "guest";
    const int items = int(state.range(0));
    const std::string text = makeCatalogue(items / kCategories);
    double heap = 0, resident = 0, peak = 0, release = 0;
    for (auto _ : state) {
        state.PauseTiming();
        atelier::Parser::reset();
        malloc_trim(0);
        const double heapBefore = heapInUse();
        const double residentBefore = statusBytes("VmRSS");
        restartPeak();
        state.ResumeTiming();
        bool parsed = atelier::Parser::XmlCategories(text);
        benchmark::DoNotOptimize(parsed);
        state.PauseTiming();
        const auto releaseBegin = std::chrono::steady_clock::now();
        atelier::Parser::releaseParseMemory();
        release += std::chrono::duration<double>(std::chrono::steady_clock::now() - releaseBegin).count();
        heap += heapInUse() - heapBefore;
        resident += statusBytes("VmRSS") - residentBefore;
        peak += statusBytes("VmHWM") - residentBefore;
        state.ResumeTiming();
    }
    const double perItem = double(state.iterations()) * items;
    state.counters["heap_B_per_item"] = heap / perItem;
    state.counters["rss_B_per_item"] = resident / perItem;
    state.counters["peak_B_per_item"] = peak / perItem;
    state.counters["xml_B_per_item"] = double(text.size()) / items;
    state.counters["release_ms"] = release * 1000 / double(state.iterations());
    atelier::Parser::reset();
    atelier::bindGameEngine(nullptr);
}
BENCHMARK(BM_CatalogueMemory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

const std::filesystem::path kSourceAssets = std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / "assets";
constexpr std::string_view kItemsPath = "StreamingAssets/XML/FinishSingleApp1.xml";

// The shipped items file with each category's items repeated until the file holds about `items`;
// the copies take the category's last release level, so the file stays in level order and the
// saved outfit's positions still name the shipped items.
std::string grownItemsFile(int items) {
    pugi::xml_document document;
    document.load_file((kSourceAssets / kItemsPath).c_str());
    std::vector<std::vector<pugi::xml_node>> shipped;
    size_t count = 0;
    for (pugi::xml_node category : document.document_element().children("category")) {
        auto& list = shipped.emplace_back();
        for (pugi::xml_node item : category.children("item"))
            list.push_back(item);
        count += list.size();
    }
    const size_t rounds = count ? (size_t(items) + count - 1) / count : 0;
    size_t c = 0;
    for (pugi::xml_node category : document.document_element().children("category")) {
        const auto& list = shipped[c++];
        if (list.empty()) continue;
        const std::string last = list.back().attribute("dayNotification").value();
        for (size_t round = 1; round < rounds; ++round)
            for (const pugi::xml_node& item : list)
                category.append_copy(item).attribute("dayNotification").set_value(last.c_str());
    }
    std::ostringstream out;
    document.save(out);
    return out.str();
}

// An assets folder that links every entry of the game's own, except the items file, which is
// written out: `items` 0 keeps the shipped one.
std::filesystem::path assetsWithItems(int items) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / str("atelier-catalogue-bench-", getpid(), "-", items);
    fs::remove_all(root);
    // Links for everything, with real folders along the items file's path.
    std::function<void(const fs::path&, const fs::path&, const fs::path&)> mirror =
        [&](const fs::path& from, const fs::path& to, const fs::path& keep) {
            fs::create_directories(to);
            for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
                const fs::path name = entry.path().filename();
                if (!keep.empty() && name == *keep.begin()) {
                    const fs::path rest = keep.lexically_relative(*keep.begin());
                    if (rest == ".") continue;
                    mirror(entry.path(), to / name, rest);
                    continue;
                }
                fs::create_symlink(entry.path(), to / name);
            }
        };
    mirror(kSourceAssets, root, fs::path(kItemsPath));
    std::ofstream(root / kItemsPath)
        << (items ? grownItemsFile(items)
                  : atelier::files::readText(kSourceAssets / kItemsPath).value_or(""));
    return root;
}

// A player's start-up, headless, through the game's own scene: from loading the scene to the end of
// the outfit restore, with the time, the heap and the resident memory it adds. Arg 0 is the shipped
// items file, the other the same file grown to that many items.
void BM_CatalogueStartup(benchmark::State& state) {
    atelier::log::setLevel(atelier::log::Level::Error);
    const int items = int(state.range(0));
    const std::filesystem::path assets = assetsWithItems(items);
    double seconds = 0, heap = 0, resident = 0, peak = 0, catalogued = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double heapBefore = heapInUse();
        const double residentBefore = statusBytes("VmRSS");
        restartPeak();
        const auto begin = std::chrono::steady_clock::now();
        atelier::HeadlessOptions options;
        options.scene = assets / "Scenes/Main.scene.xml";
        options.assets = assets;
        options.registerTypes = [] {
            atelier::registerEngineTypes();
            atelier::registerGameTypes(atelier::TypeRegistry::global());
        };
        options.startRun = atelier::startGameRun;
        options.endRun = atelier::endGameRun;
        atelier::HeadlessGame game(options);
        game.runUntil([&] {
            atelier::MainClass* main = atelier::findMainClass(game.scene());
            return main && !main->isIncialSetItem;
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        heap += heapInUse() - heapBefore;
        resident += statusBytes("VmRSS") - residentBefore;
        peak += statusBytes("VmHWM") - residentBefore;
        catalogued = 0;
        for (const atelier::Category& category : atelier::Parser::listFullCategories)
            catalogued += double(category.listItems.size());
    }
    const double runs = double(state.iterations());
    state.counters["items"] = catalogued;
    state.counters["interactive_ms"] = seconds * 1000 / runs;
    state.counters["heap_MB"] = heap / runs / 1e6;
    state.counters["rss_MB"] = resident / runs / 1e6;
    state.counters["peak_MB"] = peak / runs / 1e6;
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_CatalogueStartup)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
