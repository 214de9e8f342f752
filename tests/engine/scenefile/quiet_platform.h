// QuietPlatform: the least a scene needs to load and step: no input, no drawing, no keyboard, sound
// that goes nowhere. Scene files need nothing of a backend, so these tests link none.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/audio.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/platform.h"

namespace atelier::testing {

class NoKeyboard final : public OnScreenKeyboard {
public:
    std::shared_ptr<KeyboardHandle> open(const std::string&, const KeyboardOptions&) override {
        return nullptr;
    }
    void setHideInput(bool) override {}
    void injectText(const std::string&) override {}
    void injectKey(std::string_view) override {}
};

class QuietPlatform final : public Platform {
public:
    bool pumpEvents(InputState&) override { return true; }
    double frameDeltaTime(int) override { return 1.0 / 60.0; }
    ScreenSize screenSize() const override { return {}; }
    void draw(Scene&) override {}
    std::optional<Image> captureScreen() override { return std::nullopt; }
    void endFrame() override {}
    AudioDevice& audio() override { return audio_; }
    OnScreenKeyboard& keyboard() override { return keyboard_; }
    bool openUrl(const std::string&) override { return false; }

private:
    RecordingAudioDevice audio_;
    NoKeyboard keyboard_;
};

}  // namespace atelier::testing
