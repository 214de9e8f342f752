#include "app/cli/options.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {

std::string usage() {
    return "Usage: atelier [options]\n"
           "  --headless           run without a window (fixed frame time, no drawing, no sound); without "
           "it\n"
           "                       the game opens a window\n"
           "  --frames N           stop after N frames\n"
           "  --data-dir DIR       persistent data folder (default: $ATELIER_DATA_DIR, else the XDG data "
           "home\n"
           "                       + /atelier)\n"
           "  --assets DIR         assets folder (default: $ATELIER_ASSETS_DIR, else the source tree's "
           "assets/)\n"
           "  --scene FILE         scene to start (default: the game's scene)\n"
           "  --script FILE        play an input script (see docs/SCRIPT.md)\n"
           "  --screenshot PATH    with --frames N: write frame N as PNG, then exit (window only)\n"
           "  --open-look FILE     dress the doll in the look a picture of the game carries, as if the\n"
           "                       picture were dropped onto the window\n"
           "  --width W --height H window size (default 1920x1080; the window can be resized)\n"
           "  --fullscreen         fill the screen\n"
           "  --quality Q          low or high: the look of the 3D scene, fixed (default: high, lowered\n"
           "                       while frames are slow)\n"
           "  --log-level LEVEL    debug, info, warn or error (default info)\n"
           "  --print-prefs        print every stored preference as key, kind and value, then exit\n"
           "  --help               this text\n";
}

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string* error) {
    AppOptions options;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        auto number = [&](int& out) {
            const std::string* v = value();
            auto parsed = v ? parseInt(*v) : std::nullopt;
            if (!parsed || *parsed < 0) return false;
            out = *parsed;
            return true;
        };
        auto path = [&](std::optional<std::filesystem::path>& out) {
            const std::string* v = value();
            if (!v) return false;
            out = *v;
            return true;
        };
        bool ok = true;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            int n = 0;
            ok = number(n);
            options.frames = n;
        } else if (arg == "--data-dir") {
            ok = path(options.dataDir);
        } else if (arg == "--assets") {
            ok = path(options.assets);
        } else if (arg == "--scene") {
            ok = path(options.scene);
        } else if (arg == "--script") {
            ok = path(options.script);
        } else if (arg == "--screenshot") {
            ok = path(options.screenshot);
        } else if (arg == "--open-look") {
            ok = path(options.openLook);
        } else if (arg == "--width") {
            ok = number(options.width) && options.width > 0;
        } else if (arg == "--height") {
            ok = number(options.height) && options.height > 0;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--quality") {
            const std::string* v = value();
            const auto mode = v ? parseQualityMode(*v) : std::nullopt;
            ok = mode && *mode != QualityMode::Auto;
            if (ok) options.quality = *mode;
        } else if (arg == "--log-level") {
            const std::string* v = value();
            ok = v && log::parseLevel(*v).has_value();
            if (ok) options.logLevel = *v;
        } else if (arg == "--print-prefs") {
            options.printPrefs = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            return fail(str("unknown option '", arg, "'"));
        }
        if (!ok) return fail(str("option '", arg, "' needs a valid value"));
    }
    if (options.screenshot && options.frames.value_or(0) < 1)
        return fail("option '--screenshot' needs '--frames N' with N of 1 or more");
    return options;
}

}  // namespace atelier
