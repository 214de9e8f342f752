// The item list's frame while it scrolls through a category, against the category's length: the
// list moves its camera and at most one tile a frame, so 10,000 items should cost what 10 do.
// The game's own scene in a 1920x1080 window, every frame drawn and presented: the categories are
// stretched (or cut) to the length asked for before the player opens the first one, then the list
// coasts down. Run with repetitions interleaved, so that both lengths see the same machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/catalogue_items.h"
#include "catalogue/parser.h"
#include "game_window.h"

namespace atelier {
namespace {

const char* const kToIntro = "wait 60\ntap \"Interfejs splash ekran_1\"\nwait 120\n";
const char* const kOpenList = "tap \"Category_1\"\nwait 60\n";

// Every visible category holds `count` items, its own repeated in order.
void stretchCategories(size_t count) {
    for (Category& category : Parser::listCategories) {
        if (category.listItems.empty()) continue;
        std::vector<std::shared_ptr<struct_Item>> items;
        items.reserve(count);
        for (size_t i = 0; i < count; ++i)
            items.push_back(category.listItems[i % category.listItems.size()]);
        category.listItems = std::move(items);
    }
}

void ItemListScrollFrame(benchmark::State& state) {
    bench::GameWindow game(state, bench::sourcePath("assets/Scenes/Main.scene.xml"));
    if (!game.ready()) return;
    if (!game.play(kToIntro)) return state.SkipWithError("the script to the dress-up screen stopped");
    stretchCategories(size_t(state.range(0)));
    if (!game.play(kOpenList)) return state.SkipWithError("the list did not open");
    HorizontalMultyScroll* list = HorizontalMultyScroll::find(game.engine().scene());
    if (!list) return state.SkipWithError("no item list in the scene");
    game.unpaced();
    std::vector<double> frames;
    int recycled = 0;
    for (auto _ : state) {
        // A steady coast down the list, a little under one tile a frame; back to the top at the end.
        if (list->object().localPosition().y < list->maxOffset + 2)
            list->object().setLocalPosition({0, 0, 0});
        list->isClickedUp = true;
        list->force = 3.5f;
        const int before = list->currentIndex;
        const auto begin = std::chrono::steady_clock::now();
        game.engine().runFrame();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        recycled += list->currentIndex != before;
    }
    state.counters["frame_ms"] = bench::median(frames) * 1000;
    state.counters["row_steps"] = double(recycled) / double(state.iterations());
}
BENCHMARK(ItemListScrollFrame)
    ->ArgName("items")
    ->Arg(10)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace atelier
