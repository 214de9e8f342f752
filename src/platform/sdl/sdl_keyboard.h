// The desktop's on-screen keyboard: SDL's text input. Opening a handle starts text input (on a
// touch device SDL shows the platform's keyboard); typed text is appended to the handle's text,
// Backspace removes the last character, Return confirms (done), Escape or the back key cancels;
// either way, or close(), stops text input. One handle is open at a time: opening another
// closes the previous one.
#pragma once
#include <SDL2/SDL_events.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/keyboard.h"

namespace atelier {

class SdlKeyboard final : public OnScreenKeyboard {
public:
    ~SdlKeyboard() override;

    std::shared_ptr<KeyboardHandle> open(const std::string& text, const KeyboardOptions& options) override;
    void setHideInput(bool hide) override { hideInput_ = hide; }
    // Scripts type as the player would: text is appended, "Return" confirms, "Backspace" erases,
    // "Escape" cancels.
    void injectText(const std::string& text) override;
    void injectKey(std::string_view key) override;
    bool hidesInput() const { return hideInput_; }
    bool isOpen() const;

    // Every polled event; only text input and the editing keys matter, and only while a handle is open.
    void handleEvent(const SDL_Event& event);

private:
    class Handle;
    std::shared_ptr<Handle> current_;
    bool hideInput_ = false;
};

// `text` without its last UTF-8 character (a whole multi-byte sequence goes at once).
std::string withoutLastCharacter(const std::string& text);

}  // namespace atelier
