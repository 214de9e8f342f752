// Sprite files (".sprite.xml"): a rectangle of a library texture drawn as a picture.
//
//   <sprite texture="UI/Buttons" rect="0 0 64 32" pivot="0.5 0.5" pixelsPerUnit="100"/>
//
// rect is in pixels from the texture's bottom-left corner; without it the sprite is the whole
// texture. A plain texture asked for as a sprite is the whole texture at 100 pixels a unit.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/material_file.h"
#include "engine/scene/data_node.h"

namespace atelier {

struct Sprite;

// None, with `error` set, when the element is not a <sprite>, a number does not read or the
// texture is missing.
std::shared_ptr<Sprite> readSprite(const DataNode& node, const TextureLookup& textures, std::string* error);

std::shared_ptr<Sprite> wholeTextureSprite(std::shared_ptr<Texture> texture);

}  // namespace atelier
