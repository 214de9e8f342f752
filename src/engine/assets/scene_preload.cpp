#include "engine/assets/scene_preload.h"

#include <algorithm>
#include <set>
#include <thread>

#include "engine/assets/asset_library.h"
#include "engine/assets/model_import.h"
#include "engine/assets/xml_data.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

struct Wanted {
    std::vector<std::string> textures;
    std::vector<std::pair<std::string, fs::path>> models;
    std::set<std::string> seen;  // template paths already followed: a fragment may name itself
};

std::optional<DataNode> readXml(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;  // the file reader would log it
    auto text = files::readText(file);
    if (!text) return std::nullopt;
    return parseXmlData(*text, file.filename().string(), nullptr);
}

void collect(const DataNode& node, const fs::path& root, Wanted& into);

void collectTemplate(const std::string& path, const fs::path& root, Wanted& into) {
    if (!into.seen.insert(path).second) return;
    auto file = AssetLibrary::templateFile(root, path);
    if (!file) return;
    if (!endsWith(toLower(file->filename().string()), ".object.xml")) {
        into.models.emplace_back(path, *file);
        return;
    }
    if (auto fragment = readXml(*file)) collect(*fragment, root, into);
}

void collect(const DataNode& node, const fs::path& root, Wanted& into) {
    if (node.name == "material")
        for (const DataNode& property : node.children)
            if (property.name == "texture") into.textures.push_back(property.attributeOr("path", ""));
    if (node.name == "instance") collectTemplate(node.attributeOr("template", ""), root, into);
    for (const DataNode& child : node.children)
        collect(child, root, into);
}

// Every model and picture, spread over the cores; each lane takes every n-th of the list.
ScenePreload::Read readAll(const fs::path& sceneFile, const fs::path& root) {
    Wanted wanted;
    if (auto scene = readXml(sceneFile)) collect(*scene, root, wanted);
    std::vector<std::string> textures;
    for (const std::string& path : wanted.textures)
        if (!path.empty() && std::find(textures.begin(), textures.end(), path) == textures.end())
            textures.push_back(path);

    ScenePreload::Read read;
    read.textures.resize(textures.size());
    read.models.resize(wanted.models.size());
    const size_t jobs = textures.size() + wanted.models.size();
    if (jobs == 0) return read;
    const size_t lanes = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, jobs);
    std::vector<std::future<void>> running;
    for (size_t lane = 0; lane < lanes; ++lane) {
        running.push_back(std::async(std::launch::async, [&, lane] {
            // The models first: one takes longer than a picture.
            for (size_t i = lane; i < jobs; i += lanes) {
                if (i < wanted.models.size()) {
                    read.models[i] = {wanted.models[i].first,
                                      ModelFile::read(wanted.models[i].second, nullptr)};
                    continue;
                }
                const size_t t = i - wanted.models.size();
                std::string failure;
                read.textures[t] = {textures[t], AssetLibrary::readTexture(root, textures[t], &failure)};
            }
        }));
    }
    for (auto& lane : running)
        lane.get();
    return read;
}

}  // namespace

ScenePreload::ScenePreload(std::filesystem::path sceneFile, std::filesystem::path libraryRoot)
    : running_(std::async(std::launch::async, [scene = std::move(sceneFile), root = std::move(libraryRoot)] {
          return readAll(scene, root);
      })) {}

ScenePreload::~ScenePreload() {
    if (running_.valid()) running_.wait();
}

void ScenePreload::finish(AssetLibrary& library) {
    if (!running_.valid()) return;
    Read read = running_.get();
    for (auto& [path, texture] : read.textures)
        if (texture) library.add(path, std::move(texture));
    for (auto& [path, model] : read.models) {
        if (!model) continue;
        std::shared_ptr<const SceneObject> built = model->build(library);
        if (built) library.add(path, std::move(built));
    }
}

}  // namespace atelier
