// The game's own memory as the system counts it: the allocator's settings for a process whose
// biggest allocations come and go (decoded pictures, the software rasterizer's frame data, screen
// captures), and the peak resident memory for benchmarks and the end-of-run log line.
#pragma once
#include <optional>

namespace atelier {

// Big blocks (a megabyte and more) go straight back to the system when freed, and the threads
// share two heaps instead of one each: without this glibc raises its threshold after the first
// big block is freed, keeps later ones in a heap it cannot shrink, and gives every thread that
// allocates (the rasterizer's, the loaders') a heap of its own that stays at its peak.
void keepHeapCompact();

// The process's peak resident memory (VmHWM) so far, in kilobytes; none where the system does not
// tell it.
std::optional<long> peakResidentKb();

}  // namespace atelier
