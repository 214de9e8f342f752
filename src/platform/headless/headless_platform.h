// HeadlessPlatform: runs frames as fast as it can with a fixed frame time, draws nothing, records
// the sound it would play and the addresses it would open, and has an on-screen keyboard that
// scripts and tests type into. Input comes from the engine's input hook (scripts, the harness).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/audio.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/platform.h"

namespace atelier {

class HeadlessKeyboard final : public OnScreenKeyboard {
public:
    std::shared_ptr<KeyboardHandle> open(const std::string& text, const KeyboardOptions& options) override;
    void setHideInput(bool hide) override { hideInput_ = hide; }
    void injectText(const std::string& text) override { type(text); }
    void injectKey(std::string_view key) override;

    // The open keyboard, if any: typing appends, Backspace removes the last character, Return confirms.
    bool isOpen() const;
    void type(const std::string& text);
    void backspace();
    void confirm();
    const KeyboardOptions& lastOptions() const { return options_; }
    bool hidesInput() const { return hideInput_; }

private:
    class Handle;
    std::shared_ptr<Handle> current_;
    KeyboardOptions options_;
    bool hideInput_ = false;
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(ScreenSize screen = {}, double frameTime = 1.0 / 60.0);

    bool pumpEvents(InputState&) override { return true; }
    double frameDeltaTime(int) override { return frameTime_; }
    void runInBackground(std::function<void()> job) override { job(); }
    ScreenSize screenSize() const override { return screen_; }
    // Draws nothing; while recording, notes the cameras that would draw the frame.
    void draw(Scene& scene) override;
    // A plain grey frame of the screen's size, so that capture, encoding and saving run headless too.
    std::optional<Image> captureScreen() override;
    void endFrame() override {}
    AudioDevice& audio() override { return audio_; }
    OnScreenKeyboard& keyboard() override { return keyboard_; }
    bool openUrl(const std::string& url) override;

    void setScreenSize(ScreenSize screen) { screen_ = screen; }
    RecordingAudioDevice& recordedAudio() { return audio_; }
    HeadlessKeyboard& headlessKeyboard() { return keyboard_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // From now on each frame notes the names of the cameras that draw it, in drawing order (a walk
    // of the scene a frame, so only when a test asks): what the player would have seen switch off.
    void recordDrawnCameras() { recordCameras_ = true; }
    const std::vector<std::vector<std::string>>& drawnCameras() const { return drawnCameras_; }

private:
    ScreenSize screen_;
    double frameTime_;
    RecordingAudioDevice audio_;
    HeadlessKeyboard keyboard_;
    bool recordCameras_ = false;
    std::vector<std::vector<std::string>> drawnCameras_;
    std::vector<std::string> urls_;
};

// True for the addresses a game may hand to the player's browser or mail program.
bool isOpenableUrl(const std::string& url);

}  // namespace atelier
