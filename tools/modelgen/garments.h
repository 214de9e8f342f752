// The garment and accessory models: one definition per model gives its name, its layer slot, the
// body parts it covers (which are also its hiding rule in Models.xml) and how its mesh is made,
// so the rules and the meshes come from the same place and never disagree.
//
// Every model's name starts with two characters that the game drops to find its coloured piece:
// "1_GEO_Odeca_Majica01" has the child "GEO_Odeca_Majica01"; pairs (shoes, earrings) have
// "<piece>_L" and "<piece>_R" instead; bags (slot 4) carry their mesh on the model itself, and
// the last two digits of a bag's name choose its holder (09, 10, 11: the shoulder).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/modelgen/garment_context.h"
#include "tools/modelgen/model.h"

namespace atelier::modelgen {

struct GarmentDef {
    enum class Form { Single, Pair, Bag };

    std::string name;                // the model's name and asset file stem
    int slot = 0;                    // layer slot 0 to 8
    std::string kind;                // what it is, for people: "top", "skirt", "hat", ...
    std::vector<std::string> hides;  // body parts it covers, in rule order
    Form form = Form::Single;
    // The mesh of one piece; `side` is +1 for the left piece of a pair, -1 for the right, 0 else.
    std::function<TriMesh(const GarmentContext&, const GarmentDef&, float side)> build;
    vec3 charmAt{0};  // a bag's: where its charm hangs from, in the bag's own space

    std::string pieceName() const { return name.substr(2); }
};

// A tied hair style's second model, tied low so that a hat goes on over it, is named like the
// style's model plus this suffix; the game shows it while a hat is worn.
inline constexpr std::string_view kUnderHatSuffix = "_UnderHat";

// Every garment and accessory, in a fixed order (the names are what the item catalogue uses).
const std::vector<GarmentDef>& garmentDefinitions();

// The model of one definition: root named like the model, its pieces, a white material per
// piece (the item's colour tints it), and the idle clip on the pieces.
Model buildGarment(const GarmentDef& def, const GarmentContext& context);

// The hidden parts of a pair's piece on one side: the parts whose names end in that side.
std::vector<std::string> partsOfSide(const std::vector<std::string>& parts, float side);

}  // namespace atelier::modelgen
