// A model as the generator hands it to the glTF writer: named nodes in a tree (node 0 is the
// root), each with its triangle meshes and their materials, and node animations.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

// Materials whose name ends so are strand cards (hair, lashes): the game draws them with its hair
// shader, which takes their embedded picture as the strands' coverage.
inline constexpr std::string_view kHairMaterialSuffix = "_Hair";

struct ModelMaterial {
    std::string name;
    glm::vec4 color{1};  // base colour, straight from the file into the material's "_Color"
    float roughness = 0.7f;
    std::vector<std::uint8_t> texturePng;  // embedded base texture; empty for none
    float metallic = 0;
    float sheen = 0;      // cloth sheen strength (grey sheen colour); 0 for none
    float thickness = 0;  // metres of translucent volume under the surface (skin); 0 for none
};

struct Submesh {
    TriMesh mesh;
    int material = 0;
    std::vector<float> occlusion{};  // per vertex, 1 open; written as a grey COLOR_0 when filled
};

struct ModelNode {
    std::string name;
    int parent = -1;  // -1 only for the root
    std::vector<Submesh> submeshes;
};

// One clip: the same keyed transform on each of `nodes`, so that every piece moves as one.
struct NodeClip {
    std::string name;
    std::vector<float> times;  // seconds, rising
    std::vector<vec3> translations;
    std::vector<glm::quat> rotations;
    std::vector<vec3> scales;
    std::vector<int> nodes;
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<ModelMaterial> materials;
    std::vector<NodeClip> clips;

    int addNode(std::string name, int parent) {
        nodes.push_back({std::move(name), parent, {}});
        return int(nodes.size() - 1);
    }
    int addMaterial(ModelMaterial material) {
        materials.push_back(std::move(material));
        return int(materials.size() - 1);
    }
    int findNode(const std::string& name) const {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) return int(i);
        return -1;
    }
};

}  // namespace atelier::modelgen
