// The game's own memory as the system counts it: the allocator's settings for a process whose
// biggest allocations come and go (decoded pictures, the software rasterizer's frame data, screen
// captures), and the peak resident memory for benchmarks and the end-of-run log line.
#pragma once
#include <optional>

namespace atelier {

// Big blocks (a megabyte and more) go straight back to the system when freed, and the threads
// share two heaps instead of one each: without this glibc raises its threshold after the first
// big block is freed, keeps later ones in a heap it cannot shrink, and gives every thread that
// allocates (the rasterizer's, the loaders') a heap of its own that stays at its peak. Up to
// kKeptHeapTop of free space at the heap's top stays with the process: the software rasterizer
// frees a frame's binned triangles (small blocks, tens of megabytes) and takes them again the next
// frame, and handing them back each time had every frame fault the pages in anew, about 10 ms of
// the drawing's CPU at 1920x1080. The peak is the same either way: the frame touched them all.
void keepHeapCompact();
constexpr int kKeptHeapTop = 64 << 20;

// The process's peak resident memory (VmHWM) so far, in kilobytes; none where the system does not
// tell it.
std::optional<long> peakResidentKb();

}  // namespace atelier
