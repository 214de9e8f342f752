/*
 * Builds a column's tiles once, then only lays them out again and switches them on or off. The
 * constructor measures the template before it calls createTiles, because every offset comes from
 * pitch(). createTiles and resetPosition both walk the slots with a running offset, which layOut
 * applies and advance moves on by one pitch. The font and buy calls reach the whole pool, inactive
 * tiles included.
 */
#include "browser/scroll.h"

#include <string>

#include "browser/quad_item.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

// The ray-cast layer of the list's tiles.
constexpr int kListLayer = 8;

QuadItem* quadOf(SceneObject* tile) {
    return componentOf<QuadItem>(tile);
}

}  // namespace

float colliderExtent(const SceneObject* object, bool vertical) {
    auto* collider = componentOf<BoxCollider>(object);
    if (!collider) return 0;
    const Vec3 size = collider->bounds().size();
    return vertical ? size.y : size.x;
}

Scroll::Scroll(SceneObject* itemTemplate, SceneObject* scrollObject, bool vertical, int columnNumber,
               int poolSize, float spaceBetweenItems)
    : item(itemTemplate),
      go_scroll(scrollObject),
      sizeOfPool(poolSize),
      isVertical(vertical),
      sizeOfSpaceBetweenItem(spaceBetweenItems),
      column(columnNumber) {
    sizeOfItem = colliderExtent(item, isVertical);
    if (item && sizeOfItem == 0)
        log::warn(str("Scroll: the tile template '", item->name(), "' has no collider; its tiles overlap"));
    createTiles();
}

void Scroll::createTiles() {
    // Returning here leaves listScrollItems empty, so the later calls loop over nothing.
    if (!item || !go_scroll || !go_scroll->scene()) {
        log::warn(str("Scroll: column ", column, " has no template or no column object in the scene"));
        return;
    }
    Scene& scene = *go_scroll->scene();
    float offset = 0;
    for (int i = 0; i < sizeOfPool; ++i) {
        SceneObject* tile = scene.instantiate(*item, Vec3(0), item->localRotation());
        listScrollItems.push_back(tile);
        tile->setLayer(kListLayer);
        // Parented before layOut, so that the local position set there is measured from the column
        // object.
        tile->setParent(go_scroll);
        layOut(*tile, i, offset);
        offset = advance(offset);
        tile->setActive(false);
    }
}

void Scroll::layOut(SceneObject& tile, int slot, float offset) {
    tile.setName(str("item", column, "_", slot));
    if (QuadItem* quad = quadOf(&tile)) quad->Index(slot + column);
    // With an extent of 2 and a gap of 0.5, slots 0, 1 and 2 of a vertical column sit at y 0, -2.5
    // and -5; a horizontal one uses x 0, 2.5 and 5.
    tile.setLocalPosition(isVertical ? Vec3(0, offset, 0) : Vec3(offset, 0, 0));
}

void Scroll::resetPosition(int sizeOfAllItems) {
    float offset = 0;
    for (int i = 0; i < int(listScrollItems.size()); ++i) {
        SceneObject* tile = listScrollItems[size_t(i)];
        // With 3 items and a pool of 10, slots 3 to 9 are hidden and keep their old name and
        // place. A count above the pool size shows every tile.
        if (i >= sizeOfAllItems) {
            tile->setActive(false);
            continue;
        }
        layOut(*tile, i, offset);
        tile->setActive(true);
        if (QuadItem* quad = quadOf(tile)) quad->setFontSize();
        offset = advance(offset);
    }
}

void Scroll::setBuyFont(const std::shared_ptr<FontAsset>& font) {
    for (SceneObject* tile : listScrollItems)
        if (QuadItem* quad = quadOf(tile)) quad->setFont(font);
}

void Scroll::resetBuyRender() {
    for (SceneObject* tile : listScrollItems)
        if (QuadItem* quad = quadOf(tile)) quad->resetBuy();
}

}  // namespace atelier
