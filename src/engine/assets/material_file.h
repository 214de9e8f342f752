// Material files (".mat.xml") and inline <material> elements of scene files:
//
//   <material shader="Atelier/Lit" name="Majica01" renderQueue="3000">
//     <texture property="_MainTex" path="GenTextures/Majica01" scale="2 2" offset="0 0"/>
//     <color property="_Color" value="1 0.5 0.5 1"/>       three or four numbers
//     <number property="_Glossiness" value="0.3"/>
//   </material>
//
// Texture paths are library paths. A property that cannot be read is logged with its file and
// line and left out, so the material still draws; a texture that is missing leaves its slot empty.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/data_node.h"

namespace atelier {

class Material;
class Texture;

using TextureLookup = std::function<std::shared_ptr<Texture>(std::string_view path)>;

// None, with `error` set, when the element is not a <material>. An unknown shader is logged and
// replaced by "Atelier/Lit".
std::shared_ptr<Material> readMaterial(const DataNode& node, const TextureLookup& textures,
                                       std::string* error);

}  // namespace atelier
