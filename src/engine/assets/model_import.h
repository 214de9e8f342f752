// Model files (glTF 2.0 .glb/.gltf, also with embedded data URIs, FBX, OBJ, Collada) into a
// detached object tree: the template that game code copies into the scene.
//
// Names: node names come back exactly; they are the game's keys (the hiding rules, the coloured
// child named like the model without its first two characters, its "_L"/"_R" pieces). The
// template's root is named after the file's stem. When the file's root is a made-up one (glTF's
// "ROOT" for a scene with several roots, and the file-level root of FBX, OBJ and Collada), its
// children go directly under the template root; a single real top node named like the stem is the
// template root itself. FBX pivot nodes ("<name>_$AssimpFbx$_Translation" and the like) are
// folded into the node they belong to.
//
// Axes: the files are right-handed with y up; the engine is left-handed with y up and its cameras
// look along +z. The import mirrors z: positions, normals and translations have z negated,
// rotations become (w, -x, -y, z), and every triangle's winding is reversed so its front stays in
// front. A model that faced a glTF camera (towards +z) faces the engine's cameras (towards -z).
//
// Texture coordinates: the importer hands them with v = 0 at the bottom of the picture, which is
// also row 0 of the engine's bottom-up images, so they are kept as they come (no flip).
//
// Meshes and materials: a node's meshes become one Mesh with one submesh per imported mesh and a
// MeshRenderer with one material per submesh. A material keeps its name, takes the base (diffuse)
// colour as "_Color" and the base (diffuse) texture as "_MainTex", embedded or a file beside the
// model (through the library when the file lies inside it), with the shader "Atelier/Lit", or
// "Atelier/LitDecal" when its name ends in "_Decal".
//
// Animations: each node animation becomes an AnimationClip named like it, with localPosition.*,
// localRotation.* (a quaternion) and localScale.* curves on the node's path below the template
// root, in an AnimationPlayer on the template root (the first clip is its default).
//
// The import runs in two steps: reading the file (the importer's parsing and its clean-up steps,
// then the meshes into the engine's form with their tangents: most of the time) needs no library
// and may run on any thread, several files side by side; building the template from what was read
// uses the library and runs on the main thread.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace atelier {

class AssetLibrary;
class SceneObject;

// A model file as the importer read it, not yet a template.
class ModelFile {
public:
    // None, with the importer's reason in `error`, when the file cannot be read as a model.
    static std::unique_ptr<ModelFile> read(const std::filesystem::path& file, std::string* error);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    const std::filesystem::path& file() const { return file_; }
    std::unique_ptr<SceneObject> build(AssetLibrary& library) const;

private:
    struct Read;
    ModelFile(std::filesystem::path file, std::unique_ptr<Read> read);

    std::filesystem::path file_;
    std::unique_ptr<Read> read_;
};

// Both steps at once. None, with the importer's reason in `error`, when the file cannot be read as
// a model.
std::unique_ptr<SceneObject> importModel(const std::filesystem::path& file, AssetLibrary& library,
                                         std::string* error);

}  // namespace atelier
