#include "tools/modelgen/generator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/gltf_writer.h"
#include "tools/modelgen/preview.h"

namespace atelier::modelgen {

namespace {

bool writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    {
        std::ifstream in(file, std::ios::binary);
        if (in && std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    }
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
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

}  // namespace

bool generateAll(const GeneratorOutput& output) {
    const Model doll = buildDoll();
    bool ok = writeIfChanged(output.resources / "FBX" / (std::string(kDollName) + ".glb"), writeGlb(doll));
    if (!output.preview.empty()) {
        ok = writeIfChanged(output.preview / "doll.png",
                            encodePng(renderPreview({{&doll, glm::mat4(1)}}, 900))) &&
             ok;
        Model parts = doll;
        for (std::size_t i = 1; i < parts.nodes.size(); ++i) {
            const float h = float(i) * 0.618034f;
            const glm::vec4 colour(0.5f + 0.5f * std::sin(h * 6.28f),
                                   0.5f + 0.5f * std::sin(h * 6.28f + 2.1f),
                                   0.5f + 0.5f * std::sin(h * 6.28f + 4.2f), 1);
            const int material = parts.addMaterial({"part", colour, 0.5f, {}});
            for (auto& sub : parts.nodes[i].submeshes)
                sub.material = material;
        }
        ok = writeIfChanged(output.preview / "parts.png",
                            encodePng(renderPreview({{&parts, glm::mat4(1)}}, 900))) &&
             ok;
        const Box3 face{vec3(-0.11f, 1.50f, -0.11f), vec3(0.11f, 1.76f, 0.11f)};
        ok = writeIfChanged(output.preview / "face.png",
                            encodePng(renderPreview({{&doll, glm::mat4(1)}}, 600, &face))) &&
             ok;
    }
    return ok;
}

}  // namespace atelier::modelgen
