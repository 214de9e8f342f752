/*
 * Moves named playheads over shared clips, with one lasting state per clip and separate copies for
 * queued plays. In each phase animate() starts a waiting copy if nothing runs, lists the playing
 * states and passes them to advance(), which moves the playhead, writes the pose, fires the passed
 * events and only then ends the state. Events can re-enter the player, so plays_ tells an advance
 * whether its state was started or stopped meanwhile, and advancing_ puts off freeing copies until
 * the outermost pass is over.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/anim/animation_events.h"
#include "engine/anim/clip_timeline.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace atelier {

// A null clip is replaced by an empty one, so clip_ can be dereferenced everywhere without a
// check.
AnimationState::AnimationState(std::shared_ptr<AnimationClip> clip)
    : clip_(clip ? std::move(clip) : std::make_shared<AnimationClip>()) {
    wrapMode = clip_->wrapMode;
}

float AnimationState::normalizedTime() const {
    // A clip of length 2 at time 5 gives 2.5; a clip without length gives 0 instead of dividing by
    // zero.
    return clip_->length > 0 ? time / clip_->length : 0;
}

void AnimationState::setNormalizedTime(float normalized) {
    time = normalized * clip_->length;
}

// The states are left out on purpose: they belong to the other player, and syncStates() makes new
// ones from the copied clips.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : ComponentBase<AnimationPlayer>(other),
      clip(other.clip),
      clips(other.clips),
      playAutomatically(other.playAutomatically) {}

void AnimationPlayer::awake() {
    if (playAutomatically && clip) play();
}

// Clips may arrive as plain fields (scene data, tests), so states are made on first need.
void AnimationPlayer::syncStates() {
    // The first clip of a name gets the state. The default clip goes first, so listing it again in
    // clips adds nothing.
    auto ensure = [this](const std::shared_ptr<AnimationClip>& c) {
        if (c && !findState(c->name)) states_.push_back(std::make_unique<AnimationState>(c));
    };
    ensure(clip);
    for (const auto& c : clips)
        ensure(c);
}

AnimationState* AnimationPlayer::findState(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* AnimationPlayer::knownState(std::string_view name) {
    syncStates();
    AnimationState* found = findState(name);
    if (!found) warnings_.warn(str("animation: '", object().name(), "' has no clip '", name, "'"));
    return found;
}

AnimationState* AnimationPlayer::state(std::string_view name) {
    return knownState(name);
}

void AnimationPlayer::addClip(std::shared_ptr<AnimationClip> added) {
    if (!added) return;
    syncStates();
    if (AnimationState* existing = findState(added->name)) {
        // Only the clip and wrap mode change; time, speed and the playing flag stay. Queued copies
        // keep the clip they were made with.
        existing->clip_ = added;
        existing->wrapMode = added->wrapMode;
    } else {
        states_.push_back(std::make_unique<AnimationState>(added));
    }
    if (clip && clip->name == added->name) clip = added;
    auto same =
        std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c && c->name == added->name; });
    if (same != clips.end()) {
        *same = std::move(added);
    } else {
        clips.push_back(std::move(added));
    }
}

void AnimationPlayer::startPlaying(AnimationState& s) {
    s.waiting_ = false;
    // Leaving early keeps a running state's pending start and play count untouched, so playing it
    // again has no effect on its course.
    if (s.enabled_) return;
    poses_.remember(*s.clip_, object());
    s.enabled_ = true;
    s.startPending_ = true;
    ++s.plays_;
}

void AnimationPlayer::stopAndRewind(AnimationState& s) {
    s.enabled_ = false;
    s.waiting_ = false;
    s.startPending_ = false;
    s.time = 0;
    // Counted even for a state that was already stopped, since a stop from an event must be
    // visible to the advance that fired it.
    ++s.plays_;
}

bool AnimationPlayer::play(std::string_view name) {
    AnimationState* chosen = knownState(name);
    if (!chosen) return false;
    for (auto& other : states_)
        if (other.get() != chosen) stopAndRewind(*other);
    dropCopies();
    startPlaying(*chosen);
    return true;
}

bool AnimationPlayer::play() {
    if (!clip) {
        warnings_.warn(str("animation: '", object().name(), "' has no default clip to play"));
        return false;
    }
    return play(clip->name);
}

bool AnimationPlayer::playFrom(std::string_view name, float normalizedTime, float speed) {
    AnimationState* chosen = knownState(name);
    if (!chosen) return false;
    // Set before play() because play() leaves a running state alone; for such a state these two
    // assignments are the whole change, and advance() notices the moved time.
    chosen->setNormalizedTime(normalizedTime);
    chosen->speed = speed;
    return play(name);
}

void AnimationPlayer::stop() {
    for (auto& s : states_)
        stopAndRewind(*s);
    dropCopies();
}

void AnimationPlayer::stop(std::string_view name) {
    AnimationState* s = knownState(name);
    if (!s) return;
    stopAndRewind(*s);
    dropCopies(name);
}

void AnimationPlayer::dropCopies(std::string_view name) {
    for (auto& copy : copies_) {
        if (!name.empty() && copy->name() != name) continue;
        stopAndRewind(*copy);
        // Only marked here, because an advance further up the call stack may still hold a
        // reference to this copy.
        copy->removed_ = true;
    }
    if (advancing_ == 0) purgeRemovedCopies();
}

void AnimationPlayer::purgeRemovedCopies() {
    std::erase_if(copies_, [](const auto& copy) { return copy->removed_; });
}

bool AnimationPlayer::isPlaying() const {
    // A waiting copy counts as playing, so code that waits for the player to finish also waits for
    // what is queued.
    auto live = [](const auto& s) { return s->enabled_ || (s->waiting_ && !s->removed_); };
    return std::any_of(states_.begin(), states_.end(), live) ||
           std::any_of(copies_.begin(), copies_.end(), live);
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    auto live = [name](const auto& s) {
        return s->name() == name && (s->enabled_ || (s->waiting_ && !s->removed_));
    };
    return std::any_of(states_.begin(), states_.end(), live) ||
           std::any_of(copies_.begin(), copies_.end(), live);
}

bool AnimationPlayer::anythingPlaying() const {
    // Waiting copies are left out, unlike in isPlaying(); otherwise they would hold each other
    // back and never start.
    auto enabled = [](const auto& s) { return s->enabled_; };
    return std::any_of(states_.begin(), states_.end(), enabled) ||
           std::any_of(copies_.begin(), copies_.end(), enabled);
}

AnimationState* AnimationPlayer::queue(std::string_view name, QueueMode mode) {
    AnimationState* original = knownState(name);
    if (!original) return nullptr;
    auto copy = std::make_unique<AnimationState>(original->clip_);
    copy->speed = original->speed;
    copy->wrapMode = original->wrapMode;
    // The pointer outlives growth of copies_, which moves the owning pointers but not the states
    // themselves.
    AnimationState* raw = copy.get();
    bool othersWaiting = std::any_of(copies_.begin(), copies_.end(),
                                     [](const auto& c) { return c->waiting_ && !c->removed_; });
    copies_.push_back(std::move(copy));
    poses_.remember(*raw->clip_, object());
    // Others waiting also hold a new copy back, which keeps the queue order. On an idle player,
    // queueing A and then B starts A at once and leaves B waiting until A has ended.
    if (mode == QueueMode::PlayNow || (!anythingPlaying() && !othersWaiting)) {
        startPlaying(*raw);
    } else {
        raw->waiting_ = true;
    }
    return raw;
}

// Queued copies waiting for the others start one at a time, in the order they were queued.
void AnimationPlayer::startWaitingCopy() {
    if (anythingPlaying()) return;
    for (auto& copy : copies_) {
        if (copy->waiting_ && !copy->removed_) {
            startPlaying(*copy);
            return;
        }
    }
}

// Copies come after the clip states, so where both write the same property the copy's pose is the
// one that stays.
std::vector<AnimationState*> AnimationPlayer::playingStates() const {
    std::vector<AnimationState*> playing;
    for (const auto& s : states_)
        if (s->enabled_) playing.push_back(s.get());
    for (const auto& c : copies_)
        if (c->enabled_ && !c->removed_) playing.push_back(c.get());
    return playing;
}

void AnimationPlayer::animate(float deltaTime) {
    syncStates();
    ++advancing_;
    // Covers a copy whose predecessors were stopped between phases; it starts and advances within
    // this same phase.
    startWaitingCopy();
    bool alive = true;
    // The list is taken first: a state that an event starts waits for the next phase, and one
    // that an event stops is skipped.
    for (AnimationState* s : playingStates()) {
        // An event of a state earlier in the list may have stopped this one.
        if (!s->enabled_) continue;
        alive = advance(*s, deltaTime);
        if (!alive) break;
    }
    // A copy whose predecessor ended in this phase starts now, without a gap in isPlaying(), and
    // makes its first advance in the next phase.
    if (alive) startWaitingCopy();
    if (--advancing_ == 0) purgeRemovedCopies();
}

bool AnimationPlayer::advance(AnimationState& s, float deltaTime) {
    std::shared_ptr<AnimationClip> clipHeld = s.clip_;  // an event may replace the clip
    // The time a state starts from counts as passed only after a start or after the time was set
    // by hand; otherwise the previous advance has already covered it, and its events would fire
    // twice.
    bool includeStart = s.startPending_ || s.time != s.advancedTo_;
    s.startPending_ = false;
    PlayheadStep step = advancePlayhead(*clipHeld, s.wrapMode, s.time, deltaTime * s.speed, includeStart);
    s.time = step.time;
    s.advancedTo_ = step.time;
    // A count is compared, not the enabled flag, because an event that stops and then plays the
    // state leaves the flag as it was but raises the count by 2.
    unsigned playsBefore = s.plays_;
    poses_.apply(*clipHeld, step.sampleTime, object(), warnings_);
    bool alive = canStillAnimate(*this) && fireClipEvents(*this, *clipHeld, step.events, warnings_);
    // An event that stopped, restarted or moved this state has had the last word.
    if (step.reachedEnd && s.plays_ == playsBefore && s.time == step.time) {
        stopAndRewind(s);
        // Only a queued copy goes away at its end; a clip's own state stays for the next play.
        if (std::any_of(copies_.begin(), copies_.end(), [&s](const auto& c) { return c.get() == &s; }))
            s.removed_ = true;
    }
    return alive;
}

void AnimationPlayer::sample() {
    syncStates();
    ++advancing_;  // switching objects on or off runs game code, which may stop copies
    for (AnimationState* s : playingStates()) {
        if (object().isDestroyed()) break;
        // Writing an earlier pose may have run code that stopped this state.
        if (s->enabled_)
            poses_.apply(*s->clip_, clipSampleTime(*s->clip_, s->wrapMode, s->time), object(), warnings_);
    }
    // Called from an event, the advance that is under way still holds the copies.
    if (--advancing_ == 0) purgeRemovedCopies();
}

}  // namespace atelier
