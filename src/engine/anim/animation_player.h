// AnimationPlayer: plays named clips on its object and on the children the clips name, one
// AnimationState (a playhead) per clip. The game slides a panel in by setting a state's
// normalized time to 0 and its speed to 1, then play(name); it slides it out from normalized
// time 0.9999 at speed -1 (playFrom does both steps). play() never rewinds the state it starts, so
// the time set before it is where the state goes on from.
//
// The scene advances players after routines and before the late per-frame steps, so a late step
// sees this frame's pose and whether a clip has ended.
//
// Each animation phase advances every playing state by deltaTime * speed and writes its pose, in
// state order (later states win). A Once state that runs off either end writes its end pose (a
// panel lands exactly where its clip ends), fires the events up to that end, stops and rewinds to
// 0, keeping its speed; the object keeps the pose.
//
// Events fire once each time the playhead passes their time, in either direction, and also at
// the time a state starts from (after play() or after its time was set). So an event at a clip's
// start (time 0) fires when a forward play starts and when a backward play ends; one at its length
// when a forward play ends. Events call methods by name on the components of this object and may
// play, stop or queue clips here, or switch off or destroy the object: the player stops touching
// anything once its object can no longer animate.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_pose.h"
#include "engine/anim/once_log.h"
#include "engine/scene/component.h"

namespace atelier {

// CompleteOthers: the queued copy starts once every other state has stopped.
// PlayNow: it starts at once, alongside whatever plays.
enum class QueueMode { CompleteOthers, PlayNow };

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return clip_->name; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_->length; }
    float normalizedTime() const;  // time / length; a loop's passes count (2.5 is halfway through the third)
    void setNormalizedTime(float normalized);
    bool enabled() const { return enabled_; }  // playing

    float time = 0;   // seconds from the clip's start
    float speed = 1;  // negative plays backward
    WrapMode wrapMode;

private:
    friend class AnimationPlayer;

    std::shared_ptr<AnimationClip> clip_;
    bool enabled_ = false;
    bool startPending_ = false;  // its next advance also passes the time it starts from
    bool waiting_ = false;       // a queued copy that has not started
    bool removed_ = false;       // a copy that stopped while the player was advancing
    float advancedTo_ = 0;       // the time its last advance left; any other time was set by hand
    unsigned plays_ = 0;         // counts starts and stops, so an advance sees an event's play or stop
};

class AnimationPlayer final : public ComponentBase<AnimationPlayer> {
public:
    AnimationPlayer() = default;
    // A copy has the same clips and settings; it starts with every state stopped at time 0.
    AnimationPlayer(const AnimationPlayer& other);

    std::shared_ptr<AnimationClip> clip;                // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // every clip it plays by name
    bool playAutomatically = true;                      // plays the default clip on awake

    // The state of the clip of that name; none (logged once) for a clip it does not have.
    AnimationState* state(std::string_view name);
    const AnimationClip* defaultClip() const { return clip.get(); }
    // A clip of the same name as one it has takes that state's place; the state keeps its time.
    void addClip(std::shared_ptr<AnimationClip> clip);

    // Stops every other state (rewinding it) and drops every queued copy, then lets this state go
    // on from its time. A state that is already playing is left as it is. False, with a warning,
    // for a clip it does not have.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Sets the state's normalized time and speed, then play(name): a panel slides in with (0, 1)
    // and out with (0.9999, -1).
    bool playFrom(std::string_view name, float normalizedTime, float speed);
    void stop();                       // every state rewinds; queued copies go
    void stop(std::string_view name);  // that state rewinds; its queued copies go
    bool isPlaying() const;            // any state or queued copy
    bool isPlaying(std::string_view name) const;
    // A copy of the clip's state that plays on its own and goes away when it stops. Its time and
    // speed may be set before it starts. The pointer is valid until the copy stops.
    AnimationState* queue(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    // Writes the pose of every playing state at its time now, without advancing or firing events.
    void sample();

protected:
    void awake() override;
    bool animates() const override { return true; }
    void animate(float deltaTime) override;

private:
    void syncStates();
    AnimationState* findState(std::string_view name);
    AnimationState* knownState(std::string_view name);
    void startPlaying(AnimationState& state);
    void stopAndRewind(AnimationState& state);
    void dropCopies(std::string_view name = {});
    void purgeRemovedCopies();
    void startWaitingCopy();
    bool anythingPlaying() const;
    bool advance(AnimationState& state, float deltaTime);
    std::vector<AnimationState*> playingStates() const;

    std::vector<std::unique_ptr<AnimationState>> states_;  // one per clip, in the order clips came
    std::vector<std::unique_ptr<AnimationState>> copies_;  // queued copies, in queue order
    int advancing_ = 0;  // inside animate() or sample(): copies are only marked removed, freed after
    PoseWriter poses_;
    WarnOnce warnings_;
};

}  // namespace atelier
