// The on-screen keyboard: the platform's text entry, opened with a text and options, read every
// frame for its text and its done state, and closed. On a desktop it is the window's text input.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace atelier {

struct KeyboardOptions {
    enum class Layout { Default, Ascii } layout = Layout::Default;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

class KeyboardHandle {
public:
    virtual ~KeyboardHandle() = default;
    virtual std::string text() const = 0;
    virtual bool done() const = 0;    // the player confirmed (Return)
    virtual bool active() const = 0;  // still open
    virtual void close() = 0;
};

class OnScreenKeyboard {
public:
    virtual ~OnScreenKeyboard() = default;
    virtual std::shared_ptr<KeyboardHandle> open(const std::string& text, const KeyboardOptions& options) = 0;
    // Hides the text field that some platforms show above the keyboard.
    virtual void setHideInput(bool hide) = 0;

    // Scripted typing into the open keyboard, as if the player typed: text is appended; "Return"
    // confirms, "Backspace" removes the last character. Nothing happens while no keyboard is open.
    virtual void injectText(const std::string& text) = 0;
    virtual void injectKey(std::string_view key) = 0;
};

}  // namespace atelier
