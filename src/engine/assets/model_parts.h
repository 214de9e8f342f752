// Internal to the model importer: its steps over one imported scene, each in its own file.
#pragma once
#include <assimp/scene.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/model_axes.h"

namespace atelier {

class AnimationClip;
class AssetLibrary;
class Material;
struct Mesh;

namespace model_parts {

// One material per material of the scene, in the scene's order.
std::vector<std::shared_ptr<Material>> convertMaterials(const aiScene& scene,
                                                        const std::filesystem::path& modelFile,
                                                        AssetLibrary& library);

// The node's meshes as one mesh with a submesh each (none when the node has no triangles), and the
// scene material of each submesh. `bake` carries the vertices into the node's space first (the
// identity except for the meshes of a made-up root, whose transform has no object to live on).
struct NodeMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<unsigned> materials;
};
NodeMesh convertNodeMeshes(const aiScene& scene, const aiNode& node, const aiMatrix4x4& bake);

// Where an animated node ended up in the template.
struct NodeTarget {
    std::string path;                 // below the template root; "" for the root itself
    model_axes::LocalTransform rest;  // its local transform in the template
};
using NodeTargets = std::map<std::string, NodeTarget, std::less<>>;

// One clip per animation; channels on nodes the template lacks are logged and left out.
std::vector<std::shared_ptr<AnimationClip>> convertAnimations(const aiScene& scene,
                                                              const NodeTargets& targets,
                                                              const std::filesystem::path& modelFile);

// FBX pivot nodes: "<name>_$AssimpFbx$_<part>". The name they belong to, or empty for other nodes.
std::string pivotOwner(std::string_view nodeName);

}  // namespace model_parts
}  // namespace atelier
