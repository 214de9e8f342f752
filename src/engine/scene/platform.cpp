/*
 * Supplies the default answers for backends that do not override them. Both capture defaults
 * finish their picture before returning, so the ReadCapture they hand out is ready from the start.
 * Background jobs go to a worker thread, or run on the calling thread when none can be launched.
 */
#include "engine/scene/platform.h"

#include <utility>

#include "engine/io/worker_threads.h"

namespace atelier {
namespace {

class ReadCapture final : public ScreenCapture {
public:
    explicit ReadCapture(Image picture) : picture_(std::move(picture)) {}
    bool ready() override { return true; }
    // The exchange empties the optional; a plain move would leave it holding a moved-from image,
    // and a second take() would return that.
    std::optional<Image> take() override { return std::exchange(picture_, std::nullopt); }

private:
    std::optional<Image> picture_;
};

}  // namespace

std::unique_ptr<ScreenCapture> Platform::captureScreenLater() {
    std::optional<Image> picture = captureScreen();
    if (!picture) return nullptr;
    return std::make_unique<ReadCapture>(std::move(*picture));
}

std::unique_ptr<ScreenCapture> Platform::drawCameraLater(const Scene& /*scene*/, const Camera& /*camera*/,
                                                         const Mat4& /*view*/, ScreenSize size) {
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return std::make_unique<ReadCapture>(Image::filled(size.width, size.height, 3, 128, 128, 128));
}

void Platform::runInBackground(std::function<void()> job) {
    // launch() leaves the job untouched when it fails, so it can still run here.
    auto shared = std::make_shared<std::function<void()>>(std::move(job));
    if (!WorkerThreads::instance().launch([shared] { (*shared)(); })) (*shared)();
}

}  // namespace atelier
