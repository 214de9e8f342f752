// The desktop's on-screen keyboard: text input typed into the open handle, editing keys, and the
// ways it closes.
#include "platform/sdl/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

namespace atelier {
namespace {

// Hand-made SDL text and key events, or injected script input, go to an SdlKeyboard, and the
// results are read from the handle that open returned. The handle keeps its text after closing,
// and two flags tell the endings apart: confirming sets done and clears active, while cancelling
// only clears active.
SDL_Event typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short, so the text always ends in a
    // null.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlKeyboard, TypedTextAndBackspaceEditTheTextAndReturnConfirms) {
    SdlKeyboard keyboard;
    auto handle = keyboard.open("Moj ", {});
    for (const char* piece : {"stil", " ", "\xc5\xa1"})
        keyboard.handleEvent(typed(piece));  // "š"
    EXPECT_EQ(handle->text(), "Moj stil \xc5\xa1");
    keyboard.handleEvent(keyDown(SDLK_BACKSPACE));  // both bytes of "š" go at once
    EXPECT_EQ(handle->text(), "Moj stil ");
    EXPECT_FALSE(handle->done());
    keyboard.handleEvent(keyDown(SDLK_RETURN));
    EXPECT_TRUE(handle->done());
    EXPECT_FALSE(handle->active());
    keyboard.handleEvent(typed("x"));  // after closing, typing goes nowhere
    EXPECT_EQ(handle->text(), "Moj stil ");
}

TEST(SdlKeyboard, TheBackKeyCancelsAndOpeningAnotherClosesThePrevious) {
    SdlKeyboard keyboard;
    auto first = keyboard.open("a", {});
    auto second = keyboard.open("b", {});
    // Opening the second handle deactivates the first, which keeps "a" while the typed "c" goes to
    // the second.
    EXPECT_FALSE(first->active());
    keyboard.handleEvent(typed("c"));
    EXPECT_EQ(first->text(), "a");
    EXPECT_EQ(second->text(), "bc");
    keyboard.handleEvent(keyDown(SDLK_AC_BACK));
    EXPECT_FALSE(second->active());
    EXPECT_FALSE(second->done());
}

TEST(SdlKeyboard, ScriptsTypeAsThePlayerWould) {
    SdlKeyboard keyboard;
    // This text is dropped, not queued: otherwise it would show up in the "Hej" checked below.
    keyboard.injectText("lost");  // nothing open yet
    auto handle = keyboard.open("", {});
    keyboard.injectText("Hej!");
    keyboard.injectKey("Backspace");
    EXPECT_EQ(handle->text(), "Hej");
    keyboard.injectKey("Return");
    EXPECT_TRUE(handle->done());
}

TEST(SdlKeyboard, RemovingTheLastCharacterTakesAWholeUtf8Sequence) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Bytes of the form 10xxxxxx continue a character, so removal runs back through its lead byte:
    // d8 b3 loses two bytes, f0 9f 91 97 four. Empty text stays empty.
    for (Case c : {Case{"", ""}, Case{"a", ""}, Case{"ab", "a"}, Case{"a\xd8\xb3", "a"},
                   Case{"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xbd\xa0"}, Case{"x\xf0\x9f\x91\x97", "x"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withoutLastCharacter(c.text), c.expected);
    }
}

}  // namespace
}  // namespace atelier
