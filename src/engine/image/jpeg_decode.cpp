// JPEG through libjpeg-turbo, a decoder hardened and fuzzed for files from anywhere: pictures
// arrive from the camera, the share folder and the content, and a damaged one must only be refused.
#include "engine/image/jpeg_decode.h"

#include <memory>

#include "engine/core/text.h"

#include <turbojpeg.h>

namespace atelier {
namespace {

// Larger pictures than the game ever shows are refused before their pixels are allocated: a
// header of a few bytes can declare 65535 x 65535.
constexpr long long kMaxPixels = 8192LL * 8192LL;

struct HandleFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

void fail(std::string* error, const std::string& reason) {
    if (error) *error = str("unreadable image (", reason, ")");
}

}  // namespace

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error, bool keepRgb) {
    std::unique_ptr<void, HandleFree> handle(tjInitDecompress());
    if (!handle) {
        fail(error, tjGetErrorStr2(nullptr));
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colorspace)) {
        fail(error, tjGetErrorStr2(handle.get()));
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
        fail(error, str("JPEG of ", width, " x ", height, " pixels is too large"));
        return std::nullopt;
    }
    // A JPEG has no alpha: grey and colour files come out as RGB, or RGBA with an opaque alpha.
    const int channels = keepRgb ? 3 : 4;
    Image image{width, height, channels,
                std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * std::size_t(channels))};
    // A warning (data cut short, a damaged segment) stops the decode too: a half-grey picture is
    // refused the way a PNG cut short is. LIMITSCANS refuses progressive files of endless scans.
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), bytes.data(), bytes.size(), image.pixels.data(), width, 0, height,
                      keepRgb ? TJPF_RGB : TJPF_RGBA, flags)) {
        fail(error, tjGetErrorStr2(handle.get()));
        return std::nullopt;
    }
    return image;
}

}  // namespace atelier
