// Label layout speed: game code measures labels over and over while it fits texts into boxes, so a
// 60-character line must lay out in microseconds once its advances are cached.
#include <benchmark/benchmark.h>

#include "engine/text/arabic_shaper.h"
#include "engine/text/font_set.h"
#include "engine/text/text_layout.h"

namespace atelier {
namespace {

constexpr std::string_view kSixtyCharacters = "Look at the fabulous outfits my fashion model is wearing now";

std::shared_ptr<FontSet> benchFonts() {
    FontFaceSpec latin;
    latin.family = "Noto Sans";
    FontFaceSpec chinese;
    chinese.family = "Noto Sans CJK";
    chinese.language = "zh-cn";
    static auto fonts = FontSet::load({latin, chinese});
    return fonts;
}

void layoutWithCachedAdvances(benchmark::State& state, std::string_view text) {
    auto fonts = benchFonts();
    if (!fonts) {
        state.SkipWithError("Noto Sans is not installed");
        return;
    }
    layoutText(*fonts, text, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutText(*fonts, text, {}));
}

void BM_LayoutLatinLine(benchmark::State& state) {
    layoutWithCachedAdvances(state, kSixtyCharacters);
}
BENCHMARK(BM_LayoutLatinLine);

void BM_LayoutChineseLine(benchmark::State& state) {
    layoutWithCachedAdvances(
        state,
        "看看我的时装模特穿的漂亮衣服！你会怎么给她打扮？看看我的时装模特穿的漂亮衣服！你会怎么给她打扮？"
        "看看我的时装模特穿的漂亮衣服！你会怎么给她打扮？");
}
BENCHMARK(BM_LayoutChineseLine);

void BM_ShapeArabicLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(shapeArabic("مرحبا بالعالم، انظر إلى الأزياء الرائعة التي ترتديها"));
}
BENCHMARK(BM_ShapeArabicLine);

}  // namespace
}  // namespace atelier
