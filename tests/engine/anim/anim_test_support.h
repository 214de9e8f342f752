// Helpers of the animation tests: clips built in code, a component that records the events it
// receives (and can run a test's code inside an event), a bare scene stepped at 60 frames a
// second, a load context serving clips by path, and a count of warnings.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "support/log_capture.h"

namespace atelier::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Receives clip events under the names OnStart, OnEnd, Mark(text) and Count(int).
class EventRecorder final : public ComponentBase<EventRecorder> {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string& call)> inside;  // runs within each event call

    void OnStart() { record("OnStart"); }
    void OnEnd() { record("OnEnd"); }
    void Mark(std::string text) { record("Mark:" + text); }
    void Count(int n) { record("Count:" + std::to_string(n)); }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

private:
    void record(std::string call) {
        calls.push_back(call);
        if (inside) inside(call);
    }
};

inline void registerEventRecorder() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::global()
        .add<EventRecorder>("EventRecorder")
        .method("OnStart", &EventRecorder::OnStart)
        .method("OnEnd", &EventRecorder::OnEnd)
        .method("Mark", &EventRecorder::Mark)
        .method("Count", &EventRecorder::Count);
}

// A clip of `length` seconds moving `path`'s local y linearly from `fromY` to `toY`.
inline std::shared_ptr<AnimationClip> slideClip(std::string name, float length, float fromY, float toY,
                                                WrapMode wrap = WrapMode::Once, std::string path = "") {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    AnimationCurve curve;
    curve.path = std::move(path);
    curve.property = {PropertyGroup::LocalPosition, 1};
    curve.keys = {{0, fromY}, {length, toY}};
    clip->curves.push_back(std::move(curve));
    return clip;
}

inline void addEvent(AnimationClip& clip, float time, std::string function, MethodArg argument = {}) {
    clip.events.push_back({time, std::move(function), std::move(argument)});
}

// Steps a bare scene until `seconds` of game time have passed, whole frames.
inline void run(Scene& scene, float seconds) {
    int frames = int(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
        scene.step(kFrame);
}

// How many of the captured warnings contain `part`.
inline int warningsContaining(const LogCapture& log, const std::string& part) {
    int n = 0;
    for (const auto& line : log.warnings())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Serves clips registered by path; records warnings.
class ClipLoadContext : public LoadContext {
public:
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
    std::vector<std::string> warnings;

    void resolveObject(std::string, std::function<void(SceneObject*)> assign) override { assign(nullptr); }
    SceneObject& current() override { return current_; }
    std::shared_ptr<Texture> texture(std::string_view) override { return nullptr; }
    std::shared_ptr<Material> material(std::string_view) override { return nullptr; }
    std::shared_ptr<Mesh> mesh(std::string_view) override { return nullptr; }
    std::shared_ptr<FontAsset> font(std::string_view) override { return nullptr; }
    std::shared_ptr<AnimationClip> clip(std::string_view path) override {
        auto it = clips.find(path);
        return it == clips.end() ? nullptr : it->second;
    }
    std::shared_ptr<AnimatorController> animatorController(std::string_view) override { return nullptr; }
    std::shared_ptr<AudioClip> audioClip(std::string_view) override { return nullptr; }
    std::shared_ptr<Sprite> sprite(std::string_view) override { return nullptr; }
    void warn(std::string_view source, std::string_view message) override {
        warnings.push_back(std::string(source) + ": " + std::string(message));
    }

private:
    SceneObject current_{"loading"};
};

// A DataNode element, written compactly in tests.
inline DataNode element(std::string name, std::vector<std::pair<std::string, std::string>> attributes,
                        std::vector<DataNode> children = {}, std::string source = "test.xml:1") {
    DataNode node;
    node.name = std::move(name);
    node.attributes = std::move(attributes);
    node.children = std::move(children);
    node.source = std::move(source);
    return node;
}

}  // namespace atelier::testing
