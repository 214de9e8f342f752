/*
 * Turns a sprite element, or a texture on its own, into a Sprite. readSprite checks the element's
 * name, then its numbers, and calls the texture lookup last, so a malformed element asks for no
 * texture. Callers get a filled-in sprite or null.
 */
#include "engine/assets/sprite_file.h"

#include <vector>

#include "engine/core/text.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/renderer.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// The fallback goes through the same parse and count, so it must itself hold exactly that many
// numbers. A rect of "0 0 64" gives none.
std::optional<std::vector<float>> numbers(const DataNode& node, std::string_view key,
                                          std::string_view fallback, size_t count) {
    auto values = parseFloats(node.attributeOr(key, fallback));
    if (!values || values->size() != count) return std::nullopt;
    return values;
}

}  // namespace

std::shared_ptr<Sprite> readSprite(const DataNode& node, const TextureLookup& textures, std::string* error) {
    auto fail = [&](std::string reason) -> std::shared_ptr<Sprite> {
        if (error) *error = str(node.source, ": ", reason);
        return nullptr;
    };
    if (node.name != "sprite") return fail(str("<", node.name, "> is not a <sprite>"));
    auto rect = numbers(node, "rect", "0 0 0 0", 4);
    auto pivot = numbers(node, "pivot", "0.5 0.5", 2);
    auto pixelsPerUnit = parseFloat(node.attributeOr("pixelsPerUnit", "100"));
    if (!rect || !pivot || !pixelsPerUnit || *pixelsPerUnit <= 0)
        return fail("bad rect, pivot or pixelsPerUnit");
    std::string path = node.attributeOr("texture", "");
    // An empty path skips the lookup and then fails below just as an unknown texture does.
    auto texture = path.empty() ? nullptr : textures(path);
    if (!texture) return fail(str("no texture '", path, "'"));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    // The last two numbers are a size, not a far corner: "8 4 64 32" reaches to x 72 and y 36.
    sprite->rectMin = {(*rect)[0], (*rect)[1]};
    sprite->rectSize = {(*rect)[2], (*rect)[3]};
    sprite->pivot = {(*pivot)[0], (*pivot)[1]};
    sprite->pixelsPerUnit = *pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> wholeTextureSprite(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace atelier
