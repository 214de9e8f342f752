// The command line of `atelier`.
#pragma once
#include <filesystem>

#include <optional>
#include <string>
#include <vector>
#include "platform/sdl/render_quality.h"

namespace atelier {

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> scene;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;  // with --frames: the last frame as PNG (window)
    std::optional<std::filesystem::path> openLook;    // a picture whose look the doll wears once she can
    std::string logLevel = "info";
    bool printPrefs = false;
    bool help = false;
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;
    QualityMode quality = QualityMode::Auto;
};

// None, with `error` set, on an unknown option or a bad value.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usage();

}  // namespace atelier
