/*
 * Translates keys to and from their text names and clears the input that lasts one frame. Both
 * translations search one table, so a name from keyName leads back to the same key through
 * keyFromName. beginFrame has to run before a frame's new events are recorded, or it would wipe
 * them.
 */
#include "engine/scene/input.h"

#include <array>
#include <string>
#include <utility>

namespace atelier {
namespace {

// The fixed size has to match the number of rows: a larger one would leave rows with a null name,
// which keyFromName cannot compare.
constexpr std::array<std::pair<Key, const char*>, 54> kNames{{
    {Key::Escape, "Escape"},
    {Key::Return, "Return"},
    {Key::Backspace, "Backspace"},
    {Key::Space, "Space"},
    {Key::Tab, "Tab"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::Plus, "Plus"},
    {Key::Minus, "Minus"},
    {Key::Shift, "Shift"},
    {Key::Control, "Control"},
    {Key::Unknown, "Unknown"},
}};

}  // namespace

const char* keyName(Key key) {
    for (auto& [k, name] : kNames)
        if (k == key) return name;
    return "Unknown";
}

// The match is exact, including case: "Escape" is found, "escape" gives Unknown.
Key keyFromName(std::string_view name) {
    for (auto& [k, n] : kNames)
        if (name == n) return k;
    return Key::Unknown;
}

// The touches list is left as it is, so the code that fills it has to replace the old entries.
void InputState::beginFrame() {
    buttonPressed.fill(false);
    buttonReleased.fill(false);
    keysPressed.clear();
    keysReleased.clear();
    pad.pressed.clear();
    pad.released.clear();
    wheel = 0;
    droppedFiles.clear();
}

}  // namespace atelier
