/*
 * Turns a window placement into "key value" text and back, keeps it in a file, and drops a
 * position that no display could show. Reading and writing pass through placementFromText() and
 * placementText(), while onSomeDisplay() is a separate step for the caller. A position is kept
 * only as a pair: x without y counts as none.
 */
#include "platform/sdl/window_placement.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

// This much of the window's top must show on a display for the player to reach its title bar.
constexpr int kGrabbablePixels = 64;

// Length shared by two ranges, 0 when they lie apart: 200 from 1900 against 1920 from 0 share 20.
int overlap(int from, int length, int otherFrom, int otherLength) {
    return std::max(0, std::min(from + length, otherFrom + otherLength) - std::max(from, otherFrom));
}

}  // namespace

std::string placementText(const WindowPlacement& p) {
    std::string out = str("width ", p.width, "\nheight ", p.height, "\n");
    if (p.x && p.y) out += str("x ", *p.x, "\ny ", *p.y, "\n");
    out += str("fullscreen ", p.fullscreen ? 1 : 0, "\n");
    return out;
}

std::optional<WindowPlacement> placementFromText(std::string_view text) {
    WindowPlacement p;
    bool width = false, height = false;
    for (const std::string& line : split(text, "\n")) {
        const std::string_view entry = trim(line);
        if (entry.empty()) continue;
        const size_t space = entry.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view key = entry.substr(0, space);
        const std::optional<int> value = parseInt(entry.substr(space + 1));
        if (!value) return std::nullopt;
        // For a repeated key the last line wins, and an unknown key is passed over as long as its
        // value is a number.
        if (key == "width") {
            p.width = *value;
            // A zero or negative size counts as missing, which rejects the whole text below.
            width = *value > 0;
        } else if (key == "height") {
            p.height = *value;
            height = *value > 0;
        } else if (key == "x") {
            p.x = *value;
        } else if (key == "y") {
            p.y = *value;
        } else if (key == "fullscreen") {
            p.fullscreen = *value != 0;
        }
    }
    if (!width || !height) return std::nullopt;
    if (!p.x || !p.y) p.x = p.y = std::nullopt;
    return p;
}

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file) {
    // A missing file is normal on a first start, so it gives no warning.
    if (!files::exists(file)) return std::nullopt;
    const std::optional<std::string> text = files::readText(file);
    std::optional<WindowPlacement> placement = text ? placementFromText(*text) : std::nullopt;
    if (!placement)
        log::warn(str("window: ", file.string(), " is damaged; the window opens at its default place"));
    return placement;
}

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    const bool written = files::writeAtomically(file, files::asBytes(placementText(placement)));
    if (!written) log::warn(str("window: cannot keep the window's place in ", file.string()));
    return written;
}

WindowPlacement onSomeDisplay(WindowPlacement p, const std::vector<DisplayBox>& displays) {
    // With no display known there is nothing to judge by, so the position stays.
    if (displays.empty() || !p.x || !p.y) return p;
    // A window smaller than the grab size needs to show only its own smaller side.
    const int grab = std::min(kGrabbablePixels, std::min(p.width, p.height));
    const bool reachable = std::any_of(displays.begin(), displays.end(), [&](const DisplayBox& d) {
        // Across, any part of the width will do; down, the top rows must show in full. With a grab
        // of 64, a window at y -10 shows 54 of them on a display starting at 0 and loses its
        // position.
        return overlap(*p.x, p.width, d.x, d.width) >= grab && overlap(*p.y, grab, d.y, d.height) >= grab;
    });
    if (!reachable) p.x = p.y = std::nullopt;
    return p;
}

}  // namespace atelier
