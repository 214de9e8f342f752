// Scroll: one column of the item list, a fixed pool of tiles copied once from the tile template and
// hung under the column object. Tile k of the pool sits k pitches (tile extent plus gap) down the
// column on a vertical list, or along it on a horizontal one; the list scrolls by moving its camera
// and by moving single tiles from one end of the pool to the other (HorizontalMultyScroll).
#pragma once
#include <memory>
#include <vector>

namespace atelier {

struct FontAsset;
class SceneObject;

class Scroll {
public:
    SceneObject* item = nullptr;                // the tile template
    SceneObject* go_scroll = nullptr;           // the column object, parent of the tiles
    std::vector<SceneObject*> listScrollItems;  // the tiles, in pool-slot order
    int sizeOfPool = 0;
    bool isVertical = true;
    float sizeOfSpaceBetweenItem = 0;
    float sizeOfItem = 0;  // the template collider's extent along the list
    int column = 0;        // position of this column in the list's columns

    // Creates the pool: every tile laid out from the top and left inactive until resetPosition.
    // Both objects must be in a scene; a template without a collider gives tiles of no extent
    // (logged).
    Scroll(SceneObject* itemTemplate, SceneObject* scrollObject, bool vertical, int columnNumber,
           int poolSize, float spaceBetweenItems);

    // Lays the column out from the top for a category of `sizeOfAllItems` items: the first ones
    // show items from position 0 on, the tiles beyond the count go inactive.
    void resetPosition(int sizeOfAllItems);
    void setBuyFont(const std::shared_ptr<FontAsset>& font);
    void resetBuyRender();

    float pitch() const { return sizeOfItem + sizeOfSpaceBetweenItem; }

private:
    void createTiles();
    void layOut(SceneObject& tile, int slot, float offset);
    float advance(float offset) const { return isVertical ? offset - pitch() : offset + pitch(); }
};

// The extent of an object's collider along the list (height for a vertical list, width for a
// horizontal one), in world units; 0 without a collider.
float colliderExtent(const SceneObject* object, bool vertical);

}  // namespace atelier
