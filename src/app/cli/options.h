// The command line of `atelier`. One table describes every option: `--help` prints it and the
// manual page (atelier.6) is written from it, so the two never disagree.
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
    // What the terminal shows; the log file in the data folder keeps info lines and above (and
    // debug lines too when this is debug).
    std::string logLevel = "warn";
    bool printPrefs = false;
    bool help = false;
    bool version = false;
    int width = 1920;
    int height = 1080;
    bool sizeGiven = false;   // --width or --height: otherwise the window opens as it was left
    bool fullscreen = false;  // --fullscreen; otherwise as it was left
    QualityMode quality = QualityMode::Auto;
};

// One row of the options table.
struct OptionHelp {
    const char* name;   // "--frames"
    const char* value;  // what follows it ("N"), or empty
    const char* text;   // one sentence or two, unwrapped
};
const std::vector<OptionHelp>& optionTable();

// None, with `error` set, on an unknown option or a bad value.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usage();
// "atelier 0.1": the project's version.
std::string versionLine();
// The manual page in roff (man 7 groff_man), section 6.
std::string manPage();

}  // namespace atelier
