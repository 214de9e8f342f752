// Where the window was when the player last closed the game: its windowed size and position and
// whether it filled the screen. Kept in a small text file in the data folder ("window.txt"), one
// "key value" line each, so that the next start opens the window the same way. A file that is
// missing or damaged counts as no placement: the window opens at the default size, centred.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

struct WindowPlacement {
    int width = 1920;
    int height = 1080;
    std::optional<int> x, y;  // the windowed top-left corner; none: centred
    bool fullscreen = false;
};

struct DisplayBox {
    int x = 0, y = 0, width = 0, height = 0;
};

std::string placementText(const WindowPlacement& placement);
// None when the text lacks a size or has a value that is not a number.
std::optional<WindowPlacement> placementFromText(std::string_view text);

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file);
// Written atomically; false (and a log line) when it cannot be.
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

// The placement with its position dropped (so the window opens centred) when too little of the
// window would show on any of these displays to grab it: a display unplugged since, or a smaller
// desktop. The size stays: the window manager fits a window that is too big.
WindowPlacement onSomeDisplay(WindowPlacement placement, const std::vector<DisplayBox>& displays);

}  // namespace atelier
