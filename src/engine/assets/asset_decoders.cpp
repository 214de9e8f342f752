/*
 * Turns file bytes into engine objects, each built afresh from its arguments with no shared state.
 * Textures and sounds give null when decoding fails; text accepts any bytes.
 */
#include "engine/assets/asset_decoders.h"

#include "engine/assets/text_asset.h"
#include "engine/image/image.h"
#include "engine/image/wav.h"
#include "engine/scene/audio.h"
#include "engine/scene/texture.h"

namespace atelier {

std::shared_ptr<Texture> decodeTexture(std::string name, const std::vector<std::uint8_t>& bytes,
                                       std::string* error) {
    // A picture without alpha stays RGB: a quarter less memory here and on the GPU.
    auto image = decodeImage(bytes, error, true);
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(name), std::move(*image));
    texture->gpuOnly = true;  // nothing reads a loaded picture's pixels back
    return texture;
}

// A leading UTF-8 byte order mark is left out of text but kept in bytes: EF BB BF 68 69 gives the
// text "hi" and five bytes.
std::shared_ptr<TextAsset> makeTextAsset(std::string name, std::vector<std::uint8_t> bytes) {
    auto asset = std::make_shared<TextAsset>();
    asset->name = std::move(name);
    size_t skip = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    asset->text.assign(bytes.begin() + std::ptrdiff_t(skip), bytes.end());
    // Moved last, because text is copied from the same buffer above.
    asset->bytes = std::move(bytes);
    return asset;
}

std::shared_ptr<AudioClip> decodeAudioClip(std::string name, std::vector<std::uint8_t> bytes,
                                           std::string* error) {
    auto sound = decodeWav(bytes, error);
    if (!sound) return nullptr;
    // Decoding serves to check the file and get its length; the clip receives the undecoded bytes.
    const double seconds = sound->seconds();
    return std::make_shared<AudioClip>(std::move(name), std::move(bytes), seconds);
}

}  // namespace atelier
