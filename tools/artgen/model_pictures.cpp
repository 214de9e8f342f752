#include "tools/artgen/model_pictures.h"

#include <algorithm>
#include <string>

#include "tools/modelgen/doll.h"
#include "tools/modelgen/garment_context.h"
#include "tools/modelgen/garments.h"

namespace atelier::artgen {
namespace {

using modelgen::GarmentDef;
using modelgen::Model;

// The generator's pieces, made once and shared by both painters.
struct Workshop {
    modelgen::GarmentContext context{0.016f};
    Model head = headOfDoll();

    static Model headOfDoll() {
        const Model doll = modelgen::buildDoll();
        Model head;
        head.addNode("head", -1);
        head.materials = doll.materials;
        for (const auto& node : doll.nodes) {
            if (node.name != "Glava" && node.name != "Grudi_Ledja_Vrat") continue;
            head.nodes.push_back({node.name, 0, node.submeshes});
        }
        return head;
    }
};

Workshop& workshop() {
    static Workshop shared;  // built on first use; the language makes that thread-safe
    return shared;
}

// Hair is shown on the doll's head: its nodes and materials follow the hair's own, so the hair's
// material numbers stay as they were.
void addHead(Model& model) {
    const Model& head = workshop().head;
    const int firstMaterial = int(model.materials.size());
    model.materials.insert(model.materials.end(), head.materials.begin(), head.materials.end());
    for (std::size_t i = 1; i < head.nodes.size(); ++i) {
        modelgen::ModelNode node = head.nodes[i];
        node.parent = 0;
        for (auto& sub : node.submeshes)
            sub.material += firstMaterial;
        model.nodes.push_back(std::move(node));
    }
}

const GarmentDef* definitionOf(const std::string& model) {
    for (const auto& def : modelgen::garmentDefinitions())
        if (def.name == model) return &def;
    return nullptr;
}

// A pair of earrings hangs a head's width apart: on the tile the two stand side by side.
void bringPairTogether(Model& model, const std::string& piece) {
    for (auto& node : model.nodes) {
        const bool left = node.name == piece + "_L";
        if (!left && node.name != piece + "_R") continue;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& sub : node.submeshes)
            for (const auto& p : sub.mesh.positions)
                lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        if (lo > hi) continue;
        const float width = hi - lo;
        const float shift = (left ? 0.65f * width : -0.65f * width) - 0.5f * (lo + hi);
        for (auto& sub : node.submeshes)
            for (auto& p : sub.mesh.positions)
                p.x += shift;
    }
}

// The materials the game colours with the item: its coloured piece's (or both of a pair's, or a
// bag's own).
std::vector<int> tintedMaterials(const Model& model, const GarmentDef& def) {
    std::vector<int> out;
    const std::string piece = def.pieceName();
    for (const auto& node : model.nodes) {
        const bool coloured =
            def.form == GarmentDef::Form::Bag
                ? node.name == def.name
                : node.name == piece || node.name == piece + "_L" || node.name == piece + "_R";
        if (!coloured) continue;
        for (const auto& sub : node.submeshes)
            if (std::find(out.begin(), out.end(), sub.material) == out.end()) out.push_back(sub.material);
    }
    return out;
}

}  // namespace

modelgen::PictureView pictureViewFor(int slot) {
    switch (slot) {
        case 0:
            return {0.55f, 0.08f};  // hair: three quarters, so what hangs behind shows
        case 4:
            return {0.35f, 0.12f};  // bags
        case 5:
            return {1.0f, 0.30f};  // shoes: from her left and above, both in view
        case 6:
            return {0.0f, 0.45f};  // belts: from above, the ring reads
        case 7:
            return {0.0f, 0.35f};  // necklaces: from above the chest
        case 8:
            return {0.30f, 0.15f};  // glasses, hats, earrings
        default:
            return {0.22f, 0.04f};  // clothes: nearly from the front, with some depth
    }
}

bool hasModelPicture(const CatalogueItem& item) {
    return item.layerIndex >= 0 && item.layerIndex <= 8 && definitionOf(item.model) != nullptr;
}

std::optional<Model> pictureModel(const CatalogueItem& item) {
    const GarmentDef* def = hasModelPicture(item) ? definitionOf(item.model) : nullptr;
    if (!def) return std::nullopt;
    Model model = modelgen::buildGarment(*def, workshop().context);
    if (def->kind == "earrings") bringPairTogether(model, def->pieceName());
    if (def->slot == 0) addHead(model);
    return model;
}

std::optional<Image> modelPicture(const CatalogueItem& item, const Image* fabric, int size) {
    std::optional<Model> model = pictureModel(item);
    if (!model) return std::nullopt;
    const GarmentDef& def = *definitionOf(item.model);
    modelgen::PictureModel shown{&*model, {}};
    for (int material : tintedMaterials(*model, def))
        shown.tints.push_back({material, modelgen::vec3(item.color.r, item.color.g, item.color.b), fabric,
                               float(std::max(item.scaleTiling, 1))});
    return modelgen::renderModelPicture({shown}, pictureViewFor(item.layerIndex), size, 0.86f);
}

}  // namespace atelier::artgen
