/*
 * Turns a parsed font element into a FontAsset, and makes language variants of fonts already
 * built. Reading gathers face specs from the child elements in file order, settles file names to
 * paths, and loads the whole chain at one pixel size. The chain and size stay on the asset because
 * a variant is made from them: it copies the chain, switches languages and loads again without the
 * XML. A bad face or size is logged and passed over; a chain that yields no faces gives no font.
 */
#include "engine/assets/font_file.h"

#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/material.h"
#include "engine/text/font_set.h"

namespace atelier {
namespace {

constexpr int defaultPixelSize = 48;

std::filesystem::path faceFile(std::string_view file, const std::filesystem::path& fontFolder,
                               const std::filesystem::path& libraryRoot) {
    std::filesystem::path given(file);
    if (given.is_absolute()) return given;
    if (auto found = findFileIn(fontFolder, file)) return *found;
    if (auto found = findFileIn(libraryRoot, file)) return *found;
    return fontFolder / given;  // missing: the font loader names it in its message
}

std::optional<FontFaceSpec> readFace(const DataNode& face, const std::filesystem::path& fontFolder,
                                     const std::filesystem::path& libraryRoot) {
    FontFaceSpec spec;
    spec.family = face.attributeOr("family", "");
    spec.language = face.attributeOr("language", "");
    if (auto file = face.attribute("file"); file && !file->empty()) {
        spec.file = faceFile(*file, fontFolder, libraryRoot);
    }
    // A negative index, or one that is no number, drops the whole face even when its family is
    // usable; 0 is valid.
    if (auto index = face.attribute("index")) {
        auto number = parseInt(*index);
        if (!number || *number < 0) {
            log::warn(str("assets: ", face.source, ": bad face index '", *index, "'; face left out"));
            return std::nullopt;
        }
        spec.faceIndex = *number;
    }
    if (spec.family.empty() && spec.file.empty()) {
        log::warn(str("assets: ", face.source, ": a face needs a family or a file; face left out"));
        return std::nullopt;
    }
    return spec;
}

int readPixelSize(const DataNode& node) {
    auto text = node.attribute("pixelSize");
    if (!text) return defaultPixelSize;
    // Zero, negative and unreadable sizes all end at the default, so a size of "0" gives 48 and
    // the font can still load.
    auto size = parseInt(*text);
    if (size && *size > 0) return *size;
    log::warn(str("assets: ", node.source, ": bad pixelSize '", *text, "'; using ", defaultPixelSize));
    return defaultPixelSize;
}

}  // namespace

std::shared_ptr<FontAsset> readFont(const DataNode& node, const std::filesystem::path& fontFolder,
                                    const std::filesystem::path& libraryRoot, std::string* error) {
    if (node.name != "font") {
        if (error) *error = str(node.source, ": <", node.name, "> is not a <font>");
        return nullptr;
    }
    std::vector<FontFaceSpec> chain;
    for (const DataNode& child : node.children) {
        if (child.name != "face") continue;
        if (auto spec = readFace(child, fontFolder, libraryRoot)) chain.push_back(std::move(*spec));
    }
    const int pixelSize = readPixelSize(node);
    // The loader is not called with an empty chain; that case ends in the same error as a failed
    // load.
    auto faces = chain.empty() ? nullptr : FontSet::load(chain, pixelSize);
    if (!faces) {
        if (error) *error = str(node.source, ": none of the font's faces could be loaded");
        return nullptr;
    }
    auto font = std::make_shared<FontAsset>();
    font->name = node.attributeOr("name", "");
    font->faces = std::move(faces);
    font->material = std::make_shared<Material>("Atelier/Text", font->name);
    font->chain = std::move(chain);
    font->pixelSize = pixelSize;
    return font;
}

std::shared_ptr<FontAsset> regionalFont(const FontAsset& font, const std::string& language) {
    std::vector<FontFaceSpec> chain = font.chain;
    bool regional = false;
    for (FontFaceSpec& face : chain) {
        // Faces without a language, faces bound to a file and faces already in the wanted language
        // stay as they are. With one plain face and one "zh-cn" family face, asking for "ja"
        // changes the second only, while asking for "zh-cn" changes nothing and returns none.
        if (face.language.empty() || !face.file.empty() || face.language == language) continue;
        face.language = language;
        regional = true;
    }
    if (!regional) return nullptr;
    auto faces = FontSet::load(chain, font.pixelSize);
    if (!faces) return nullptr;
    auto variant = std::make_shared<FontAsset>();
    variant->name = font.name;
    variant->faces = std::move(faces);
    variant->material = std::make_shared<Material>("Atelier/Text", str(font.name, "@", language));
    variant->chain = std::move(chain);
    variant->pixelSize = font.pixelSize;
    variant->language = language;
    return variant;
}

}  // namespace atelier
