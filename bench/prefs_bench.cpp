// The cost of one save of a typical frame's worth of preference changes, with the store's own
// durability settings (WAL, synchronous=FULL) on the machine's temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"

namespace {

void BM_PrefStoreSaveTwentyChangedKeys(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "atelier-prefs-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        atelier::PrefStore store;
        if (!store.open(std::filesystem::path(folder) / "prefs.sqlite")) {
            state.SkipWithError("cannot open the store");
        } else {
            int round = 0;
            for (auto _ : state) {
                ++round;
                for (int key = 0; key < 20; ++key)
                    store.setInt(atelier::str("key", key), round + key);
                if (!store.save()) state.SkipWithError("save failed");
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PrefStoreSaveTwentyChangedKeys);

}  // namespace
