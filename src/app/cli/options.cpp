/*
 * Reads the command line into an AppOptions and writes the help text and the manual page. usage
 * and manPage both walk optionTable in its order, one wrapping the texts into columns, the other
 * escaping them for roff. parseOptions does not consult the table: it matches names in its own
 * chain of branches, so a new option needs a row there as well as a branch here. Nothing is shared
 * between calls but the constant table.
 */
#include "app/cli/options.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

#ifndef ATELIER_VERSION
// Used when the build defines no version; --version then prints "atelier unknown".
#define ATELIER_VERSION "unknown"
#endif

namespace atelier {
namespace {

constexpr size_t kHelpColumn = 23;  // where the texts of --help start
constexpr size_t kHelpWidth = 100;  // and the column they wrap before

// The words of `text` in lines of at most `width` characters.
std::vector<std::string> wrapped(std::string_view text, size_t width) {
    // Starting with one empty line keeps back() valid, and an empty text still yields a line, so
    // that usage prints the option's name.
    std::vector<std::string> lines(1);
    for (const std::string& word : split(text, " ")) {
        // Empty pieces would otherwise add stray spaces to the line.
        if (word.empty()) continue;
        // The 1 counts the joining space: at width 77 a line of 70 characters takes a word of 6
        // but not one of 7. A word longer than the width is not cut; it gets a line to itself.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    return lines;
}

// Text as roff reads it literally: backslashes doubled, hyphens as minus signs (so that options
// can be copied from the page), and no line starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A bare backslash would start a roff escape; \e prints one instead.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // roff takes a leading dot or apostrophe for a request. The \& prints nothing but moves that
    // character off the line's start. Only the start of the whole text is looked at, so a text
    // must be a single line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

const std::vector<OptionHelp>& optionTable() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<OptionHelp> table = {
        {"--headless", "",
         "run without a window (fixed frame time, no drawing, no sound); without it the game opens a window"},
        {"--frames", "N", "stop after N frames"},
        {"--data-dir", "DIR",
         "the persistent data folder: saved outfit, coins, preferences, pictures taken, the window's place "
         "and the log (default: $ATELIER_DATA_DIR, else $XDG_DATA_HOME/atelier, else "
         "~/.local/share/atelier)"},
        {"--assets", "DIR",
         "the game's data (default: $ATELIER_ASSETS_DIR or $ATELIER_ASSETS, else share/atelier beside the "
         "program's bin folder, else the source tree's assets/)"},
        {"--scene", "FILE", "scene to start (default: the game's scene)"},
        {"--script", "FILE", "play an input script (see docs/SCRIPT.md)"},
        {"--screenshot", "PATH", "with --frames N: write frame N as PNG, then exit (window only)"},
        {"--open-look", "FILE",
         "dress the doll in the look a picture of the game carries, as if the picture were dropped onto "
         "the window"},
        {"--width", "W", "window width (default: as the window was left, else 1920)"},
        {"--height", "H", "window height (default: as the window was left, else 1080)"},
        {"--fullscreen", "",
         "fill the screen (default: as the window was left); F11 or Alt+Enter switches in the game"},
        {"--quality", "Q",
         "low or high: the look of the 3D scene, fixed (default: high, lowered while frames are slow)"},
        {"--log-level", "LEVEL",
         "what the terminal shows: debug, info, warn or error (default warn); the log file atelier.log in "
         "the "
         "data folder keeps info lines and above"},
        {"--print-prefs", "", "print every stored preference as key, kind and value, then exit"},
        {"--version", "", "print the version, then exit"},
        {"--help", "", "this text"},
    };
    return table;
}

// Each option becomes a left part, its name and value, padded to the help column, followed by its
// wrapped text; further lines of the text have an empty left part.
std::string usage() {
    std::string out = "Usage: atelier [options]\n";
    for (const OptionHelp& option : optionTable()) {
        std::string head = str("  ", option.name);
        if (*option.value) head += str(" ", option.value);
        // The text gets what the left column leaves: 100 - 23 = 77 characters.
        const std::vector<std::string> lines = wrapped(option.text, kHelpWidth - kHelpColumn);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string left = i == 0 ? head : std::string();
            // A name too long for its column gets the text on the next line.
            if (left.size() + 1 > kHelpColumn) {
                // A left part of 22 characters still fits with one space after it; one of 23 goes
                // on its own line. Clearing it also keeps the unsigned subtraction below from
                // wrapping round.
                out += left + "\n";
                left.clear();
            }
            // For example, "  --frames N" has 12 characters and is padded with 11 spaces to reach
            // 23.
            out += left + std::string(kHelpColumn - left.size(), ' ') + lines[i] + "\n";
        }
    }
    return out;
}

std::string versionLine() {
    return str("atelier ", ATELIER_VERSION);
}

// Plain texts pass through roff(), while the literal pieces already hold requests and escapes and
// must not, or their leading dots and backslashes would be printed. Each request has to start its
// own line, hence the newline after every piece.
std::string manPage() {
    std::string out = str(".TH ATELIER 6 \"\" \"", roff(versionLine()), "\" \"Games\"\n");
    out += ".nh\n";  // names of variables and folders stay whole
    out += ".SH NAME\natelier \\- a 3D dress\\-up game\n";
    out += ".SH SYNOPSIS\n.B atelier\n.RI [ options ]\n";
    out += ".SH DESCRIPTION\n";
    out += roff(
               "Atelier is a 3D dress-up game. Pick a category, scroll its items, click an item to put it on "
               "the doll, turn her with the mouse or the arrow keys, and take her picture in photo mode. The "
               "outfit, the coins and the calendar survive restarts.") +
           "\n";
    out += ".SH OPTIONS\n";
    for (const OptionHelp& option : optionTable()) {
        if (*option.value) {
            // .BI sets its arguments in turn in bold and italic: the name bold, the value italic.
            // The quotes keep the space after the name inside the first argument.
            out += str(".TP\n.BI \"", roff(option.name), " \" ", roff(option.value), "\n");
        } else {
            out += str(".TP\n.B ", roff(option.name), "\n");
        }
        out += roff(option.text) + "\n";
    }
    out += ".SH KEYS\n";
    for (auto [key, text] : {std::pair{"F11, Alt+Enter", "switch between the window and the full screen"},
                             std::pair{"Escape", "back; on the title screen, asks whether to quit"}})
        out += str(".TP\n.B ", roff(key), "\n", roff(text), "\n");
    out += ".SH ENVIRONMENT\n";
    for (auto [name, text] :
         {std::pair{"ATELIER_DATA_DIR", "the persistent data folder, as --data-dir"},
          std::pair{"ATELIER_ASSETS_DIR, ATELIER_ASSETS", "the game's data, as --assets"},
          std::pair{"XDG_DATA_HOME", "the data folder is $XDG_DATA_HOME/atelier"},
          std::pair{"XDG_CONFIG_HOME", "pictures are saved to the XDG pictures folder of user-dirs.dirs"}})
        out += str(".TP\n.B ", roff(name), "\n", roff(text), "\n");
    out += ".SH FILES\n";
    for (auto [name, text] : {std::pair{"~/.local/share/atelier/",
                                        "saved outfit, preferences, window place and the log atelier.log"},
                              std::pair{"~/Pictures/Atelier/", "the pictures saved from photo mode"}})
        out += str(".TP\n.I ", roff(name), "\n", roff(text), "\n");
    return out;
}

// Goes through the arguments once and stops at the first bad one. When an option is repeated, the
// later value replaces the earlier. `error` may be null, and is left untouched on success.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string* error) {
    AppOptions options;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances the loop's own index, so the value is not read again as an option. It is taken
        // whatever it looks like: "--data-dir --headless" names a folder called "--headless".
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        // Refuses a missing, unreadable or negative number and then leaves `out` as it was. Zero
        // passes, so callers that need more check for it themselves.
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
        // The branches only record failure here; the check after the chain turns it into one
        // message naming the option.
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
            // One given side is enough to set aside the remembered window size: "--width 800"
            // alone opens at 800 by the default 1080, not at the height last used.
            ok = number(options.width) && options.width > 0;
            options.sizeGiven = true;
        } else if (arg == "--height") {
            ok = number(options.height) && options.height > 0;
            options.sizeGiven = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--quality") {
            const std::string* v = value();
            const auto mode = v ? parseQualityMode(*v) : std::nullopt;
            // Auto is what leaving the option out means, so it cannot be asked for by name.
            ok = mode && *mode != QualityMode::Auto;
            if (ok) options.quality = *mode;
        } else if (arg == "--log-level") {
            const std::string* v = value();
            // The level is checked here but stored as text; runApp parses it again and relies on
            // that succeeding.
            ok = v && log::parseLevel(*v).has_value();
            if (ok) options.logLevel = *v;
        } else if (arg == "--print-prefs") {
            options.printPrefs = true;
        } else if (arg == "--version") {
            // Only noted, so the remaining arguments are still checked: an unknown option after
            // --version is an error.
            options.version = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            return fail(str("unknown option '", arg, "'"));
        }
        if (!ok) return fail(str("option '", arg, "' needs a valid value"));
    }
    // Checked after the loop so that the two options may come in either order. A missing --frames
    // counts as 0 and is refused too.
    if (options.screenshot && options.frames.value_or(0) < 1)
        return fail("option '--screenshot' needs '--frames N' with N of 1 or more");
    return options;
}

}  // namespace atelier
