// A fresh folder under the system's temporary folder, removed with everything in it at scope end.
#pragma once
#include <filesystem>
#include <string>

namespace atelier::testing {

class TempDir {
public:
    explicit TempDir(const std::string& label = "atelier-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The source tree's root, for tests that read committed fixtures and assets: $ATELIER_SOURCE_DIR,
// else the folder the build was configured from, so a test program runs from any folder.
std::filesystem::path sourceDir();

}  // namespace atelier::testing
