// FocusRing: play by keyboard and game controller. A ring marks one of the focus targets (see
// focus_targets.h: the buttons, categories and tiles on screen); Tab and Shift+Tab step through
// them in reading order, the arrow keys, the D-pad and the left stick move to the nearest one that
// way, and Enter, Space or the pad's A taps the marked object: a press on its centre and a release
// there one frame later, so that everything a tap does, the keys do, through the same input.
// Shortcuts tap named buttons: 1 to 9 the categories, C the photo button, the shoulders the
// category before or after the open one. The pad's B is the back key (Escape), its right stick
// turns the doll as the arrow keys do and its triggers zoom as + and - do in photo mode.
//
// The ring shows only while keys or a pad are in use: a mouse move, a click or a touch hides it.
// While it is hidden the arrow keys keep turning the doll; the first Tab, D-pad or stick move
// shows it, and from then on the arrows move the ring. Nothing happens while the post text is typed
// or while user interaction is off (an ad covers the screen).
//
// The ring takes the layer of the object it marks, so the camera that draws the object draws the
// ring: four bars around the object's collider, just in front of it.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "screen/focus_targets.h"

namespace atelier {

struct InputState;

class FocusRing final : public ComponentBase<FocusRing> {
public:
    static constexpr float kStickThreshold = 0.5f;   // a stick this far over moves the focus
    static constexpr float kRepeatDelay = 0.4f;      // seconds a direction is held before it repeats
    static constexpr float kRepeatInterval = 0.15f;  // seconds between repeats
    static constexpr float kRingPixels = 4;          // the bars' thickness
    static constexpr float kRingGapPixels = 3;       // between the object's outline and the ring

    std::vector<SceneObject*> edges;             // four bars: top, bottom, left, right
    std::vector<SceneObject*> modalCameras;      // see FocusScope
    std::vector<SceneObject*> scrollingCameras;  // see FocusScope: the item list's, the chooser's

    bool showing() const { return showing_; }
    // The marked object while the ring shows, else none.
    SceneObject* focused() const { return showing_ ? focused_ : nullptr; }
    std::vector<FocusTarget> targets() const;

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void filterInput(InputState& in);
    bool pointerUsed(const InputState& in) const;
    void padStandsForKeys(InputState& in);
    std::optional<Vec2> heldDirection(const InputState& in) const;
    std::optional<Vec2> repeatedDirection(const InputState& in);
    void navigate(InputState& in);
    bool shortcut(InputState& in, const std::vector<FocusTarget>& targets);
    void step(const std::vector<FocusTarget>& targets, int by);
    void move(const std::vector<FocusTarget>& targets, Vec2 direction);
    void focusOn(const FocusTarget& target);
    bool pickCategory(InputState& in, const std::vector<FocusTarget>& all, int index);
    bool tapNamed(InputState& in, const std::vector<FocusTarget>& targets, const std::string& name);
    void press(InputState& in, Vec2 at);
    bool typing() const;
    static size_t nearestTo(const std::vector<FocusTarget>& all, Vec2 point);
    void hideRing();
    void reveal(const FocusTarget& target);

    int filterId_ = 0;
    bool showing_ = false;
    SceneObject* focused_ = nullptr;  // compared only, until found among this frame's targets
    bool reveal_ = false;             // the focused object's list should scroll it into view
    std::optional<Vec2> releaseAt_;   // the tap pressed last frame releases here
    Vec2 lastCentre_{0};              // where the ring last stood, pixels
    Vec3 lastPointer_{0};
    std::optional<Vec2> lastDirection_;
    float directionHeld_ = 0;  // seconds
    float nextRepeat_ = 0;     // seconds held at which the direction next repeats
};

}  // namespace atelier
