// A library on a fresh folder that each test fills with the files it needs, and a capture of the
// warnings the library writes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/asset_library.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace atelier::testing {

class LibraryTest : public ::testing::Test {
protected:
    // `relative` may name folders; they are made.
    std::filesystem::path write(const std::string& relative, std::string_view text) {
        const auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(files::writeText(file, text));
        return file;
    }
    // A one-colour PNG of the given width and height 1, so tests tell pictures apart by width.
    std::filesystem::path writePng(const std::string& relative, int width, std::uint8_t red = 255) {
        const auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(files::writeBytes(file, encodePng(Image::filled(width, 1, 4, red, 0, 0, 255))));
        return file;
    }
    std::filesystem::path copy(const std::filesystem::path& from, const std::string& relative) {
        const auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(from, file, std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    bool warned(std::string_view part) const {
        const auto& lines = log.warnings();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    TempDir dir;
    AssetLibrary library{dir.path()};
    LogCapture log;
};

}  // namespace atelier::testing
