#include "platform/desktop/process_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace atelier {

void keepHeapCompact() {
    // Setting the threshold also stops glibc from raising it on its own.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 2);
}

std::optional<long> peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            if (status >> kb) return kb;
            return std::nullopt;
        }
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

}  // namespace atelier
