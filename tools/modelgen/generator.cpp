/*
 * Builds the doll first, then the pedestal, then one model per garment definition, and turns each
 * into .glb bytes that go to disk through one write helper. When a preview folder is set, the same
 * in-memory models are also rendered to PNG, with the finished doll as the body the clothes are
 * shown on. The rules XML comes last, from the same definition list as the meshes. A failed write
 * does not stop the run: the result is carried in a flag and the remaining files are still
 * attempted.
 */
#include "tools/modelgen/generator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/garment_context.h"
#include "tools/modelgen/garments.h"
#include "tools/modelgen/gltf_writer.h"
#include "tools/modelgen/models_xml.h"
#include "tools/modelgen/occlusion.h"
#include "tools/modelgen/pedestal.h"
#include "tools/modelgen/preview.h"

namespace atelier::modelgen {

namespace {

// True means the file now holds these bytes, whether it was just written or already matched. An
// error from creating the folder is not examined here; a folder that is still absent shows up when
// the temporary file fails to open.
bool writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    {
        // The inner block closes the input before the rename below, since Windows can refuse to
        // replace a file that is still open.
        std::ifstream in(file, std::ios::binary);
        if (in && std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    }
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The bytes go to a sibling ".tmp" first, so a failed write returns before the old file is
        // touched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "modelgen: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        std::fprintf(stderr, "modelgen: cannot write %s: %s\n", file.string().c_str(),
                     error.message().c_str());
    return !error;
}

// Garments shown in a colour of their slot, on the doll.
Image garmentPreview(const Model& doll, const Model& garment, int slot, const Box3* focus) {
    static const glm::vec4 colours[] = {
        {0.45f, 0.28f, 0.18f, 1}, {0.85f, 0.35f, 0.50f, 1}, {0.25f, 0.38f, 0.70f, 1},
        {0.60f, 0.30f, 0.75f, 1}, {0.80f, 0.55f, 0.25f, 1}, {0.75f, 0.15f, 0.20f, 1},
        {0.30f, 0.20f, 0.15f, 1}, {0.90f, 0.80f, 0.40f, 1}, {0.20f, 0.20f, 0.25f, 1}};
    // The tint goes on a copy, so the caller's model keeps its own material colours. The slot
    // indexes the table above directly and must lie in 0 to 8.
    Model shown = garment;
    for (auto& material : shown.materials)
        material.color = colours[slot];
    return renderPreview({{&doll, glm::mat4(1)}, {&shown, glm::mat4(1)}}, 700, focus);
}

bool previewAll(const GeneratorOutput& output, const Model& doll) {
    bool ok =
        writeIfChanged(output.preview / "doll.png", encodePng(renderPreview({{&doll, glm::mat4(1)}}, 900)));
    Model parts = doll;
    // Starts at 1 to leave the root node alone. Steps of 0.618034 of a turn keep neighbouring
    // nodes far apart in hue: node 1 gives about (0.16, 0.35, 0.99), a strong blue.
    for (std::size_t i = 1; i < parts.nodes.size(); ++i) {
        const float h = float(i) * 0.618034f;
        const glm::vec4 colour(0.5f + 0.5f * std::sin(h * 6.28f), 0.5f + 0.5f * std::sin(h * 6.28f + 2.1f),
                               0.5f + 0.5f * std::sin(h * 6.28f + 4.2f), 1);
        const int material = parts.addMaterial({"part", colour, 0.5f, {}});
        for (auto& sub : parts.nodes[i].submeshes)
            sub.material = material;
    }
    // The write stands before "&& ok" so that it still runs after an earlier failure.
    ok = writeIfChanged(output.preview / "parts.png",
                        encodePng(renderPreview({{&parts, glm::mat4(1)}}, 900))) &&
         ok;
    const Box3 face{vec3(-0.11f, 1.50f, -0.11f), vec3(0.11f, 1.76f, 0.11f)};
    return writeIfChanged(output.preview / "face.png",
                          encodePng(renderPreview({{&doll, glm::mat4(1)}}, 600, &face))) &&
           ok;
}

// The scene's outfit with hair and shoes, in colours, to judge how the pieces sit together.
bool previewOutfit(const GeneratorOutput& output, const Model& doll, const GarmentContext& context) {
    const std::pair<const char*, glm::vec4> outfit[] = {{"1_GEO_Odeca_Majica01", {0.93f, 0.55f, 0.65f, 1}},
                                                        {"1_GEO_Odeca_Pantalone01", {0.30f, 0.42f, 0.68f, 1}},
                                                        {"1_GEO_Odeca_Kosa01", {0.42f, 0.26f, 0.16f, 1}},
                                                        {"1_GEO_Odeca_Cipele01", {0.85f, 0.85f, 0.88f, 1}}};
    std::vector<Model> models;
    for (const auto& [name, colour] : outfit) {
        for (const auto& def : garmentDefinitions()) {
            if (def.name != name) continue;
            models.push_back(buildGarment(def, context));
            for (auto& material : models.back().materials)
                material.color = colour;
        }
    }
    // Pointers into the vector are taken after it has stopped growing; taken in the loop above,
    // they would dangle once a push_back moved the models.
    std::vector<PreviewModel> shown{{&doll, glm::mat4(1)}};
    for (const auto& model : models)
        shown.push_back({&model, glm::mat4(1)});
    return writeIfChanged(output.preview / "outfit.png", encodePng(renderPreview(shown, 900)));
}

}  // namespace

bool generateAll(const GeneratorOutput& output) {
    Model doll = buildDoll();
    // Baked before the first write, so the saved doll and the previews share the same shading.
    bakeOcclusion(doll);
    bool ok = writeIfChanged(output.resources / "FBX" / (std::string(kDollName) + ".glb"), writeGlb(doll));
    if (!output.preview.empty()) ok = previewAll(output, doll) && ok;
    const Model pedestal = buildPedestal();
    ok = writeIfChanged(output.resources / "FBX" / (std::string(kPedestalName) + ".glb"),
                        writeGlb(pedestal)) &&
         ok;
    const GarmentContext context(0.016f);
    const Box3 head{vec3(-0.14f, 1.45f, -0.14f), vec3(0.14f, 1.80f, 0.14f)};
    const Box3 feet{vec3(-0.16f, 0.0f, -0.10f), vec3(0.16f, 0.30f, 0.18f)};
    for (const auto& def : garmentDefinitions()) {
        Model model = buildGarment(def, context);
        // Bags hang on a holder at their own scale, away from the body.
        if (def.slot != 4) bakeOcclusion(model);
        ok = writeIfChanged(output.resources / "FBX" / (def.name + ".glb"), writeGlb(model)) && ok;
        // The model is already on disk here, so skipping the picture loses no asset.
        if (output.preview.empty()) continue;
        const bool small = def.slot == 0 || def.slot == 7 || def.slot == 8;
        // Slot 5 is framed on the feet and slots 0, 7 and 8 on the head; the others pass null. A
        // bag, slot 4, is drawn without the doll.
        const Box3* focus = def.slot == 5 ? &feet : small ? &head : nullptr;
        const Image picture = def.slot == 4 ? renderPreview({{&model, glm::mat4(1)}}, 500)
                                            : garmentPreview(doll, model, def.slot, focus);
        ok = writeIfChanged(output.preview / (def.name + ".png"), encodePng(picture)) && ok;
    }
    if (!output.preview.empty()) ok = previewOutfit(output, doll, context) && ok;
    const std::string xml = modelsXml(garmentDefinitions());
    return writeIfChanged(output.streaming / "XML" / "Models.xml",
                          std::vector<std::uint8_t>(xml.begin(), xml.end())) &&
           ok;
}

}  // namespace atelier::modelgen
