// The tiles of garments and accessories (slots 0 to 8) are drawn from the item's own model, made
// by the model generator in this process, coloured and patterned the way the game colours it on
// the doll: so a tile shows what the doll gets. Hair sits on the doll's head; a pair of earrings
// is drawn side by side; every slot has its own angle of view.
#pragma once
#include <optional>

#include "engine/image/image.h"
#include "tools/artgen/catalogue.h"
#include "tools/modelgen/item_picture.h"

namespace atelier::artgen {

// The angle a slot's tiles are drawn from.
modelgen::PictureView pictureViewFor(int slot);

// True when the item's model is one the generator makes (and so its tile is drawn from it).
bool hasModelPicture(const CatalogueItem& item);

// The item's model alone, `size` px square, straight alpha, in the item's colour and `fabric`
// pattern (none for a plain colour); none when the generator makes no model of that name.
std::optional<Image> modelPicture(const CatalogueItem& item, const Image* fabric, int size);

// The model as a tile shows it, before colour: the same pieces and placing, for checks that
// compare a tile with its model.
std::optional<modelgen::Model> pictureModel(const CatalogueItem& item);

}  // namespace atelier::artgen
