// HeadlessGame: the whole engine on the headless backend, for gameplay tests and --script runs.
// It owns a fake wall clock, a recording native bridge, the asset library and (unless given one) a
// temporary persistent data folder. Gestures address scene objects by name: the screen point is the
// centre of the object's collider as seen by the camera that draws its layer.
//
//     HeadlessGame game({.scene = "assets/Scenes/Main.scene.xml"});
//     game.runFrames(120);
//     game.tap("Interfejs splash ekran_1");
//     EXPECT_EQ(game.prefs().getInt("myMoney"), 1000);
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/bridge/recording_bridge.h"
#include "engine/core/date_time.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"

namespace atelier {

struct HeadlessOptions {
    std::filesystem::path scene;                   // empty: start with an empty scene
    std::optional<std::filesystem::path> dataDir;  // empty: a new temporary folder, removed at the end
    std::optional<std::filesystem::path> assets;   // empty: the usual resolution (env, default)
    ScreenSize screen{1920, 1080};
    DateTime start = DateTime::fromLocal(2026, 1, 5, 12, 0, 0);  // a Monday at noon
    double frameTime = 1.0 / 60.0;
    // Registers the game's component types before the scene loads.
    std::function<void()> registerTypes;
    // The game's own start of a run, after the types and before the scene loads (the game starts
    // its static stores over and binds them to the engine), and its end, once the engine is gone.
    std::function<void(Engine&)> startRun;
    std::function<void()> endRun;
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool loaded() const { return loaded_; }
    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    HeadlessPlatform& platform() { return platform_; }
    FakeClock& clock() { return clock_; }
    RecordingBridge& bridge() { return bridge_; }
    RecordingAudioDevice& audio() { return platform_.recordedAudio(); }
    HeadlessKeyboard& keyboard() { return platform_.headlessKeyboard(); }
    ScriptedInput& input() { return input_; }
    PrefStore& prefs() { return engine_->prefs(); }
    AssetLibrary& assets() { return *assets_; }
    const std::filesystem::path& dataDir() const { return paths_.persistentData; }

    void runFrames(int count);
    // Runs frames until `done` holds (checked after each frame); false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Runs until the queued input has been played.
    void flushInput();

    SceneObject* find(const std::string& name) const { return engine_->scene().find(name); }
    // Where the named active object's collider centre shows on screen; none when it is not found.
    std::optional<Vec2> screenPointOf(const std::string& name) const;

    // Gestures; false (with a log line) when the object is not there or not active.
    bool tap(const std::string& name);
    bool press(const std::string& name);
    bool release(const std::string& name);
    bool drag(const std::string& name, Vec2 delta, int frames = 10);
    bool pinch(const std::string& name, float factor, int frames = 10);
    bool twoFingerDrag(const std::string& name, Vec2 delta, int frames = 10);
    void pointer(Vec2 position);
    void down();
    void up();
    void wheel(float amount);
    void key(Key key);
    void type(const std::string& text) { keyboard().type(text); }

    void moveClock(double seconds) { clock_.advance(seconds); }
    void setClock(DateTime moment) { clock_.set(moment); }
    void pause() { engine_->sendPause(true); }
    void resume() { engine_->sendPause(false); }
    void message(const std::string& object, const std::string& method, std::optional<std::string> text);

private:
    HeadlessOptions options_;
    std::optional<std::filesystem::path> tempDir_;
    FakeClock clock_;
    HeadlessPlatform platform_;
    Paths paths_;
    RecordingBridge bridge_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
    Vec2 pointer_{0};
    bool loaded_ = false;
};

}  // namespace atelier
