#include "engine/assets/scene_preload.h"

#include <algorithm>
#include <set>
#include <thread>

#include "engine/assets/asset_library.h"
#include "engine/assets/font_file.h"
#include "engine/assets/model_import.h"
#include "engine/assets/xml_data.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

struct Wanted {
    std::vector<std::string> textures;
    std::vector<std::string> fonts;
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

// A component's field that names a font: "font", or one ending in "Font" ("regularFont").
bool namesFont(std::string_view field) {
    return field == "font" || field.ends_with("Font");
}

void collect(const DataNode& node, const fs::path& root, Wanted& into) {
    if (node.name == "material")
        for (const DataNode& property : node.children)
            if (property.name == "texture") into.textures.push_back(property.attributeOr("path", ""));
    for (const auto& [field, value] : node.attributes) {
        // A sprite that is a whole picture is that picture's texture; other sprites miss here.
        if (field == "sprite") into.textures.push_back(value);
        if (namesFont(field)) into.fonts.push_back(value);
    }
    if (node.name == "instance") collectTemplate(node.attributeOr("template", ""), root, into);
    for (const DataNode& child : node.children)
        collect(child, root, into);
}

std::vector<std::string> distinct(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& path : paths)
        if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    return out;
}

// Fonts by the file they come from: "Fonts/Fallback" with the regional shapes asked for
// ("Fonts/Fallback@ja"), each read as AssetLibrary::font() reads it.
struct FontFamily {
    std::string base;
    std::vector<std::string> paths;  // the base itself when asked for, and its regional variants
};

std::vector<FontFamily> fontFamilies(const std::vector<std::string>& paths) {
    std::vector<FontFamily> families;
    for (const std::string& path : distinct(paths)) {
        const std::string base = path.substr(0, path.rfind('@'));
        auto family = std::find_if(families.begin(), families.end(),
                                   [&](const FontFamily& f) { return f.base == base; });
        if (family == families.end()) family = families.insert(families.end(), FontFamily{base, {}});
        family->paths.push_back(path);
    }
    return families;
}

void readFamily(const fs::path& root, const FontFamily& family,
                std::vector<std::pair<std::string, std::shared_ptr<FontAsset>>>& into) {
    std::string failure;
    std::shared_ptr<FontAsset> base = AssetLibrary::readFontFile(root, family.base, &failure);
    if (!base) return;
    into.emplace_back(family.base, base);
    for (const std::string& path : family.paths) {
        const size_t at = path.rfind('@');
        if (at == std::string::npos) continue;
        std::shared_ptr<FontAsset> regional = regionalFont(*base, path.substr(at + 1));
        into.emplace_back(path, regional ? regional : base);
    }
}

// Every model, font and picture, spread over the cores; each lane takes every n-th of the list.
// The window opens meanwhile: its own thread, the display server's round trips and the GL driver's
// threads starting up need processors too. On every core the reading held the window up by more
// than it saved (at 15 cores: about 50 ms later on screen than with four); half the cores, at most
// four, read everything well before the window is open.
size_t preloadLanes() {
    return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
}

ScenePreload::Read readAll(const fs::path& sceneFile, const fs::path& root) {
    Wanted wanted;
    if (auto scene = readXml(sceneFile)) collect(*scene, root, wanted);
    const std::vector<std::string> textures = distinct(wanted.textures);
    const std::vector<FontFamily> families = fontFamilies(wanted.fonts);

    ScenePreload::Read read;
    read.textures.resize(textures.size());
    read.models.resize(wanted.models.size());
    std::vector<std::vector<std::pair<std::string, std::shared_ptr<FontAsset>>>> fonts(families.size());
    const size_t models = wanted.models.size();
    const size_t jobs = models + families.size() + textures.size();
    if (jobs == 0) return read;
    const size_t lanes = std::min(preloadLanes(), jobs);
    std::vector<std::future<void>> running;
    for (size_t lane = 0; lane < lanes; ++lane) {
        running.push_back(std::async(std::launch::async, [&, lane] {
            // The models first, then the fonts: either takes longer than a picture.
            for (size_t i = lane; i < jobs; i += lanes) {
                if (i < models) {
                    read.models[i] = {wanted.models[i].first,
                                      ModelFile::read(wanted.models[i].second, nullptr)};
                } else if (i < models + families.size()) {
                    readFamily(root, families[i - models], fonts[i - models]);
                } else {
                    const size_t t = i - models - families.size();
                    std::string failure;
                    read.textures[t] = {textures[t], AssetLibrary::readTexture(root, textures[t], &failure)};
                }
            }
        }));
    }
    for (auto& lane : running)
        lane.get();
    for (auto& family : fonts)
        for (auto& font : family)
            read.fonts.push_back(std::move(font));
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
    for (auto& [path, font] : read.fonts)
        library.add(path, std::move(font));
    for (auto& [path, model] : read.models) {
        if (!model) continue;
        std::shared_ptr<const SceneObject> built = model->build(library);
        if (built) library.add(path, std::move(built));
    }
}

}  // namespace atelier
