// The peak resident memory the benchmarks and the end-of-run log line report: the system's figure,
// which holds a block once its pages are touched.
#include "platform/desktop/process_memory.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <vector>

namespace atelier::testing {
namespace {

TEST(ProcessMemoryTest, ThePeakCountsABlockOnceItsPagesAreTouched) {
    const auto before = peakResidentKb();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0);
    constexpr size_t kBytes = 48u << 20;
    auto block = std::make_unique<unsigned char[]>(kBytes);
    std::memset(block.get(), 1, kBytes);
    const auto after = peakResidentKb();
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after, *before);
    EXPECT_GE(*after, long(kBytes / 1024));
    EXPECT_EQ(block[kBytes - 1], 1);
}

// A frame's worth of small blocks, freed and taken again: the heap keeps them rather than giving
// the pages back and faulting them in again the next frame.
TEST(ProcessMemoryTest, SmallBlocksFreedAtTheHeapsTopStayForTheNextFrame) {
    keepHeapCompact();
    constexpr size_t kBlock = 64u << 10;
    constexpr size_t kBlocks = 400;  // 25 MB, below the kept top
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 1, kBlock);
    }
    const size_t withBlocks = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    EXPECT_GE(mallinfo2().arena + kBlock * 8, withBlocks) << "the heap gave its top back";
}

}  // namespace
}  // namespace atelier::testing
