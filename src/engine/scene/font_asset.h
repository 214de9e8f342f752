// FontAsset: a font of the asset library: its chain of faces (the text module's FontSet) and the
// material that labels drawn with it use.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_locator.h"

namespace atelier {

class FontSet;
class Material;

struct FontAsset {
    std::string name;
    std::shared_ptr<FontSet> faces;
    std::shared_ptr<Material> material;  // "Atelier/Text"; a label takes it when the font is set
    // The faces as the font file asks for them, and their size: a regional form of the font is
    // made from these.
    std::vector<FontFaceSpec> chain;
    int pixelSize = 48;
    std::string language;  // the language its regional faces were chosen for; empty: as the file says
};

}  // namespace atelier
