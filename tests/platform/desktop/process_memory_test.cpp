// The peak resident memory the benchmarks and the end-of-run log line report: the system's figure,
// which holds a block once its pages are touched.
#include "platform/desktop/process_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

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

}  // namespace
}  // namespace atelier::testing
