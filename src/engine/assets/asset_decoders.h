// The file formats of the library's plain assets: file bytes into textures, text assets and sound
// clips. Pure functions of their input, so asynchronous loads run them on a worker thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace atelier {

class Texture;
class AudioClip;
struct TextAsset;

// PNG or JPEG into a texture (rows bottom-up, as every texture): RGBA, or RGB when the file has no
// alpha; none with `error` set.
std::shared_ptr<Texture> decodeTexture(std::string name, const std::vector<std::uint8_t>& bytes,
                                       std::string* error);

// Any bytes: a text asset never fails.
std::shared_ptr<TextAsset> makeTextAsset(std::string name, std::vector<std::uint8_t> bytes);

// A PCM WAV file, kept whole for the sound device; none with `error` set when it is not one.
std::shared_ptr<AudioClip> decodeAudioClip(std::string name, std::vector<std::uint8_t> bytes,
                                           std::string* error);

}  // namespace atelier
