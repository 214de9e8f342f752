// Engine: the runtime of one game: the scene, the frame loop and the services components reach
// through engine() — time, input, screen, wall clock, files and paths, preferences, assets, sound,
// keyboard, the native bridge and its messages.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bridge/message_queue.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/date_time.h"
#include "engine/io/paths.h"
#include "engine/scene/input.h"
#include "engine/scene/platform.h"
#include "engine/scene/scene.h"

namespace atelier {

class PrefStore;
class AssetLibrary;
class AudioDevice;
class OnScreenKeyboard;

class Engine {
public:
    Engine(Platform& platform, Clock& clock, Paths paths);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Platform& platform() { return platform_; }

    // Time of the running frame.
    float deltaTime() const { return scene_->frame().deltaTime; }
    double time() const { return scene_->frame().time; }
    std::uint64_t frameCount() const { return scene_->frame().frame; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    const InputState& input() const { return input_; }
    InputState& mutableInput() { return input_; }
    ScreenSize screen() const { return platform_.screenSize(); }
    DateTime now() const { return clock_.now(); }
    Clock& clock() { return clock_; }
    const Paths& paths() const { return paths_; }

    // The preference store in the persistent data folder ("prefs.sqlite"), opened on first use.
    PrefStore& prefs();
    AssetLibrary& assets();
    void setAssets(AssetLibrary* assets) { assets_ = assets; }
    AudioDevice& audio();
    OnScreenKeyboard& keyboard();
    NativeBridge& bridge();
    void setBridge(NativeBridge* bridge) { bridge_ = bridge; }
    MessageQueue& messages() { return messages_; }

    // The UI event dispatcher that is current, or none while it was switched off.
    UiEventDispatcher* currentUiDispatcher() const { return currentUi_; }
    void setCurrentUiDispatcher(UiEventDispatcher* dispatcher) { currentUi_ = dispatcher; }

    // Runs after the platform's input of every frame and may change it: scripted input (the
    // headless harness, --script) comes in here, on frames rather than wall time.
    void setInputHook(std::function<void(InputState&)> hook) { inputHook_ = std::move(hook); }
    // Runs after the input hook of every frame, in the order added, and may change the input: the
    // game's own input that stands in for other input (a key that taps a button). The id removes it.
    int addInputFilter(std::function<void(InputState&)> filter);
    void removeInputFilter(int id);

    // Runs once, after this frame's end-of-frame routines and before the picture is shown: the
    // moment to read the screen as drawn.
    void runAfterDraw(std::function<void()> action) { afterDraw_.push_back(std::move(action)); }

    // Runs one frame of the scene (see Scene for the order). False once the game should end.
    bool runFrame();
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // The application's pause and resume notices, sent to every component.
    void sendPause(bool paused);
    // Delivers queued native messages: the named active object's components that have the method.
    void deliverMessages();

private:
    Platform& platform_;
    Clock& clock_;
    Paths paths_;
    std::unique_ptr<Scene> scene_;
    InputState input_;
    std::unique_ptr<PrefStore> prefs_;
    AssetLibrary* assets_ = nullptr;
    NativeBridge* bridge_ = nullptr;
    std::unique_ptr<NativeBridge> noBridge_;
    MessageQueue messages_;
    UiEventDispatcher defaultUi_;
    UiEventDispatcher* currentUi_ = &defaultUi_;
    std::function<void(InputState&)> inputHook_;
    std::vector<std::pair<int, std::function<void(InputState&)>>> inputFilters_;
    int nextFilterId_ = 1;
    std::vector<std::function<void()>> afterDraw_;
    int targetFrameRate_ = 60;
    bool quit_ = false;
};

}  // namespace atelier
