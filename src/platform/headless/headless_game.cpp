/*
 * Sets up an engine on the headless platform, steps it frame by frame and takes it down again. A
 * gesture finds the object's screen point, queues scripted input and calls flushInput, which runs
 * frames until the queue is played; the input hook set in the constructor feeds that queue to the
 * engine. pointer_ carries the last position from one call to the next, so that down and up know
 * where to act.
 */
#include "platform/headless/headless_game.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scenefile/scene_file.h"
#include "platform/headless/object_points.h"

namespace atelier {
namespace {

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "atelier-game-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, hence the writable
    // string. If it fails, a fixed name is used, which several runs would share.
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "atelier-game";
    return pattern;
}

}  // namespace

// options_ is declared before clock_ and platform_, so it is already filled when their
// initialisers read it.
HeadlessGame::HeadlessGame(HeadlessOptions options)
    : options_(std::move(options)), clock_(options_.start), platform_(options_.screen, options_.frameTime) {
    if (!options_.dataDir) tempDir_ = makeTempDir();
    paths_ = resolvePaths({options_.assets, options_.dataDir ? options_.dataDir : tempDir_});
    assets_ = std::make_unique<AssetLibrary>(paths_.assets / "Resources");
    engine_ = std::make_unique<Engine>(platform_, clock_, paths_);
    engine_->setAssets(assets_.get());
    engine_->setBridge(&bridge_);
    // The hook captures this, so the object must stay at its address; copying is deleted, which
    // rules out moving too.
    engine_->setInputHook([this](InputState& input) { input_.apply(input, float(options_.frameTime)); });
    registerEngineTypes();
    if (options_.registerTypes) options_.registerTypes();
    if (options_.startRun) options_.startRun(*engine_);
    // Starting without a scene counts as loaded; only a failed scene load leaves this false.
    loaded_ = options_.scene.empty() || loadSceneFile(*engine_, options_.scene);
}

HeadlessGame::~HeadlessGame() {
    // The engine goes first, because it was given pointers to the assets and the bridge and a hook
    // that uses input_.
    engine_.reset();
    if (options_.endRun) options_.endRun();
    assets_.reset();
    // tempDir_ is set only when the options named no data folder, so a caller's own folder is left
    // alone. The error code keeps a failed removal from throwing out of the destructor.
    if (tempDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(*tempDir_, ignored);
    }
}

void HeadlessGame::runFrames(int count) {
    // A quit request ends the loop early, so fewer frames than count may run.
    for (int i = 0; i < count && !engine_->quitRequested(); ++i)
        engine_->runFrame();
}

bool HeadlessGame::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !engine_->quitRequested(); ++i) {
        engine_->runFrame();
        if (done()) return true;
    }
    // Covers a limit of zero and a quit before the first frame. After an unsuccessful run, done is
    // called twice in a row without a frame between, so it should not depend on being asked once
    // per frame.
    return done();
}

void HeadlessGame::flushInput() {
    // After a quit request, input may remain in the queue.
    while (!input_.idle() && !engine_->quitRequested())
        engine_->runFrame();
}

std::optional<Vec2> HeadlessGame::screenPointOf(const std::string& name) const {
    return screenPointOfObject(engine_->scene(), name);
}

namespace {

bool missing(const std::string& name) {
    log::warn(str("input: no active object '", name, "' to touch"));
    return false;
}

}  // namespace

bool HeadlessGame::press(const std::string& name) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    pointer_ = *at;
    input_.queue(ScriptedInput::press(*at));
    flushInput();
    return true;
}

bool HeadlessGame::release(const std::string& name) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    // The point is looked up again, so if the object moved since the press, the release happens at
    // its new place.
    pointer_ = *at;
    input_.queue(ScriptedInput::release(*at));
    flushInput();
    return true;
}

bool HeadlessGame::tap(const std::string& name) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    pointer_ = *at;
    input_.queueTap(*at);
    flushInput();
    return true;
}

bool HeadlessGame::drag(const std::string& name, Vec2 delta, int frames) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    // The pointer is left where the drag ends: from a centre at (100, 200), a delta of (50, 0)
    // leaves it at (150, 200).
    pointer_ = *at + delta;
    input_.queueDrag(*at, delta, frames);
    flushInput();
    return true;
}

bool HeadlessGame::pinch(const std::string& name, float factor, int frames) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    // pointer_ is not changed here or in twoFingerDrag, so a following down presses where the
    // pointer was before.
    input_.queuePinch(*at, factor, frames);
    flushInput();
    return true;
}

bool HeadlessGame::twoFingerDrag(const std::string& name, Vec2 delta, int frames) {
    auto at = screenPointOf(name);
    if (!at) return missing(name);
    input_.queueTwoFingerDrag(*at, delta, frames);
    flushInput();
    return true;
}

void HeadlessGame::pointer(Vec2 position) {
    pointer_ = position;
    input_.queue(ScriptedInput::pointerTo(position));
    flushInput();
}

void HeadlessGame::down() {
    // Before any call has set a position, this presses at (0, 0).
    input_.queue(ScriptedInput::press(pointer_));
    flushInput();
}

void HeadlessGame::up() {
    input_.queue(ScriptedInput::release(pointer_));
    flushInput();
}

void HeadlessGame::wheel(float amount) {
    input_.queue(ScriptedInput::wheel(amount));
    flushInput();
}

void HeadlessGame::key(Key k) {
    // The key takes two routes, to the headless keyboard and into the scripted input. The keyboard
    // gets it before flushInput runs the frames that play the queued key.
    keyboard().injectKey(keyName(k));
    input_.queueKey(k);
    flushInput();
}

void HeadlessGame::message(const std::string& object, const std::string& method,
                           std::optional<std::string> text) {
    // Unlike the gestures, this runs no frame; the caller runs them afterwards.
    engine_->messages().post({object, method, std::move(text)});
}

}  // namespace atelier
