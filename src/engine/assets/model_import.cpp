#include "engine/assets/model_import.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/Importer.hpp>

#include <map>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/assets/model_parts.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view pivotMarker = "_$AssimpFbx$_";

// No step that merges, drops or renames nodes: their names are the game's keys.
constexpr unsigned importSteps = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                 aiProcess_SortByPType | aiProcess_GenSmoothNormals;

bool isGltf(const fs::path& file) {
    const std::string extension = toLower(file.extension().string());
    return extension == ".gltf" || extension == ".glb";
}

// glTF keeps a single top node as the file's root and makes one up only for several; the other
// formats always put a file-level node on top.
bool rootIsMadeUp(const aiNode& root, const fs::path& file) {
    return !isGltf(file) || std::string_view(root.mName.C_Str()) == "ROOT";
}

using ConvertedMeshes = std::map<const aiNode*, model_parts::NodeMesh>;

// The meshes of every node as the template will carry them: a made-up root's meshes baked with its
// transform, every other node's as they are (see TemplateBuilder::build).
void convertMeshes(const aiScene& scene, const aiNode& node, const aiMatrix4x4& bake, ConvertedMeshes& into) {
    if (node.mNumMeshes > 0) into.emplace(&node, model_parts::convertNodeMeshes(scene, node, bake));
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        convertMeshes(scene, *node.mChildren[i], aiMatrix4x4(), into);
}

// The importer's meshes once converted: nothing reads them again, and freeing them here keeps that
// off the thread that builds the template.
void dropMeshes(aiScene& scene) {
    for (unsigned i = 0; i < scene.mNumMeshes; ++i)
        delete scene.mMeshes[i];
    delete[] scene.mMeshes;
    scene.mMeshes = nullptr;
    scene.mNumMeshes = 0;
}

class TemplateBuilder {
public:
    TemplateBuilder(const aiScene& scene, const ConvertedMeshes& meshes, const fs::path& file,
                    AssetLibrary& library)
        : scene_(scene),
          meshes_(meshes),
          file_(file),
          materials_(model_parts::convertMaterials(scene, file, library)) {}

    std::unique_ptr<SceneObject> build() {
        const aiNode& root = *scene_.mRootNode;
        const std::string stem = file_.stem().string();
        if (!rootIsMadeUp(root, file_)) {
            Folded node = fold(root, aiMatrix4x4());
            if (node.real->mName.C_Str() == stem) return buildNode(node, "");
            auto top = std::make_unique<SceneObject>(stem);
            top->adoptChild(buildNode(node, node.real->mName.C_Str()));
            return top;
        }
        if (root.mNumChildren == 1 && root.mNumMeshes == 0) {
            Folded node = fold(*root.mChildren[0], root.mTransformation);
            if (node.real->mName.C_Str() == stem) return buildNode(node, "");
        }
        // The made-up root's transform has no object of its own: it is carried into its meshes (see
        // convertMeshes) and into the placement of its children.
        auto top = std::make_unique<SceneObject>(stem);
        attachMeshes(*top, root);
        for (unsigned i = 0; i < root.mNumChildren; ++i) {
            Folded child = fold(*root.mChildren[i], root.mTransformation);
            top->adoptChild(buildNode(child, child.real->mName.C_Str()));
        }
        return top;
    }

    void attachAnimations(SceneObject& top) const {
        auto clips = model_parts::convertAnimations(scene_, targets_, file_);
        if (clips.empty()) return;
        auto* player = top.addComponent<AnimationPlayer>();
        player->clip = clips.front();
        for (auto& clip : clips)
            player->addClip(std::move(clip));
    }

private:
    // A node with its FBX pivot chain folded in: the chain ends in the node it belongs to, and the
    // chain's transforms are that node's.
    struct Folded {
        const aiNode* real;
        aiMatrix4x4 transform;
    };

    static Folded fold(const aiNode& node, const aiMatrix4x4& before) {
        Folded out{&node, before * node.mTransformation};
        while (!model_parts::pivotOwner(out.real->mName.C_Str()).empty() && out.real->mNumChildren == 1) {
            out.real = out.real->mChildren[0];
            out.transform = out.transform * out.real->mTransformation;
        }
        return out;
    }

    // `path` is where the object sits below the template root ("" for the root itself).
    std::unique_ptr<SceneObject> buildNode(const Folded& node, const std::string& path) {
        auto object = std::make_unique<SceneObject>(node.real->mName.C_Str());
        const model_axes::LocalTransform local = model_axes::local(node.transform);
        object->setLocalPosition(local.position);
        object->setLocalRotation(local.rotation);
        object->setLocalScale(local.scale);
        attachMeshes(*object, *node.real);
        targets_.emplace(node.real->mName.C_Str(), model_parts::NodeTarget{path, local});
        for (unsigned i = 0; i < node.real->mNumChildren; ++i) {
            Folded child = fold(*node.real->mChildren[i], aiMatrix4x4());
            const std::string name = child.real->mName.C_Str();
            object->adoptChild(buildNode(child, path.empty() ? name : str(path, "/", name)));
        }
        return object;
    }

    void attachMeshes(SceneObject& object, const aiNode& node) const {
        const auto found = meshes_.find(&node);
        if (found == meshes_.end() || !found->second.mesh) return;
        const model_parts::NodeMesh& converted = found->second;
        std::vector<std::shared_ptr<Material>> slots;
        for (unsigned index : converted.materials)
            slots.push_back(materialAt(index));
        auto* renderer = object.addComponent<MeshRenderer>();
        renderer->mesh = converted.mesh;
        renderer->setSharedMaterials(std::move(slots));
    }

    std::shared_ptr<Material> materialAt(unsigned index) const {
        if (index < materials_.size()) return materials_[index];
        log::warn(str("assets: ", file_.string(), ": a mesh names material ", index,
                      ", which the file lacks; it draws with a plain one"));
        return std::make_shared<Material>();
    }

    const aiScene& scene_;
    const ConvertedMeshes& meshes_;
    const fs::path& file_;
    std::vector<std::shared_ptr<Material>> materials_;
    model_parts::NodeTargets targets_;
};

}  // namespace

namespace model_parts {

std::string pivotOwner(std::string_view nodeName) {
    const size_t marker = nodeName.find(pivotMarker);
    if (marker == std::string_view::npos) return {};
    return std::string(nodeName.substr(0, marker));
}

}  // namespace model_parts

struct ModelFile::Read {
    std::unique_ptr<aiScene> scene;  // without its meshes: they are in `meshes`
    ConvertedMeshes meshes;
};

ModelFile::ModelFile(std::filesystem::path file, std::unique_ptr<Read> read)
    : file_(std::move(file)), read_(std::move(read)) {}

ModelFile::~ModelFile() = default;

std::unique_ptr<ModelFile> ModelFile::read(const std::filesystem::path& file, std::string* error) {
    auto importer = std::make_unique<Assimp::Importer>();
    // The importer folds FBX pivots itself where it can; the chains it keeps are folded above.
    importer->SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer->ReadFile(file.string(), importSteps);
    // A scene without meshes counts as incomplete to the importer, yet nodes and animations alone
    // make a usable template.
    if (!scene || !scene->mRootNode) {
        if (error) {
            const std::string reason = importer->GetErrorString();
            *error = reason.empty() ? "the importer read no scene" : reason;
        }
        return nullptr;
    }
    auto read = std::make_unique<Read>();
    read->scene.reset(importer->GetOrphanedScene());
    const aiNode& root = *read->scene->mRootNode;
    convertMeshes(*read->scene, root, rootIsMadeUp(root, file) ? root.mTransformation : aiMatrix4x4(),
                  read->meshes);
    dropMeshes(*read->scene);
    return std::unique_ptr<ModelFile>(new ModelFile(file, std::move(read)));
}

std::unique_ptr<SceneObject> ModelFile::build(AssetLibrary& library) const {
    TemplateBuilder builder(*read_->scene, read_->meshes, file_, library);
    auto top = builder.build();
    builder.attachAnimations(*top);
    return top;
}

std::unique_ptr<SceneObject> importModel(const std::filesystem::path& file, AssetLibrary& library,
                                         std::string* error) {
    auto read = ModelFile::read(file, error);
    return read ? read->build(library) : nullptr;
}

}  // namespace atelier
