#include <assimp/material.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/assets/asset_decoders.h"
#include "engine/assets/asset_files.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/model_parts.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/material.h"
#include "engine/scene/texture.h"

namespace atelier::model_parts {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view litShader = "Atelier/Lit";
constexpr std::string_view decalShader = "Atelier/LitDecal";
constexpr std::string_view hairShader = "Atelier/Hair";

std::optional<Color> baseColor(const aiMaterial& material) {
    aiColor4D color;
    if (material.Get(AI_MATKEY_BASE_COLOR, color) == AI_SUCCESS ||
        material.Get(AI_MATKEY_COLOR_DIFFUSE, color) == AI_SUCCESS) {
        return Color{color.r, color.g, color.b, color.a};
    }
    return std::nullopt;
}

std::optional<float> factor(const aiMaterial& material, const char* key, unsigned type, unsigned index) {
    float value = 0;
    if (material.Get(key, type, index, value) == AI_SUCCESS) return value;
    return std::nullopt;
}

// How the surface catches light, as the lit shaders read it: roughness and metalness, the cloth
// sheen (the strongest channel of the sheen colour) and the light scattered under skin.
void copySurface(const aiMaterial& source, Material& material) {
    if (auto roughness = factor(source, AI_MATKEY_ROUGHNESS_FACTOR))
        material.setNumber("_Roughness", *roughness);
    if (auto metallic = factor(source, AI_MATKEY_METALLIC_FACTOR)) material.setNumber("_Metallic", *metallic);
    aiColor3D sheen;
    if (source.Get(AI_MATKEY_SHEEN_COLOR_FACTOR, sheen) == AI_SUCCESS)
        material.setNumber("_Sheen", std::max({sheen.r, sheen.g, sheen.b}));
    // A translucent layer of a centimetre or more under the surface scatters fully.
    if (auto thickness = factor(source, AI_MATKEY_VOLUME_THICKNESS_FACTOR); thickness && *thickness > 0)
        material.setNumber("_Subsurface", std::min(*thickness / 0.01f, 1.0f));
}

std::optional<std::string> baseTexturePath(const aiMaterial& material) {
    aiString path;
    if (material.GetTexture(aiTextureType_BASE_COLOR, 0, &path) == AI_SUCCESS ||
        material.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS) {
        return std::string(path.C_Str());
    }
    return std::nullopt;
}

// Uncompressed embedded texels come as BGRA rows from the top; engine images are RGBA from the
// bottom.
Image texelImage(const aiTexture& texture) {
    Image image;
    image.width = int(texture.mWidth);
    image.height = int(texture.mHeight);
    image.channels = 4;
    image.pixels.resize(size_t(texture.mWidth) * texture.mHeight * 4);
    for (unsigned y = 0; y < texture.mHeight; ++y) {
        for (unsigned x = 0; x < texture.mWidth; ++x) {
            const aiTexel& texel = texture.pcData[size_t(y) * texture.mWidth + x];
            std::uint8_t* pixel = image.at(int(x), int(texture.mHeight - 1 - y));
            pixel[0] = texel.r;
            pixel[1] = texel.g;
            pixel[2] = texel.b;
            pixel[3] = texel.a;
        }
    }
    return image;
}

constexpr std::string_view textureExtensions[] = {".png", ".jpg", ".jpeg"};

// The library path of a file inside the library's root, so that the library's own cache serves
// it. Game code asks for textures without their extension, so the path leaves it out whenever
// that still names the same file.
std::optional<std::string> libraryPath(const fs::path& root, const fs::path& file) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return std::nullopt;
    const fs::path target = fs::weakly_canonical(file, error);
    if (error) return std::nullopt;
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    fs::path bare = relative;
    bare.replace_extension();
    auto same = findAssetFile(root, bare.generic_string(), textureExtensions);
    if (same && fs::equivalent(*same, target, error)) return bare.generic_string();
    return relative.generic_string();
}

// Exporters often write the path of the artist's machine; the file's name beside the model is the
// next place to look.
std::optional<fs::path> findBesideModel(const fs::path& modelFolder, const std::string& path) {
    std::string normal = path;
    for (char& c : normal)
        if (c == '\\') c = '/';
    const fs::path given(normal);
    std::error_code error;
    if (given.is_absolute() && fs::is_regular_file(given, error)) return given;
    if (given.is_relative()) {
        if (auto found = findFileIn(modelFolder, normal)) return found;
    }
    return findFileIn(modelFolder, given.filename().string());
}

// The textures of one model file: embedded ones decoded once each, files beside the model read
// through the library when it holds them.
class TextureSource {
public:
    TextureSource(const aiScene& scene, const fs::path& modelFile, AssetLibrary& library)
        : scene_(scene), modelFile_(modelFile), library_(library) {}

    std::shared_ptr<Texture> find(const std::string& path) {
        auto [embedded, index] = scene_.GetEmbeddedTextureAndIndex(path.c_str());
        if (embedded) return embeddedTexture(*embedded, index);
        return fileTexture(path);
    }

private:
    std::shared_ptr<Texture> embeddedTexture(const aiTexture& texture, int index) {
        auto cached = embedded_.find(index);
        if (cached != embedded_.end()) return cached->second;
        const std::string name = texture.mFilename.length > 0
                                     ? fs::path(texture.mFilename.C_Str()).stem().string()
                                     : str(modelFile_.stem().string(), "_texture", index);
        std::shared_ptr<Texture> decoded;
        if (texture.mHeight == 0) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(texture.pcData);
            std::string error;
            decoded = decodeTexture(name, std::vector<std::uint8_t>(bytes, bytes + texture.mWidth), &error);
            if (!decoded) warn(str("embedded texture ", index), error);
        } else {
            decoded = std::make_shared<Texture>(name, texelImage(texture));
        }
        embedded_.emplace(index, decoded);
        return decoded;
    }

    std::shared_ptr<Texture> fileTexture(const std::string& path) {
        auto file = findBesideModel(modelFile_.parent_path(), path);
        if (!file) {
            warn(str("texture '", path, "'"), "no such file");
            return nullptr;
        }
        if (auto inLibrary = libraryPath(library_.root(), *file)) return library_.texture(*inLibrary);
        auto bytes = files::readBytes(*file);
        if (!bytes) return nullptr;  // the file reader says why
        std::string error;
        auto texture = decodeTexture(file->stem().string(), *bytes, &error);
        if (!texture) warn(str("texture '", path, "'"), error);
        return texture;
    }

    void warn(std::string_view what, std::string_view reason) const {
        log::warn(str("assets: ", modelFile_.string(), ": ", what, ": ", reason, "; the slot stays empty"));
    }

    const aiScene& scene_;
    const fs::path& modelFile_;
    AssetLibrary& library_;
    std::map<int, std::shared_ptr<Texture>> embedded_;
};

std::shared_ptr<Material> convertMaterial(const aiMaterial& source, TextureSource& textures) {
    const std::string name = source.GetName().C_Str();
    // Strand cards keep their picture apart from the main texture, which a tint may replace.
    const bool strands = endsWith(name, "_Hair");
    const std::string_view shader = strands ? hairShader : endsWith(name, "_Decal") ? decalShader : litShader;
    auto material = std::make_shared<Material>(std::string(shader), name);
    if (auto color = baseColor(source)) {
        material->setMainColor(*color);
        if (strands) material->setColor("_DecalColor", *color);  // tips like the roots until tinted
    }
    copySurface(source, *material);
    if (auto path = baseTexturePath(source); path && !path->empty())
        material->setTexture(strands ? "_StrandTex" : "_MainTex", textures.find(*path));
    return material;
}

}  // namespace

std::vector<std::shared_ptr<Material>> convertMaterials(const aiScene& scene,
                                                        const std::filesystem::path& modelFile,
                                                        AssetLibrary& library) {
    TextureSource textures(scene, modelFile, library);
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(scene.mNumMaterials);
    for (unsigned i = 0; i < scene.mNumMaterials; ++i)
        materials.push_back(convertMaterial(*scene.mMaterials[i], textures));
    return materials;
}

}  // namespace atelier::model_parts
