// FontAsset: a font of the asset library: its chain of faces (the text module's FontSet) and the
// material that labels drawn with it use.
#pragma once
#include <memory>
#include <string>

namespace atelier {

class FontSet;
class Material;

struct FontAsset {
    std::string name;
    std::shared_ptr<FontSet> faces;
    std::shared_ptr<Material> material;  // "Atelier/Text"; a label takes it when the font is set
};

}  // namespace atelier
