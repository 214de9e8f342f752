/*
 * Creates uniquely named scratch folders that delete themselves, and finds the source tree.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace atelier::testing {

TempDir::TempDir(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern, which then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path sourceDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ATELIER_SOURCE_DIR"); dir && *dir) return dir;
    return ATELIER_CONFIGURED_SOURCE_DIR;
}

}  // namespace atelier::testing
