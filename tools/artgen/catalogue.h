// The item catalogue as the generator needs it: for each item the names that must resolve in the
// asset library (its texture, make-up or eye texture, thumbnail material) and what to draw for it
// (its slot, model, name and colours).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/color.h"

namespace atelier::artgen {

struct CatalogueItem {
    std::string category;
    std::string name;
    int layerIndex = 0;
    std::string texture;
    std::string model;
    std::string thumbnail;
    Rgba color{1, 1, 1, 1};
    Rgba colorDecal{1, 1, 1, 1};
    int scaleTiling = 1;
};

struct Catalogue {
    std::vector<std::string> categories;  // every category's name in file order, empty ones too
    std::vector<CatalogueItem> items;     // in file order
};

// The catalogue of an items file's text. None, with `error` set, when the XML does not parse; an
// item with a missing or unreadable attribute is skipped and named in `skipped`.
std::optional<Catalogue> parseCatalogue(std::string_view xml, std::string* error,
                                        std::vector<std::string>* skipped = nullptr);

// The same read from a file; a file that cannot be read or parsed is logged with its path.
std::optional<Catalogue> readCatalogue(const std::filesystem::path& file);

// The material that a tile shows for a thumbnail: the thumbnail without its four-character file
// extension; a name of four characters or fewer has no material.
std::optional<std::string> thumbnailMaterialName(std::string_view thumbnail);

// Slots 9 and 10 take their texture from "SminkaTexture/", slots 0 to 8 from "GenTextures/";
// slot 11 uses none.
bool usesFaceTexture(const CatalogueItem& item);
bool usesFabricTexture(const CatalogueItem& item);

}  // namespace atelier::artgen
