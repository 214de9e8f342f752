#include "browser/horizontal_multy_scroll.h"

#include <algorithm>
#include <cmath>

#include "browser/item_filter_bar.h"
#include "browser/main_camera.h"
#include "browser/quad_item.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/input.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "viewer/rotate_girl.h"

namespace atelier {
namespace {

constexpr std::string_view kListCamera = "scroll_Camera";
constexpr std::string_view kGuard = "zastita";
constexpr int kListLayerMask = 1 << 8;
constexpr float kRayDepth = 10;
constexpr float kRayLength = 500;
// The coins panel slides down into view: below this local y it covers the list.
constexpr float kCoinsPanelOpenBelow = -2.9f;
// The columns hang this far left of the main camera's right edge.
constexpr float kColumnInset = 0.34f;
constexpr float kSpringRate = 5;
constexpr float kCoastDecay = 0.92f;
constexpr float kStillForce = 0.00001f;
constexpr float kAtBound = 0.001f;
// A press stays a tap while it moves at most this share of the pressed tile's height.
constexpr float kTapSlack = 0.2f;
// A drag's force is the pointer's movement in world units of the main camera times this: the camera
// moves against the pointer, so that the list follows the finger.
constexpr float kDragGain = -1.5f;
// One wheel notch moves the list this share of a tile; one frame takes at most this many notches.
constexpr float kWheelNotchShare = 1.0f / 3;
constexpr float kMostNotches = 10;

int wrap(int value, int count) {
    const int rest = value % count;
    return rest < 0 ? rest + count : rest;
}

// The pool slot `back` slots before the slot of `row`, wrapping around once.
int poolSlot(int row, int back, int pool) {
    const int slot = row % pool - back;
    return slot < 0 ? slot + pool : slot;
}

QuadItem* quadOf(SceneObject* tile) {
    return componentOf<QuadItem>(tile);
}

}  // namespace

HorizontalMultyScroll* HorizontalMultyScroll::find(const Scene& scene) {
    SceneObject* holder = scene.find(kListCamera);
    return componentOf<HorizontalMultyScroll>(holder);
}

void HorizontalMultyScroll::start() {
    sizeOfItem = colliderExtent(itemTemplate, isVertical);
    myTransform = &object();
    currentIndex = pitch() != 0 ? int(-myTransform->localPosition().y / pitch()) : 0;
    if (!mainCamera(scene()))
        log::warn(
            "HorizontalMultyScroll: no camera on \"Main Camera\"; the list's own camera sets the drag scale");
    measureScreen();
    if (!listScrollsObject.empty() && listScrollsObject.front())
        columnBelowTop_ = viewTopAtRest() - listScrollsObject.front()->position().y;
    buildColumns();
    NumberOfItem(sizeOfAllItems);
    checkIsFreeToTouch = findCoinsPanel(scene());
}

void HorizontalMultyScroll::measureScreen() {
    Camera* main = mainCamera(scene());
    if (!main) main = object().getComponent<Camera>();
    const float height = main ? 2 * main->orthographicSize : 0;
    aspectRatio = height > 0 ? float(engine().screen().height) / height : 1;
}

// The top of the list's view with the list at its start.
float HorizontalMultyScroll::viewTopAtRest() const {
    auto* camera = object().getComponent<Camera>();
    const SceneObject* holder = object().parent();
    const float restY = holder ? holder->position().y : object().position().y - axisPosition();
    return restY + (camera ? camera->orthographicSize : 0);
}

void HorizontalMultyScroll::placeColumns() {
    measureScreen();
    for (int i = 0; i < int(listScrollsObject.size()); ++i) {
        SceneObject* columnObject = listScrollsObject[size_t(i)];
        if (!columnObject) continue;
        if (isVertical) {
            Vec3 position = columnObject->position();
            position.y = viewTopAtRest() - columnBelowTop_;
            columnObject->setPosition(position);
        }
        placeColumn(*columnObject, i);
    }
    // The bounds of the open category follow the view's new height.
    if (numberOfItem > 0) NumberOfItem(numberOfItem * std::max(int(listScrollsData.size()), 1));
}

void HorizontalMultyScroll::buildColumns() {
    for (int i = 0; i < int(listScrollsObject.size()); ++i) {
        SceneObject* columnObject = listScrollsObject[size_t(i)];
        listScrollsData.emplace_back(itemTemplate, columnObject, isVertical, i, sizePoolOfScroll,
                                     sizeOfSpaceBetweenItem);
        if (columnObject) placeColumn(*columnObject, i);
    }
}

void HorizontalMultyScroll::placeColumn(SceneObject& columnObject, int columnNumber) {
    if (Camera* main = mainCamera(scene())) {
        const Vec3 edge = main->screenToWorldPoint(Vec3(float(engine().screen().width), 0, 0));
        Vec3 position = columnObject.position();
        position.x = edge.x - kColumnInset;
        columnObject.setPosition(position);
    }
    if (columnNumber == 0) return;
    SceneObject* first = listScrollsObject.front();
    if (!isVertical && first) {
        Vec3 local = columnObject.localPosition();
        local.x = first->localPosition().x;
        columnObject.setLocalPosition(local);
    }
    if (auto* collider = columnObject.getComponent<BoxCollider>()) collider->setEnabled(true);
}

void HorizontalMultyScroll::NumberOfItem(std::int32_t value) {
    const int columns = std::max(int(listScrollsData.size()), 1);
    numberOfItem = (value + columns - 1) / columns;
    minOffset = 0;
    if (isVertical) {
        auto* camera = object().getComponent<Camera>();
        const float view = camera ? 2 * camera->orthographicSize : 0;
        // A list shorter than the view ends where it starts: the spring holds it at its top.
        maxOffset = std::min(-(float(numberOfItem) + 1.5f) * pitch() - 0.5f * sizeOfSpaceBetweenItem + view,
                             minOffset);
    } else {
        maxOffset = std::max(pitch() * float(numberOfItem) + 0.5f * sizeOfSpaceBetweenItem - 5.6f, minOffset);
    }
}

Routine HorizontalMultyScroll::setScroll(int sizeOfList) {
    currentIndex = 0;
    object().setLocalPosition(Vec3(0));
    NumberOfItem(sizeOfList);
    co_await nextFrame();
    for (size_t i = 0; i < listScrollsData.size(); ++i) {
        listScrollsData[i].resetPosition(sizeOfList);
        co_await nextFrame();
        co_await nextFrame();
    }
}

void HorizontalMultyScroll::resetBuyRendererInScrolls() {
    for (Scroll& scroll : listScrollsData)
        scroll.resetBuyRender();
}

void HorizontalMultyScroll::hidePricesOfOwnedItems() {
    for (Scroll& scroll : listScrollsData)
        for (SceneObject* tile : scroll.listScrollItems)
            if (QuadItem* quad = quadOf(tile)) quad->hidePricesIfOwned();
}

void HorizontalMultyScroll::setBuyFont(const std::shared_ptr<FontAsset>& font) {
    for (Scroll& scroll : listScrollsData)
        scroll.setBuyFont(font);
}

void HorizontalMultyScroll::setBuyFontAt(const std::string& fontPath) {
    auto font = engine().assets().font(fontPath);
    if (!font) {
        log::warn(str("HorizontalMultyScroll: no font at '", fontPath, "'; the tiles keep theirs"));
        return;
    }
    setBuyFont(font);
}

void HorizontalMultyScroll::PostaviScroll() {
    lastForce = 0;
    isOutOfSroll = false;
}

std::string HorizontalMultyScroll::RaycastFunct(Vec3 screenPoint) const {
    SceneObject* holder = scene().find(kListCamera);
    auto* camera = componentOf<Camera>(holder);
    if (!camera) return {};
    const Ray ray = camera->screenPointToRay(screenPoint + Vec3(0, 0, kRayDepth));
    auto hit = raycast(scene(), ray, kRayLength, kListLayerMask);
    return hit ? hit->object->name() : std::string();
}

bool HorizontalMultyScroll::coinsPanelOpen() const {
    return checkIsFreeToTouch && checkIsFreeToTouch->localPosition().y < kCoinsPanelOpenBelow;
}

void HorizontalMultyScroll::lateUpdate() {
    if (coinsPanelOpen()) return;
    // The wheel turns a vertical list only, and falls silent with the rest of the player's input.
    const float wheel = isVertical && !Input::overRideNeeded ? engine().input().wheel : 0;
    if (handlePointer(wheel)) moveThisFrame(wheel);
    // The tiles follow the camera wherever this frame left it: after a long frame of a quick flick,
    // and after the spring, which moves the camera with the list at rest.
    recycle();
}

void HorizontalMultyScroll::moveThisFrame(float wheel) {
    if (!isClickedScroll) springBack();
    if (wheel != 0) isClickedScroll = false;
    if (std::abs(force) < kStillForce || isClicked) return;  // a tap candidate never moves the list
    if (!isClickedScroll && !isClickedUp) return;
    move();
}

float HorizontalMultyScroll::pointerOnAxis() const {
    return isVertical ? Input::mousePosition.y : Input::mousePosition.x;
}

bool HorizontalMultyScroll::handlePointer(float wheel) {
    const float p = pointerOnAxis();
    if (Input::GetMouseButtonDown(0)) return onPress(p);
    if (Input::GetMouseButtonUp(0)) {
        onRelease();
        return true;
    }
    if (Input::GetMouseButton(0)) {
        onHeld(p);
        return true;
    }
    if (wheel != 0) return onWheel(wheel);
    return true;
}

bool HorizontalMultyScroll::onPress(float p) {
    isClickedUp = false;
    StartY = EndY = StartHelp = p;
    clickedOn = RaycastFunct(Input::mousePosition);
    if (clickedOn == kGuard || ItemFilterBar::isChip(clickedOn)) return false;
    if (!clickedOn.empty()) isClicked = isClickedScroll = true;
    return true;
}

void HorizontalMultyScroll::onRelease() {
    StartY = EndY = 0;
    if (isClickedScroll) {
        isClickedScroll = false;
        isClickedUp = true;
    }
    const std::string name = RaycastFunct(Input::mousePosition);
    if (name.empty() || name == kGuard || name != clickedOn) return;
    if (QuadItem* quad = quadOf(scene().find(name))) OnClicked.raise(quad->itemPosition);
    isClicked = false;
}

void HorizontalMultyScroll::onHeld(float p) {
    const std::string name = RaycastFunct(Input::mousePosition);
    // The doll does not turn while the list is dragged.
    if (!name.empty() && isClickedScroll) RotateGirl::isRotateDoll = false;
    EndY = p;
    // A pointer that stops after a movement keeps the last force.
    if (StartY != p || StartY == StartHelp) {
        force = (StartY - p) / aspectRatio * kDragGain;
        StartY = p;
    }
    if (name.empty() || name != clickedOn) {
        dragInstead();
        return;
    }
    SceneObject* pressed = scene().find(clickedOn);
    Camera* main = mainCamera(scene());
    const Vec3 along = isVertical ? Vec3(0, p - StartHelp, 0) : Vec3(p - StartHelp, 0, 0);
    const Vec3 moved =
        main ? main->screenToWorldPoint(along) - main->screenToWorldPoint(Vec3(0)) : along / aspectRatio;
    const float distance = isVertical ? moved.y : moved.x;
    if (std::abs(distance) <= kTapSlack * colliderExtent(pressed, isVertical))
        isClicked = true;
    else
        dragInstead();
}

void HorizontalMultyScroll::dragInstead() {
    isClicked = false;
    clickedOn.clear();
    resetBuyRendererInScrolls();
}

bool HorizontalMultyScroll::onWheel(float wheel) {
    const float y = axisPosition();
    if (y > minOffset && y - minOffset > kAtBound) {
        isOutOfSroll = true;
        if (wheel > 0) return false;
    } else if (y < maxOffset) {
        isOutOfSroll = true;
        if (wheel < 0) return false;
    }
    isClickedUp = true;
    isClicked = false;
    isClickedScroll = true;
    force = lastForce = force - wheelImpulse(wheel);
    return true;
}

// A wheel turn adds to the list's velocity, and the list coasts on as after a flick: one notch
// carries it a third of a tile in all, over a few frames. A trackpad's fine scrolling sends parts
// of notches, frame after frame; since every part adds its share, a trackpad stroke worth a notch
// goes as far as the notch, and a long stroke glides at the pace of the fingers.
float HorizontalMultyScroll::wheelImpulse(float wheel) const {
    const float dt = engine().deltaTime();
    if (dt <= 0) return 0;
    const float notches = std::clamp(wheel / InputState::kWheelPerNotch, -kMostNotches, kMostNotches);
    // The coast from a velocity v covers v * forcePower * dt / (1 - kCoastDecay).
    return notches * kWheelNotchShare * pitch() * (1 - kCoastDecay) / (forcePower * dt);
}

void HorizontalMultyScroll::bringIntoView(const SceneObject& tile) {
    auto* camera = object().getComponent<Camera>();
    auto* collider = tile.getComponent<BoxCollider>();
    if (!camera || !collider) return;
    const Bounds box = collider->bounds();
    const Vec3 centre = object().position();
    const float halfView =
        isVertical ? camera->orthographicSize : camera->orthographicSize * camera->aspect();
    const float lo = (isVertical ? box.min().y - centre.y : box.min().x - centre.x) + halfView;
    const float hi = (isVertical ? box.max().y - centre.y : box.max().x - centre.x) - halfView;
    float by = 0;
    if (hi > 0) by = hi;
    if (lo < 0) by = lo;
    if (by == 0) return;
    const float at = axisPosition();
    const float low = std::min(minOffset, maxOffset);
    const float high = std::max(minOffset, maxOffset);
    moveAlongAxis(std::clamp(at + by, low, high) - at);
    force = 0;
    recycle();
}

float HorizontalMultyScroll::axisPosition() const {
    const Vec3 local = object().localPosition();
    return isVertical ? local.y : local.x;
}

void HorizontalMultyScroll::moveAlongAxis(float distance) {
    object().translate(isVertical ? Vec3(0, distance, 0) : Vec3(distance, 0, 0), Space::Self);
}

void HorizontalMultyScroll::springBack() {
    const float at = axisPosition();
    const float step = engine().deltaTime() * kSpringRate;
    if (isVertical) {
        if (at > minOffset && at - minOffset > kAtBound) {
            moveAlongAxis(step * (minOffset - at));
            force = 0;
        } else if (at < maxOffset) {
            moveAlongAxis(step * (maxOffset - at));
            force = 0;
        }
        return;
    }
    // A horizontal list springs with no dead zone.
    if (at < minOffset) {
        moveAlongAxis(step * (minOffset - at));
        force = 0;
    } else if (at > maxOffset) {
        moveAlongAxis(step * (maxOffset - at));
        force = 0;
    }
}

void HorizontalMultyScroll::move() {
    const float at = axisPosition();
    if (isVertical) {
        const float m = force * forcePower * engine().deltaTime();
        const float to = at - m;
        if (maxOffset - endOffset < to && to < minOffset + endOffset) {
            moveAlongAxis(-m);
            force *= kCoastDecay;
        }
        return;
    }
    const float m = force * forcePower;
    const float to = at - m;
    if (minOffset - endOffset < to && to < maxOffset + endOffset) {
        moveAlongAxis(-m);
        force *= kCoastDecay;
    }
}

void HorizontalMultyScroll::recycle() {
    if (pitch() == 0 || sizePoolOfScroll <= 0) return;
    // One step per row passed, as many as the camera passed since the last frame. Each step moves
    // currentIndex one row towards the camera's row, so the loop ends within that many steps.
    for (int steps = numberOfItem + sizePoolOfScroll + 2; steps > 0; --steps) {
        const float at = axisPosition();
        const int f = int((isVertical ? -at : at) / pitch());
        const int c = currentIndex;
        if ((f == 0 || f == 1) && c <= f) return;
        if (c < f)
            stepForward(c);
        else if (f < c)
            stepBack(c);
        else
            return;
    }
}

void HorizontalMultyScroll::stepForward(int c) {
    currentIndex = c + 1;
    const int pool = sizePoolOfScroll;
    const int g = poolSlot(c + 1, 2, pool);
    if (pool + c - 1 >= numberOfItem) return;  // the pool already reaches the end
    const int columns = int(listScrollsData.size());
    for (int n = 0; n < columns; ++n) {
        auto& tiles = listScrollsData[size_t(n)].listScrollItems;
        const int count = int(tiles.size());
        if (g >= count) continue;
        SceneObject* tile = tiles[size_t(g)];
        const SceneObject* before = tiles[size_t(wrap(g - 1, count))];
        Vec3 local = tile->localPosition();
        if (isVertical)
            local.y = before->localPosition().y - pitch();
        else
            local.x = before->localPosition().x + pitch();
        tile->setLocalPosition(local);
        const int index = columns * (pool + c - 1) + n;
        if (QuadItem* quad = quadOf(tile)) quad->Index(index);
        if (index >= numberOfItem) tile->setActive(false);
    }
}

void HorizontalMultyScroll::stepBack(int c) {
    currentIndex = c - 1;
    const int pool = sizePoolOfScroll;
    const int h = poolSlot(c - 1, 1, pool);
    if (c - 1 < 1) return;
    const int columns = int(listScrollsData.size());
    for (int n = 0; n < columns; ++n) {
        auto& tiles = listScrollsData[size_t(n)].listScrollItems;
        const int count = int(tiles.size());
        if (h >= count) continue;
        SceneObject* tile = tiles[size_t(h)];
        const SceneObject* after = tiles[size_t(wrap(c - 1, count))];
        Vec3 local = tile->localPosition();
        if (isVertical)
            local.y = after->localPosition().y + pitch();
        else
            local.x = after->localPosition().x - pitch();
        tile->setLocalPosition(local);
        if (QuadItem* quad = quadOf(tile)) quad->Index(columns * (c - 2) + n);
        tile->setActive(true);
    }
}

}  // namespace atelier
