// Item thumbnails: a flat fashion illustration of each item on a soft pastel card, clear at tile
// size. What is drawn follows the item's slot and the words of its name and model ("Knee boots",
// "Sun hat"); the garment is filled with its own fabric pattern tinted by the item colour, as on
// the doll, with the decal colour on details (buttons, soles, buckles).
#pragma once
#include <string_view>

#include "engine/image/image.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/catalogue.h"

namespace atelier::artgen {

enum class ThumbKind {
    Tee,
    Blouse,
    Shirt,
    Sweater,
    CropTop,
    Camisole,
    Jacket,
    Trousers,
    Jeans,
    Shorts,
    Skirt,
    MiniSkirt,
    MidiSkirt,
    Dress,
    Gown,
    Dungarees,
    Jumpsuit,
    Heels,
    Sneakers,
    Flats,
    Boots,
    Sandals,
    Tote,
    ShoulderBag,
    Clutch,
    Backpack,
    Belt,
    ChainBelt,
    Necklace,
    PearlNecklace,
    Pendant,
    Choker,
    Glasses,
    Sunglasses,
    Earrings,
    Hat,
    Beanie,
    Headband,
    LongHair,
    Bob,
    Ponytail,
    Curly,
    Bun,
    Braids,
    Makeup,
    Eyes,
    Skin,
};

ThumbKind thumbKindFor(const CatalogueItem& item);

// The item alone, drawn on a 100 x 100 field of the canvas's units (no card): the category
// buttons show such pictures too.
void drawItemPicture(Canvas& canvas, const CatalogueItem& item, const Image* fabric);

// `fabric` is the item's "GenTextures/" pattern (none for a plain fill).
Image makeThumbnail(const CatalogueItem& item, const Image* fabric, int size = 256);

}  // namespace atelier::artgen
