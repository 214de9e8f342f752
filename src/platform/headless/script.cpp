/*
 * Turns script text into a list of checked commands. Each line loses its comment, is split into
 * words and is matched against a table that gives the command's operation and argument kinds.
 * Arguments stay strings: the script player converts them again and uses the results without
 * checking, so a looser check here can break it there. Parsing stops at the first fault and then
 * returns no commands at all, not even the good ones before it.
 */
#include "platform/headless/script.h"

#include <map>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/scene/input.h"

namespace atelier {
namespace {

// Splits a line into words; a double-quoted word may hold spaces. False on an unclosed quote.
bool tokenize(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            // In `tap "Play Button"` the quotes are at 4 and 16, so 11 characters from 5 are taken
            // and scanning goes on at 17. An empty pair of quotes gives an empty word, which still
            // counts as an argument.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // A quote inside an unquoted word is an ordinary character here; only one at the start of
        // a word opens a quoted word.
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

// The kinds of argument validArg() can check. Name and Text accept any string, so whether an
// object exists is found out only when the command is played.
enum class Arg { Name, Int, Number, Text, Key, Clock, Button };

// Arguments are matched by position: the required kinds first, then the optional ones, so an
// optional argument can be given only if those before it are given too.
struct Shape {
    ScriptOp op;
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

// Every command: its name in a script, what the player does for it, and its arguments.
const std::map<std::string, Shape, std::less<>>& shapes() {
    // Built on the first call and then shared, so the iterators that parseScript() takes from it
    // stay valid.
    static const std::map<std::string, Shape, std::less<>> table = {
        {"wait", {ScriptOp::Wait, {Arg::Int}, {}}},
        {"tap", {ScriptOp::Tap, {Arg::Name}, {}}},
        {"press", {ScriptOp::Press, {Arg::Name}, {}}},
        {"release", {ScriptOp::Release, {Arg::Name}, {}}},
        {"drag", {ScriptOp::Drag, {Arg::Name, Arg::Number, Arg::Number}, {Arg::Int, Arg::Button}}},
        {"pointer", {ScriptOp::Pointer, {Arg::Number, Arg::Number}, {}}},
        {"down", {ScriptOp::Down, {}, {}}},
        {"up", {ScriptOp::Up, {}, {}}},
        {"wheel", {ScriptOp::Wheel, {Arg::Number}, {}}},
        {"pinch", {ScriptOp::Pinch, {Arg::Name, Arg::Number}, {Arg::Int}}},
        {"twofinger-drag", {ScriptOp::TwoFingerDrag, {Arg::Name, Arg::Number, Arg::Number}, {Arg::Int}}},
        {"key", {ScriptOp::Key, {Arg::Key}, {}}},
        {"type", {ScriptOp::Type, {Arg::Text}, {}}},
        {"clock", {ScriptOp::Clock, {Arg::Clock}, {}}},
        {"pause", {ScriptOp::Pause, {}, {}}},
        {"resume", {ScriptOp::Resume, {}, {}}},
        {"message", {ScriptOp::Message, {Arg::Name, Arg::Text, Arg::Text}, {}}},
        {"drop", {ScriptOp::Drop, {Arg::Text}, {}}},
        {"screenshot", {ScriptOp::Screenshot, {Arg::Text}, {}}},
        {"quit", {ScriptOp::Quit, {}, {}}},
    };
    return table;
}

bool validArg(Arg kind, const std::string& value) {
    switch (kind) {
        case Arg::Name:
        case Arg::Text:
            return true;
        case Arg::Int:
            // Ints are frame counts, so negative values are refused; 0 is allowed.
            return parseInt(value).has_value() && *parseInt(value) >= 0;
        case Arg::Number:
            return parseFloat(value).has_value();
        case Arg::Key:
            return keyFromName(value) != Key::Unknown;
        case Arg::Button:
            return scriptButton(value).has_value();
        case Arg::Clock:
            return (startsWith(value, "+") && parseFloat(value.substr(1)).has_value()) ||
                   (startsWith(value, "-") && parseFloat(value).has_value()) ||
                   DateTime::parse(value).has_value();
    }
    return false;
}

}  // namespace

// The numbers index the button arrays of the input state. validArg() uses this function too, so
// the names accepted in a script and those the player can convert stay the same.
std::optional<int> scriptButton(std::string_view name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return std::nullopt;
}

std::string ScriptError::describe() const {
    return str("script line ", line, ": ", message);
}

std::optional<std::vector<ScriptCommand>> parseScript(std::string_view text, ScriptError* error) {
    std::vector<ScriptCommand> commands;
    // Returns the empty result itself, so a caller can write `return fail(...)`; callers of
    // parseScript() that do not want the details may pass a null error.
    auto fail = [&](int line, std::string message) {
        if (error) *error = {line, std::move(message)};
        return std::nullopt;
    };
    int lineNumber = 0;
    for (const std::string& raw : split(text, "\n")) {
        ++lineNumber;
        std::string_view line = raw;
        // Splitting on "\n" leaves the '\r' of a Windows line ending, which would otherwise become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> words;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        // Stays at the full length when there is no comment. In `tap "#1" # go` the first '#' is
        // inside quotes, so the cut falls at the second one.
        size_t cut = line.size();
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        if (!tokenize(line.substr(0, cut), words)) return fail(lineNumber, "a quote is not closed");
        // Blank and comment-only lines give no command but have been counted, so later errors
        // still name the right line.
        if (words.empty()) continue;
        auto shape = shapes().find(words.front());
        if (shape == shapes().end()) return fail(lineNumber, str("unknown command '", words.front(), "'"));
        const Shape& s = shape->second;
        ScriptCommand command{lineNumber, s.op, words.front(), {words.begin() + 1, words.end()}};
        if (command.args.size() < s.required.size() ||
            command.args.size() > s.required.size() + s.optional.size())
            return fail(lineNumber,
                        str("'", command.name, "' takes ", s.required.size(),
                            s.optional.empty() ? "" : str(" to ", s.required.size() + s.optional.size()),
                            " arguments"));
        for (size_t i = 0; i < command.args.size(); ++i) {
            // For "drag", with three required and two optional kinds, argument 3 maps to optional
            // 0, the frame count, and argument 4 to optional 1, the button. The count check above
            // keeps this index in range.
            Arg kind = i < s.required.size() ? s.required[i] : s.optional[i - s.required.size()];
            if (!validArg(kind, command.args[i]))
                return fail(lineNumber, str("bad argument '", command.args[i], "' of '", command.name, "'"));
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace atelier
