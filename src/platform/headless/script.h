// Input scripts (`atelier --script FILE`): one command a line, played on frames so that a script
// gives the same end state on every run and in both backends.
//
//   wait N | tap "NAME" | press "NAME" | release "NAME" | drag "NAME" DX DY [FRAMES] [left|right|middle]
//   pointer X Y | down | up | wheel A | pinch "NAME" FACTOR [FRAMES] | twofinger-drag "NAME" DX DY [FRAMES]
//   key NAME | type "TEXT" | clock +SECONDS | clock YYYY-MM-DDTHH:MM:SS | pause | resume
//   message "OBJECT" "METHOD" "TEXT" | drop "PATH" | screenshot PATH | quit
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

// The commands, in the order of the list above; the parser's table gives each its name.
enum class ScriptOp {
    Wait,
    Tap,
    Press,
    Release,
    Drag,
    Pointer,
    Down,
    Up,
    Wheel,
    Pinch,
    TwoFingerDrag,
    Key,
    Type,
    Clock,
    Pause,
    Resume,
    Message,
    Drop,
    Screenshot,
    Quit
};

struct ScriptCommand {
    int line = 0;
    ScriptOp op = ScriptOp::Wait;
    std::string name;               // as written in the script
    std::vector<std::string> args;  // quoted arguments without their quotes
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string describe() const;  // "script line 4: ..."
};

// Checks every line's command and arguments; the first fault is reported with its line.
std::optional<std::vector<ScriptCommand>> parseScript(std::string_view text, ScriptError* error);

// The pointer button a script names: "left" 0, "right" 1, "middle" 2; none for anything else.
std::optional<int> scriptButton(std::string_view name);

}  // namespace atelier
