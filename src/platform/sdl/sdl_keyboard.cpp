/*
 * Feeds typed text and editing keys, from SDL events or from a script, into the one current
 * handle, which starts and ends SDL's text input as it opens and closes. Both routes check
 * isOpen() first, so a closed handle's text no longer changes. The handle is shared with the
 * caller, who can still read its text and result after it closes.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <SDL2/SDL_keyboard.h>

namespace atelier {

class SdlKeyboard::Handle final : public KeyboardHandle {
public:
    explicit Handle(std::string text) : text_(std::move(text)) {}

    std::string text() const override { return text_; }
    bool done() const override { return done_; }
    bool active() const override { return active_; }
    void close() override {
        // Makes a repeated close harmless: a caller closing an old handle late does not stop the
        // text input of a newer one.
        if (!active_) return;
        active_ = false;
        SDL_StopTextInput();
    }

    void type(std::string_view utf8) { text_ += utf8; }
    void erase() { text_ = withoutLastCharacter(text_); }
    void confirm() {
        // done tells a confirmed text from a cancelled one, since both end inactive.
        done_ = true;
        close();
    }

private:
    std::string text_;
    bool done_ = false;
    bool active_ = true;
};

SdlKeyboard::~SdlKeyboard() {
    if (current_) current_->close();
}

std::shared_ptr<KeyboardHandle> SdlKeyboard::open(const std::string& text, const KeyboardOptions&) {
    // Closing stops text input, so it has to happen before the new handle starts it.
    if (current_) current_->close();
    current_ = std::make_shared<Handle>(text);
    SDL_StartTextInput();
    return current_;
}

bool SdlKeyboard::isOpen() const {
    return current_ && current_->active();
}

void SdlKeyboard::injectText(const std::string& text) {
    if (isOpen()) current_->type(text);
}

void SdlKeyboard::injectKey(std::string_view key) {
    if (!isOpen()) return;
    if (key == "Return") current_->confirm();
    if (key == "Backspace") current_->erase();
    if (key == "Escape") current_->close();
}

void SdlKeyboard::handleEvent(const SDL_Event& event) {
    if (!isOpen()) return;
    if (event.type == SDL_TEXTINPUT) {
        current_->type(event.text.text);
        return;
    }
    if (event.type != SDL_KEYDOWN) return;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            current_->erase();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            current_->confirm();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            current_->close();
            break;
        default:
            break;
    }
}

std::string withoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    size_t end = text.size() - 1;
    // Continuation bytes are 10xxxxxx: step back over them to the character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    // For "a" followed by the two bytes C3 A9, end moves from 2 to 1 and "a" remains.
    return text.substr(0, end);
}

}  // namespace atelier
