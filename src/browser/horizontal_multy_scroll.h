// HorizontalMultyScroll: the item list, on "scroll_Camera" with the orthographic camera that draws
// the tiles (layer 8) and through which taps on them are ray-cast. The player drags, flicks or
// wheels the list and taps a tile to choose its item; a tap raises OnClicked with the position in
// the open category of the tile's item (ItemFilter turns the tile's row into it), to which the selection flow
// of the dress-up controller listens.
//
// The list moves its camera, not its tiles: each column holds a fixed pool of tiles (Scroll), made
// once on the first frame, and as the camera travels the tiles that went out of view at one end of
// the pool move to the end that comes into view, taking the next items: one tile per column and row
// passed, as many rows as the camera passed that frame.
// The camera travels from local 0 to maxOffset along the list's axis; a drag or flick may carry it
// up to endOffset past either bound, and once the finger is off it springs back.
//
// Pointer input comes through the game's Input wrapper; the wheel from the platform. A wheel notch
// moves the list a third of a tile, gliding to a stop as a flick does. Nothing
// responds while the coins panel is open (its local y below -2.9) or while the wrapper has user
// interaction switched off. A press on the guard object "zastita" (on the list's layer) or on a filter chip
// above the tiles (ItemFilterBar) is ignored.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/click_action.h"
#include "browser/scroll.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

struct FontAsset;
class Scene;
class SceneObject;

class HorizontalMultyScroll final : public ComponentBase<HorizontalMultyScroll> {
public:
    static inline ClickEvent OnClicked;  // a tile was tapped: the position of its item

    SceneObject* go_scrollHolder = nullptr;       // the panel the controller slides in and out
    SceneObject* itemTemplate = nullptr;          // carries a collider and a QuadItem
    std::vector<SceneObject*> listScrollsObject;  // one column object per column
    std::vector<Scroll> listScrollsData;          // built on the first frame
    bool isVertical = true;                // the list's axis: vertical (the screen's list) or horizontal
    std::int32_t sizePoolOfScroll = 30;    // tiles made per column, recycled as the list moves
    float sizeOfSpaceBetweenItem = 0.05f;  // gap between neighbouring tiles, world units
    float sizeOfItem = 0;                  // a tile's extent along the axis, world units; from the template
    float endOffset = 1;    // how far a drag or flick may carry the list past a bound, world units
    float minOffset = 0;    // the camera's start bound on the axis, local world units
    float maxOffset = 0;    // the camera's end bound; from the row count
    float StartY = 0;       // pointer on the list's axis at the last force update, pixels
    float EndY = 0;         // pointer on the list's axis this frame
    float StartHelp = 0;    // pointer on the list's axis at the press
    float aspectRatio = 0;  // screen pixels per world unit of the main camera
    float force = 0;        // the velocity term: the pointer's last move in world units, times a gain
    float forcePower = 15;  // coasting speed per unit of `force`, world units per second
    SceneObject* checkIsFreeToTouch = nullptr;  // the coins panel; none counts as closed
    std::int32_t sizeOfAllItems = 50;           // the item count of the first frame
    std::int32_t numberOfItem = 0;              // rows of the current category
    std::int32_t currentIndex = 0;              // the row that drives recycling
    std::string clickedOn;                      // the tile under the press; emptied once the press is a drag
    bool isClicked = false;                     // the press is still a tap candidate
    bool isClickedScroll = false;               // a press on the list (or a wheel turn) is in progress
    bool isClickedUp = false;                   // released: the list may coast
    SceneObject* myTransform = nullptr;         // its own object, the list camera, which the list moves
    float lastForce = 0;                        // the force of the last wheel turn; only logged
    bool isOutOfSroll = false;                  // a wheel turn came while past a bound; only logged

    // The list of the scene ("scroll_Camera"), or none.
    static HorizontalMultyScroll* find(const Scene& scene);

    std::int32_t NumberOfItem() const { return numberOfItem; }
    void NumberOfItem(std::int32_t value);  // recomputes the rows and the camera's bounds

    // Back to the top of the list for a category of `sizeOfList` items; one column every two frames.
    Routine setScroll(int sizeOfList);
    void resetBuyRendererInScrolls();  // every shown BUY button leaves
    void hidePricesOfOwnedItems();     // tiles of items owned now show no price
    void setBuyFont(const std::shared_ptr<FontAsset>& font);
    // The same with the font's library path, for the language chooser's call by name (a font
    // cannot travel in one).
    void setBuyFontAt(const std::string& fontPath);
    void PostaviScroll();
    // Places the columns again at the main camera's right edge and below the top of the list's
    // view, and takes the new scale for drags: after the screen's size changed.
    void placeColumns();
    // Moves the list, within its bounds, just far enough that `tile` shows whole: the keyboard
    // focus stepping onto a tile at the edge of the view.
    void bringIntoView(const SceneObject& tile);
    void reset() {}
    // The name of the tile (or guard) under a screen point, ray-cast through the list's camera on
    // its layer only; empty when nothing is there.
    std::string RaycastFunct(Vec3 screenPoint) const;

    float pitch() const { return sizeOfItem + sizeOfSpaceBetweenItem; }
    // The coins panel covers the list: nothing on it responds.
    bool coinsPanelOpen() const;

protected:
    void start() override;
    void lateUpdate() override;

private:
    void buildColumns();
    void placeColumn(SceneObject& columnObject, int columnNumber);
    void measureScreen();
    float viewTopAtRest() const;
    float columnBelowTop_ = 0;  // how far the first column's origin lies below the top of the view
    // Each returns false when the rest of the frame's step is skipped.
    bool handlePointer(float wheel);
    void moveThisFrame(float wheel);
    bool onPress(float p);
    void onRelease();
    void onHeld(float p);
    void dragInstead();
    bool onWheel(float wheel);
    float wheelImpulse(float wheel) const;
    void springBack();
    void move();
    void recycle();
    void stepForward(int c);
    void stepBack(int c);
    float axisPosition() const;
    void moveAlongAxis(float distance);
    float pointerOnAxis() const;
};

}  // namespace atelier
