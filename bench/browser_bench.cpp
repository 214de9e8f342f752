// The item list's frame while it scrolls through a category, against the category's length: the
// list moves its camera and at most one tile a frame, so 10,000 items should cost what 100 do.
// Headless, on the list's own test scene; the frame is the whole scene's (input, the list, drawing
// nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/game_types/game_types.h"
#include "browser/horizontal_multy_scroll.h"
#include "catalogue/catalogue_items.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "game_services/game_engine.h"
#include "game_services/input.h"
#include "platform/headless/headless_game.h"

namespace atelier {
namespace {

const std::filesystem::path kScene =
    std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / "tests/browser/fixtures/item_list.scene.xml";

Category longCategory(int count) {
    static const char* thumbnails[] = {"dress01_floral.png", "dress02_black.png", "bag01_camel.png",
                                       "bag02_black.png"};
    Category category{"Dresses", {}};
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<struct_Item>();
        item->thumbnail = thumbnails[i % 4];
        item->price = 100 + i % 50;
        category.listItems.push_back(item);
    }
    return category;
}

void openList(HeadlessGame& game, HorizontalMultyScroll& list, int count) {
    list.callMethod("setScroll", count);
    game.runFrames(4);
}

void ItemListScrollFrame(benchmark::State& state) {
    log::setLevel(log::Level::Error);
    const int count = int(state.range(0));
    Parser::reset();
    MyPlayer::reset();
    Input::reset();
    HeadlessOptions options;
    options.scene = kScene;
    options.registerTypes = [] {
        registerEngineTypes();
        registerGameTypes(TypeRegistry::global());
    };
    HeadlessGame game(options);
    bindGameEngine(&game.engine());
    game.runFrames(1);
    Parser::listCategories = {longCategory(count)};
    Parser::currentCategory = 0;
    HorizontalMultyScroll& list = *HorizontalMultyScroll::find(game.scene());
    openList(game, list, count);
    int recycled = 0;
    double seconds = 0;
    for (auto _ : state) {
        // A steady coast down the list, a little under one tile a frame.
        list.isClickedUp = true;
        list.force = 3.5f;  // 0.875 units a frame; a tile and its gap are 1.05
        const int before = list.currentIndex;
        const auto begin = std::chrono::steady_clock::now();
        game.runFrames(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        recycled += list.currentIndex != before;
        if (list.object().localPosition().y < list.maxOffset) {
            state.PauseTiming();
            openList(game, list, count);
            state.ResumeTiming();
        }
    }
    state.counters["us_per_frame"] = benchmark::Counter(seconds * 1e6 / double(state.iterations()));
    state.counters["row_steps"] = benchmark::Counter(double(recycled) / double(state.iterations()));
    bindGameEngine(nullptr);
    Parser::reset();
}
BENCHMARK(ItemListScrollFrame)->ArgName("items")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace atelier
