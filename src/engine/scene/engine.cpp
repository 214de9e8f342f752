#include "engine/scene/engine.h"

#include "engine/core/log.h"
#include "engine/core/save_problem.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/audio.h"
#include "engine/scene/keyboard.h"

namespace atelier {
namespace {

// Until a platform's activity is connected, every native call fails the way a missing activity does.
class NoActivityBridge final : public NativeBridge {
public:
    NativeResult call(std::string_view method, const std::vector<NativeArg>&) override {
        return {false, str("no native activity to call '", method, "' on")};
    }
};

}  // namespace

Engine::Engine(Platform& platform, Clock& clock, Paths paths)
    : platform_(platform),
      clock_(clock),
      paths_(std::move(paths)),
      scene_(std::make_unique<Scene>(this)),
      noBridge_(std::make_unique<NoActivityBridge>()) {
    saving::reset();  // a new run: nothing failed to save yet
    // A game killed during an atomic write leaves its temporary file next to the target.
    files::removeStaleTemporaries(paths_.persistentData);
}

Engine::~Engine() {
    // The scene goes first, while the preference store is still open and the other members still
    // exist, so its teardown does not outlive them.
    scene_.reset();
    if (prefs_) prefs_->close();
}

PrefStore& Engine::prefs() {
    if (!prefs_) {
        prefs_ = std::make_unique<PrefStore>();
        prefs_->open(paths_.persistentData / "prefs.sqlite");
    }
    return *prefs_;
}

AssetLibrary& Engine::assets() {
    if (!assets_) {
        log::error("the engine has no asset library");
        std::abort();
    }
    return *assets_;
}

AudioDevice& Engine::audio() {
    return platform_.audio();
}
OnScreenKeyboard& Engine::keyboard() {
    return platform_.keyboard();
}
NativeBridge& Engine::bridge() {
    return bridge_ ? *bridge_ : *noBridge_;
}

void Engine::deliverMessages() {
    for (NativeMessage& message : messages_.drain()) {
        SceneObject* target = scene_->find(message.object);
        if (!target) {
            log::warn(str("native message '", message.method, "' for '", message.object,
                          "': no such active object"));
            continue;
        }
        // A message without text arrives as an empty argument, which is distinct from an empty
        // string.
        MethodArg arg = message.text ? MethodArg(*message.text) : MethodArg();
        bool delivered = false;
        for (Component* c : target->getComponents<Component>()) {
            if (!c->hasMethod(message.method)) continue;
            c->callMethod(message.method, arg);
            delivered = true;
            // A receiver may destroy its own object; the remaining components then get nothing.
            if (target->isDestroyed()) break;
        }
        if (!delivered)
            log::warn(str("native message '", message.method, "' for '", message.object, "': no receiver"));
    }
}

bool Engine::runFrame() {
    double delta = platform_.frameDeltaTime(targetFrameRate_);
    Scene& s = *scene_;
    s.beginFrame(float(delta));
    input_.beginFrame();
    // A quit request does not cut the frame short: the remaining steps run and the result is false
    // at the end.
    if (!platform_.pumpEvents(input_)) quit_ = true;
    if (inputHook_) inputHook_(input_);
    // A copy, so that a filter may remove itself or add another while it runs.
    auto filters = inputFilters_;
    // Because the loop runs over the copy, a filter removed during this pass can still run once
    // more in this frame, and an added one first runs in the next.
    for (auto& [id, filter] : filters)
        filter(input_);
    deliverMessages();
    s.runStartSteps();
    s.runUpdate();
    s.runRoutines();
    s.advanceAnimation(float(delta));
    s.runLateUpdate();
    s.frameState().phase = FramePhase::Draw;
    platform_.draw(s);
    s.runEndOfFrame();
    // The list is taken before it runs, so an action that calls runAfterDraw() queues for the next
    // frame and does not disturb this loop. The clear() is needed because a moved-from vector has
    // no guaranteed content.
    auto afterDraw = std::move(afterDraw_);
    afterDraw_.clear();
    for (auto& action : afterDraw)
        action();
    platform_.endFrame();
    s.freeDestroyed();
    return !quit_;
}

int Engine::addInputFilter(std::function<void(InputState&)> filter) {
    const int id = nextFilterId_++;
    inputFilters_.emplace_back(id, std::move(filter));
    return id;
}

void Engine::removeInputFilter(int id) {
    std::erase_if(inputFilters_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::sendPause(bool paused) {
    scene_->notifyPause(paused);
}

}  // namespace atelier
