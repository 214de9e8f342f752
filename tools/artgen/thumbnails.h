// Item thumbnails on a soft pastel card, clear at tile size. Garments and accessories whose model
// the model generator makes are drawn from that very model (model_pictures.h), so a tile shows
// what the doll gets. The rest (make-up, eyes, skin) and the category buttons are flat fashion
// illustrations chosen by the slot and the words of the item's name and model ("Knee boots",
// "Sun hat"), filled with the item's fabric tinted by its colour, with the decal colour on details.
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
