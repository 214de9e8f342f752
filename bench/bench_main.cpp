// The benchmarks' program: the allocator is set up as the game's own program sets it up before
// anything else runs (see src/app/main.cpp), so that what the benchmarks time allocates, trims and
// faults pages in as the game does; then Google Benchmark's usual command line.
#include <benchmark/benchmark.h>

#include "platform/desktop/process_memory.h"

int main(int argc, char** argv) {
    atelier::keepHeapCompact();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
