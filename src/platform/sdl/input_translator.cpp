/*
 * Keeps a list of tracked fingers and a queue of waiting button changes from frame to frame, and
 * fills the InputState from both. beginFrame ages the touches and lets waiting button changes
 * through; after it, translate hands each SDL event to its handler. Finger handlers change the
 * tracked list and then copy it whole into the InputState. The primary finger and the mouse share
 * changeButton, which spreads a quick press and release over two frames, while keys, wheel and
 * dropped files are written at once.
 */
#include "platform/sdl/input_translator.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <array>

namespace atelier {
namespace {

// SDL's mouse id on mouse events it made up from touches; spelled out here because the SDL
// macro carries a C cast.
constexpr Uint32 kTouchMouseId = 0xFFFFFFFFu;
// SDL's touch device id on touch events it made up from the mouse.
constexpr SDL_TouchID kMouseTouchId = -1;

// SDL stamps events in milliseconds, so 1500 becomes 1.5. Touch times from here are subtracted
// from beginFrame's nowSeconds, so both must run on one clock.
double secondsOf(Uint32 timestampMs) {
    return double(timestampMs) / 1000.0;
}

// A touch lifted in the frame it began is not finished yet: its phase stays Began until the next
// beginFrame.
bool finished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// SDL counts the middle button before the right one, the engine the other way round, so the
// numbers cannot simply be shifted. -1 tells the caller to drop the button.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool changedThisFrame(const InputState& into, int button) {
    return into.buttonPressed[size_t(button)] || into.buttonReleased[size_t(button)];
}

// The pressed and released flags are set only when the held state really changes, so a second down
// for a held button is no new press.
void apply(InputState& into, int button, bool down) {
    const size_t b = size_t(button);
    if (down && !into.buttonHeld[b]) into.buttonPressed[b] = true;
    if (!down && into.buttonHeld[b]) into.buttonReleased[b] = true;
    into.buttonHeld[b] = down;
}

}  // namespace

Key keyFromSdl(SDL_Keycode key) {
    // Counts on Key having its letters, and below its digits, in the same unbroken order as SDL:
    // SDLK_c is 2 past SDLK_a and gives Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return Key(int(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return Key(int(Key::Num0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_PLUS:
        case SDLK_EQUALS:  // the plus key without Shift on most layouts
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        default:
            return Key::Unknown;
    }
}

InputTranslator::InputTranslator(ScreenSize screen) : screen_(screen) {}

void InputTranslator::beginFrame(InputState& into, double nowSeconds) {
    // With no finger of its own to report or to take away, the touches stay as the input hook (a
    // script) left them.
    const bool tracking = !touches_.empty();
    // Drops the touches whose end was published last frame. `tracking` was read before this, so
    // losing the last finger still publishes the empty list once.
    std::erase_if(touches_, [](const TrackedTouch& t) { return finished(t.touch) && !t.endPending; });
    for (TrackedTouch& t : touches_) {
        t.frameStart = t.touch.position;
        t.beganThisFrame = false;
        t.touch.deltaPosition = Vec2(0);
        // A tap within one frame shows as Began in that frame, as Ended in this one, and is erased
        // by the next beginFrame.
        if (t.endPending) {
            t.endPending = false;
            t.touch.phase = TouchPhase::Ended;
        } else {
            t.touch.phase = TouchPhase::Stationary;
            t.touch.deltaTime = float(nowSeconds - t.lastChange);
        }
    }
    if (tracking) publish(into);
    applyWaitingChanges(into);
}

// Lets each button change at most once a frame, as a press and a release in the same frame would
// leave it not held for anyone who reads the state. Down, up, down within one frame is applied as
// down now, up next frame and down in the frame after.
void InputTranslator::changeButton(InputState& into, int button, bool down, Vec3 at) {
    // The queue is checked too, so that a new change cannot overtake an older one of the same
    // button. While a change waits, the pointer is not moved; its position is kept with it.
    const bool waits = changedThisFrame(into, button) ||
                       std::any_of(waitingChanges_.begin(), waitingChanges_.end(),
                                   [button](const ButtonChange& c) { return c.button == button; });
    if (waits) {
        waitingChanges_.push_back({button, down, at});
        return;
    }
    into.pointerPosition = at;
    apply(into, button, down);
}

// One waiting change per button a frame, in the order they came.
void InputTranslator::applyWaitingChanges(InputState& into) {
    // One slot for each index buttonIndex can return, 0 to 2; fingers use only 0.
    std::array<bool, 3> changed{};
    std::vector<ButtonChange> later;
    for (const ButtonChange& c : waitingChanges_) {
        if (changed[size_t(c.button)]) {
            // A second change of the same button stays queued, in its old order, for the next
            // frame.
            later.push_back(c);
            continue;
        }
        changed[size_t(c.button)] = true;
        into.pointerPosition = c.at;
        apply(into, c.button, c.down);
    }
    waitingChanges_ = std::move(later);
}

void InputTranslator::translate(const SDL_Event& event, InputState& into) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Ends every touch now, so that none stays down should its lift not arrive.
            cancelTouches(into);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window, into);
            break;
        case SDL_FINGERDOWN:
            fingerDown(event.tfinger, into);
            break;
        case SDL_FINGERMOTION:
            fingerMotion(event.tfinger, into);
            break;
        case SDL_FINGERUP:
            fingerUp(event.tfinger, into);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != kTouchMouseId)
                into.pointerPosition = mousePixels(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, into);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == kTouchMouseId) break;
            // preciseY carries fractions of a notch from smooth wheels and touchpads; when it is 0
            // the whole-number y counts instead. A flipped wheel reports the opposite sign, so one
            // notch of 1 becomes -1, and several events in a frame add up.
            float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            into.wheel += notches * kWheelPerNotch;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, event.type == SDL_KEYDOWN, into);
            break;
        case SDL_DROPFILE:
            // The caller that polled the event frees SDL's copy of the path.
            if (event.drop.file) into.droppedFiles.emplace_back(event.drop.file);
            break;
        default:
            break;
    }
}

void InputTranslator::windowEvent(const SDL_WindowEvent& e, InputState& into) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // An empty size is ignored, so the last usable one goes on serving the conversions to
            // pixels.
            if (e.data1 > 0 && e.data2 > 0) screen_ = {e.data1, e.data2};
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches(into);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void InputTranslator::fingerDown(const SDL_TouchFingerEvent& e, InputState& into) {
    // A finger id that is still in the list is not added twice, which keeps find unambiguous.
    if (e.touchId == kMouseTouchId || find(e.fingerId)) return;
    const Vec2 position = fingerPixels(e.x, e.y);
    const double seconds = secondsOf(e.timestamp);
    TrackedTouch t;
    t.sdlFinger = e.fingerId;
    t.touch.fingerId = freeFingerId();
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    t.touch.tapCount = tapCountAt(position, seconds);
    t.frameStart = position;
    t.downAt = position;
    t.lastChange = seconds;
    // Only one finger is primary at a time. When it lifts, the fingers still down are not
    // promoted; the next one to go down takes the role.
    t.primary =
        std::none_of(touches_.begin(), touches_.end(), [](const TrackedTouch& o) { return o.primary; });
    if (t.primary) changeButton(into, 0, true, Vec3(position, 0));
    touches_.push_back(t);
    publish(into);
}

void InputTranslator::fingerMotion(const SDL_TouchFingerEvent& e, InputState& into) {
    TrackedTouch* t = find(e.fingerId);
    if (!t || finished(t->touch)) return;
    const double seconds = secondsOf(e.timestamp);
    t->touch.position = fingerPixels(e.x, e.y);
    // In its first frame a touch keeps the phase Began and only its position follows. Later the
    // delta is measured from where the frame began, so moves from x 100 to 110 and then 125 report
    // 25, not 15.
    if (!t->beganThisFrame) {
        t->touch.phase = TouchPhase::Moved;
        t->touch.deltaPosition = t->touch.position - t->frameStart;
        t->touch.deltaTime = float(seconds - t->lastChange);
    }
    t->lastChange = seconds;
    if (t->primary) into.pointerPosition = Vec3(t->touch.position, 0);
    publish(into);
}

void InputTranslator::fingerUp(const SDL_TouchFingerEvent& e, InputState& into) {
    TrackedTouch* t = find(e.fingerId);
    if (!t || finished(t->touch)) return;
    const double seconds = secondsOf(e.timestamp);
    t->touch.position = fingerPixels(e.x, e.y);
    // Setting Ended here would hide Began from the frame, so the end is left for beginFrame to
    // report.
    if (t->beganThisFrame) {
        t->endPending = true;
    } else {
        t->touch.phase = TouchPhase::Ended;
        t->touch.deltaPosition = t->touch.position - t->frameStart;
        t->touch.deltaTime = float(seconds - t->lastChange);
    }
    t->lastChange = seconds;
    // A lift counts as a tap by how far the finger strayed from where it went down, not by how
    // long it stayed. A drag leaves the last tap as it was.
    if (glm::distance(t->touch.position, t->downAt) <= kMultiTapPixels) {
        lastTapTime_ = seconds;
        lastTapPosition_ = t->touch.position;
        lastTapCount_ = t->touch.tapCount;
    }
    if (t->primary) {
        t->primary = false;
        // If the press came in this same frame, changeButton queues this release for the next one.
        changeButton(into, 0, false, Vec3(t->touch.position, 0));
    }
    publish(into);
}

// Marks the touches still going as Canceled and keeps them listed until the next beginFrame, so
// that this frame can see it. Touches that ended already keep their phase.
void InputTranslator::cancelTouches(InputState& into) {
    for (TrackedTouch& t : touches_) {
        if (finished(t.touch) && !t.endPending) continue;
        // Otherwise beginFrame would turn the canceled touch into an Ended one.
        t.endPending = false;
        t.touch.phase = TouchPhase::Canceled;
        if (t.primary) {
            t.primary = false;
            // No event gives a position here, so the button is released where the pointer stands.
            changeButton(into, 0, false, into.pointerPosition);
        }
    }
    publish(into);
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& e, bool down, InputState& into) {
    if (e.which == kTouchMouseId) return;
    // The mouse's back button is the back key, as the phone's is.
    if (e.button == SDL_BUTTON_X1) return changeKey(Key::Escape, down, into);
    const int button = buttonIndex(e.button);
    // A negative index must not reach the button arrays.
    if (button < 0) return;
    changeButton(into, button, down, mousePixels(e.x, e.y));
}

void InputTranslator::key(const SDL_KeyboardEvent& e, bool down, InputState& into) {
    changeKey(keyFromSdl(e.keysym.sym), down, into);
}

// SDL repeats key-down events while a key is held; the held check keeps those out of keysPressed.
// Unlike buttons, keys do not wait: a key pressed and released within one frame is in both
// keysPressed and keysReleased and no longer held.
void InputTranslator::changeKey(Key k, bool down, InputState& into) {
    if (k == Key::Unknown) return;
    if (down) {
        if (!into.keyHeld(k)) into.keysPressed.insert(k);
        into.keysHeld.insert(k);
    } else {
        if (into.keyHeld(k)) into.keysReleased.insert(k);
        into.keysHeld.erase(k);
    }
}

// The pointer goes into the vector, so it holds only until a touch is added or erased.
InputTranslator::TrackedTouch* InputTranslator::find(SDL_FingerID finger) {
    for (TrackedTouch& t : touches_)
        if (t.sdlFinger == finger) return &t;
    return nullptr;
}

// Gives the smallest id no listed touch has: with 0 and 2 in use it returns 1. An ended touch
// keeps its id until beginFrame erases it, so no two touches in one published list share an id.
int InputTranslator::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = std::any_of(touches_.begin(), touches_.end(),
                                 [id](const TrackedTouch& t) { return t.touch.fingerId == id; });
        if (!taken) return id;
    }
}

// Time runs from the last tap's lift to this touch's down. A first tap lifted at 1.0 s and a touch
// at 1.3 s within 40 pixels give 2; at 1.5 s the count starts again at 1. The far past in
// lastTapTime_ makes the first touch count 1.
int InputTranslator::tapCountAt(Vec2 position, double seconds) const {
    const bool soon = seconds - lastTapTime_ <= kMultiTapSeconds;
    const bool near = glm::distance(position, lastTapPosition_) <= kMultiTapPixels;
    return soon && near ? lastTapCount_ + 1 : 1;
}

// SDL gives fingers as fractions of the window with y downwards. In 800 x 600, (0.25, 0.25)
// becomes (200, 450); y = 0 gives the full height, not height - 1 as for the mouse.
Vec2 InputTranslator::fingerPixels(float x, float y) const {
    return {x * float(screen_.width), (1.0f - y) * float(screen_.height)};
}

Vec3 InputTranslator::mousePixels(int x, int y) const {
    return {float(x), float(screen_.height - 1 - y), 0};
}

// Rebuilds the whole list, in the order the fingers went down, so each change to touches_ has to
// be followed by a call.
void InputTranslator::publish(InputState& into) const {
    into.touches.clear();
    for (const TrackedTouch& t : touches_)
        into.touches.push_back(t.touch);
}

}  // namespace atelier
