/*
 * Lets the keyboard and the gamepad work a screen made for the pointer. An input filter edits the
 * frame's input: navigate moves the focus or has press fake a pointer press on a target's centre,
 * and the next frame's filter run releases it. lateUpdate then draws four bars around the focused
 * target. The two halves share showing_, focused_ and reveal_; the targets are looked up again
 * when needed, because panels open and close between frames.
 */
#include "screen/focus_ring.h"

#include <algorithm>
#include <string>

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/input.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"

namespace atelier {
namespace {

constexpr Key kArrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};
constexpr float kTriggerThreshold = 0.3f;

// A press and a release within one frame leave both edges reported and the key not held.
void mirror(InputState& in, bool pressed, bool released, Key key) {
    if (pressed) {
        in.keysPressed.insert(key);
        in.keysHeld.insert(key);
    }
    if (released) {
        in.keysReleased.insert(key);
        in.keysHeld.erase(key);
    }
}

// Adds to the held keys without a press edge and never removes one, so a key held on the keyboard
// stays held while the stick rests.
void hold(InputState& in, bool held, Key key) {
    if (held) in.keysHeld.insert(key);
}

}  // namespace

void FocusRing::awake() {
    // The filter captures this object, so onDestroy has to remove it by its id before the object
    // goes.
    filterId_ = engine().addInputFilter([this](InputState& in) { filterInput(in); });
    hideRing();
}

void FocusRing::onDestroy() {
    engine().removeInputFilter(filterId_);
}

std::vector<FocusTarget> FocusRing::targets() const {
    return findFocusTargets(scene(), {modalCameras, scrollingCameras});
}

void FocusRing::filterInput(InputState& in) {
    if (releaseAt_) {
        // The tap of last frame ends where it began, whatever else this frame brings.
        in.pointerPosition = Vec3(*releaseAt_, 0);
        // The held flag is read before it is cleared: a release is added just for a button that is
        // still down.
        if (in.buttonHeld[0]) in.buttonReleased[0] = true;
        in.buttonHeld[0] = false;
        releaseAt_.reset();
        lastPointer_ = in.pointerPosition;
        // Leaving here keeps navigate from starting another tap in the frame that ends this one.
        return;
    }
    if (Input::overRideNeeded || typing()) {
        // The pointer is followed even while the keys are left alone; otherwise a move made during
        // typing would count as fresh pointer use afterwards and hide the ring.
        lastPointer_ = in.pointerPosition;
        return;
    }
    if (pointerUsed(in)) showing_ = false;
    navigate(in);
    // This has to stand between its neighbours: navigate still reads the held arrows, and
    // padStandsForKeys adds Left and Right for the right stick, which would be erased here if it
    // ran earlier.
    if (showing_) {
        // The arrows move the ring now, not the doll.
        for (Key arrow : kArrows) {
            in.keysHeld.erase(arrow);
            in.keysPressed.erase(arrow);
        }
    }
    padStandsForKeys(in);
    lastPointer_ = in.pointerPosition;
}

bool FocusRing::pointerUsed(const InputState& in) const {
    for (bool pressed : in.buttonPressed)
        if (pressed) return true;
    return !in.touches.empty() || in.pointerPosition != lastPointer_ || in.wheel != 0;
}

// B is the back key; the right stick and the triggers hold the keys that turn and zoom the doll.
void FocusRing::padStandsForKeys(InputState& in) {
    const PadState& pad = in.pad;
    mirror(in, pad.buttonPressed(PadButton::B), pad.buttonReleased(PadButton::B), Key::Escape);
    hold(in, pad.rightStick.x > kStickThreshold, Key::Right);
    hold(in, pad.rightStick.x < -kStickThreshold, Key::Left);
    hold(in, pad.rightTrigger > kTriggerThreshold, Key::Plus);
    hold(in, pad.leftTrigger > kTriggerThreshold, Key::Minus);
}

// The direction held on the D-pad, the left stick or (while the ring shows) the arrow keys, on its
// stronger axis.
std::optional<Vec2> FocusRing::heldDirection(const InputState& in) const {
    const PadState& pad = in.pad;
    Vec2 d(float(pad.buttonHeld(PadButton::DpadRight)) - float(pad.buttonHeld(PadButton::DpadLeft)),
           float(pad.buttonHeld(PadButton::DpadUp)) - float(pad.buttonHeld(PadButton::DpadDown)));
    if (showing_)
        d += Vec2(float(in.keyHeld(Key::Right)) - float(in.keyHeld(Key::Left)),
                  float(in.keyHeld(Key::Up)) - float(in.keyHeld(Key::Down)));
    if (glm::length(pad.leftStick) > kStickThreshold) d += pad.leftStick;
    // Opposite directions cancel: Left and Right held together give no direction.
    if (d == Vec2(0)) return std::nullopt;
    // The result is one of four unit steps, with a tie going sideways: (1, 1) becomes (1, 0). A
    // stick wobbling from (0.9, 0.2) to (0.8, 0.3) thus stays the same direction for
    // repeatedDirection and does not restart its delay.
    if (std::abs(d.x) >= std::abs(d.y)) return Vec2(d.x > 0 ? 1 : -1, 0);
    return Vec2(0, d.y > 0 ? 1 : -1);
}

// A new direction moves at once; one held on repeats after a delay.
std::optional<Vec2> FocusRing::repeatedDirection(const InputState& in) {
    const std::optional<Vec2> held = heldDirection(in);
    if (!held) {
        lastDirection_.reset();
        return std::nullopt;
    }
    if (held != lastDirection_) {
        lastDirection_ = held;
        directionHeld_ = 0;
        nextRepeat_ = kRepeatDelay;
        return held;
    }
    directionHeld_ += engine().deltaTime();
    if (directionHeld_ < nextRepeat_) return std::nullopt;
    // The next moment is counted from the last due one, not from now, so uneven frames do not slow
    // the pace. With a delay of 0.4 s and an interval of 0.1 s, say, steps fall due at 0, 0.4, 0.5
    // and 0.6 s; a long frame still gives one step.
    nextRepeat_ += kRepeatInterval;
    return held;
}

void FocusRing::navigate(InputState& in) {
    const PadState& pad = in.pad;
    const bool tab = in.keyPressed(Key::Tab);
    const bool activate =
        in.keyPressed(Key::Return) || in.keyPressed(Key::Space) || pad.buttonPressed(PadButton::A);
    const bool wasShowing = showing_;
    // Runs ahead of the early returns so that the repeat timer advances, and is reset on release,
    // in frames that do nothing else.
    const std::optional<Vec2> direction = repeatedDirection(in);
    const bool padInUse = !pad.held.empty() || glm::length(pad.leftStick) > kStickThreshold;
    // On the keyboard alone, Tab brings up a hidden ring, while Return, Space and the arrows need
    // it showing already. With the pad in use, a direction or an activation is enough.
    const bool wantsRing =
        tab || (wasShowing && (direction || activate)) || (padInUse && (direction || activate));
    const bool shortcutKey = !pad.pressed.empty() || !in.keysPressed.empty();
    // The search for targets is left out in frames without a relevant key.
    if (!wantsRing && !shortcutKey) return;

    const std::vector<FocusTarget> all = targets();
    // A shortcut that acts uses up the frame and does not bring up a hidden ring.
    if (shortcut(in, all)) return;
    if (!wantsRing) return;
    showing_ = true;
    const std::optional<size_t> current = indexOfTarget(all, focused_);
    if (!current) {
        // The first key shows the ring on the first target rather than acting.
        if (!all.empty()) focusOn(all.front());
    } else if (!wasShowing) {
        // A ring coming back shows where it was before any key moves or taps.
        focusOn(all[*current]);
    } else if (tab) {
        step(all, in.keyHeld(Key::Shift) ? -1 : 1);
    } else if (direction) {
        move(all, *direction);
    } else if (activate) {
        press(in, all[*current].centre);
    }
}

// The shortcuts tap their buttons while those are targets (on screen, not covered by a panel).
bool FocusRing::shortcut(InputState& in, const std::vector<FocusTarget>& all) {
    for (int n = 1; n <= 9; ++n)
        if (in.keyPressed(Key(int(Key::Num1) + n - 1))) return pickCategory(in, all, n - 1);
    if (in.keyPressed(Key::C)) return tapNamed(in, all, "ScreenShot");
    if (in.keyPressed(Key::M)) {
        SoundManager::ToggleMute();
        return true;
    }
    const int by = int(in.pad.buttonPressed(PadButton::RightShoulder)) -
                   int(in.pad.buttonPressed(PadButton::LeftShoulder));
    if (by == 0) return false;
    int count = 0;
    // Categories are counted by name from 0 up to the first gap.
    while (scene().find("Category_" + std::to_string(count)))
        ++count;
    if (count == 0) return false;
    // With a negative current category the right shoulder starts from -1 and the left from 0. For
    // 6 categories that gives (-1 + 1) % 6 = 0, the first, and (0 - 1) % 6 + 6 = 5, the last.
    const int from = Parser::currentCategory < 0 ? (by > 0 ? -1 : 0) : Parser::currentCategory;
    return pickCategory(in, all, ((from + by) % count + count) % count);
}

// A tap on the category's button while it shows; with the list of another category open (its
// closer on screen and not covered), the switch that the button's tap would make.
bool FocusRing::pickCategory(InputState& in, const std::vector<FocusTarget>& all, int index) {
    if (tapNamed(in, all, "Category_" + std::to_string(index))) return true;
    auto* controller = componentOf<MainClass>(scene().find("Main Camera"));
    const bool listShows = std::any_of(all.begin(), all.end(),
                                       [](const FocusTarget& t) { return t.object->name() == "Plane005"; });
    if (!controller || !controller->isItemListOpen || !listShows) return false;
    controller->switchCategory(index);
    return true;
}

void FocusRing::step(const std::vector<FocusTarget>& all, int by) {
    const int count = int(all.size());
    const int at = int(indexOfTarget(all, focused_).value_or(0));
    // The remainder of a negative number is negative in C++, hence the added count: from 0 back by
    // 1 among 5 gives -1, then 4. The list must not be empty, which navigate ensures by finding
    // the current target first.
    focusOn(all[size_t(((at + by) % count + count) % count)]);
}

void FocusRing::move(const std::vector<FocusTarget>& all, Vec2 direction) {
    const std::optional<size_t> at = indexOfTarget(all, focused_);
    if (!at) return;
    // With no target that way, the focus stays where it is.
    if (auto to = targetInDirection(all, all[*at], direction)) focusOn(all[*to]);
}

void FocusRing::focusOn(const FocusTarget& target) {
    focused_ = target.object;
    // Asks lateUpdate for a single scroll into view; repeating it while the focus rests would pull
    // the list back from wherever it is scrolled.
    reveal_ = true;
}

bool FocusRing::tapNamed(InputState& in, const std::vector<FocusTarget>& all, const std::string& name) {
    for (const FocusTarget& t : all) {
        if (t.object->name() != name) continue;
        if (showing_) focusOn(t);
        press(in, t.centre);
        return true;
    }
    return false;
}

void FocusRing::press(InputState& in, Vec2 at) {
    in.pointerPosition = Vec3(at, 0);
    // A button that is already down gets no second press edge.
    if (!in.buttonHeld[0]) in.buttonPressed[0] = true;
    in.buttonHeld[0] = true;
    // Arms the release that filterInput delivers in the next frame.
    releaseAt_ = at;
}

bool FocusRing::typing() const {
    auto* controller = componentOf<MainClass>(scene().find("Main Camera"));
    return controller && controller->keyBoard && controller->keyBoard->active();
}

// A focused tile or language past the edge of its list's view scrolls in.
void FocusRing::reveal(const FocusTarget& target) {
    SceneObject& camera = target.camera->object();
    if (std::find(scrollingCameras.begin(), scrollingCameras.end(), &camera) == scrollingCameras.end())
        return;
    if (auto* list = camera.getComponent<HorizontalMultyScroll>()) list->bringIntoView(*target.object);
    if (auto* languages = camera.getComponent<LanguageManager>()) languages->bringIntoView(*target.object);
}

void FocusRing::lateUpdate() {
    if (!showing_) return hideRing();
    const std::vector<FocusTarget> all = targets();
    std::optional<size_t> at = indexOfTarget(all, focused_);
    if (!at && !all.empty()) {
        // The marked object went away (its panel closed): the ring goes on to the nearest target.
        at = nearestTo(all, lastCentre_);
        focusOn(all[*at]);
    }
    if (!at) return hideRing();
    const FocusTarget& target = all[*at];
    // Kept while the target exists, since its place can no longer be asked for once it is gone.
    lastCentre_ = target.centre;
    if (reveal_) reveal(target);
    reveal_ = false;
    auto* collider = target.object->getComponent<BoxCollider>();
    if (!collider) return hideRing();
    const Camera& camera = *target.camera;
    // The orthographic size is half the view's height, so 5 units over 1000 pixels give 0.01 units
    // per pixel. The bars keep their thickness on screen whatever the camera's size; the floor of
    // 1 prevents a division by zero.
    const float unitsPerPixel = 2 * camera.orthographicSize / std::max(camera.pixelRect().w, 1.f);
    const Bounds box = collider->bounds();
    const float gap = kRingGapPixels * unitsPerPixel;
    const float bar = kRingPixels * unitsPerPixel;
    // lo and hi run along the middle of the bars. With a box edge at 0, a gap of 0.02 and a bar of
    // 0.04, the middle lies at -0.04 and the bar covers -0.06 to -0.02.
    const Vec3 lo = box.min() - Vec3(gap + bar / 2, gap + bar / 2, 0);
    const Vec3 hi = box.max() + Vec3(gap + bar / 2, gap + bar / 2, 0);
    const float z = lo.z - 0.02f;  // just nearer the camera than the collider's face
    const Vec3 middle = (lo + hi) * 0.5f;
    const Vec3 places[4] = {
        {middle.x, hi.y, z}, {middle.x, lo.y, z}, {lo.x, middle.y, z}, {hi.x, middle.y, z}};
    // The extra bar thickness in the length closes the corners.
    const Vec3 sizes[4] = {{hi.x - lo.x + bar, bar, 1},
                           {hi.x - lo.x + bar, bar, 1},
                           {bar, hi.y - lo.y + bar, 1},
                           {bar, hi.y - lo.y + bar, 1}};
    for (size_t i = 0; i < edges.size() && i < 4; ++i) {
        SceneObject* edge = edges[i];
        if (!edge) continue;
        edge->setActive(true);
        // The ring takes the target's layer so that a camera drawing the target by its layer draws
        // the ring too.
        edge->setLayer(target.object->layer());
        edge->setPosition(places[i]);
        edge->setLocalScale(sizes[i]);
    }
}

// Expects at least one target; of equally near ones the earliest wins.
size_t FocusRing::nearestTo(const std::vector<FocusTarget>& all, Vec2 point) {
    size_t best = 0;
    for (size_t i = 1; i < all.size(); ++i)
        if (glm::distance(all[i].centre, point) < glm::distance(all[best].centre, point)) best = i;
    return best;
}

// focused_ is kept, so the ring can return to the same target.
void FocusRing::hideRing() {
    for (SceneObject* edge : edges)
        if (edge && edge->activeSelf()) edge->setActive(false);
}

}  // namespace atelier
