#include "platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "platform/sdl/gl_frame_throttle.h"
#include "platform/sdl/gl_offscreen_picture.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/gl_screen_read.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/url_policy.h"
#include "platform/sdl/window_keys.h"
#include "platform/sdl/window_pixels.h"

namespace atelier {
namespace {

// The caller's handle on a copy that the platform makes when the next frame starts.
class KeptFrameRead final : public ScreenCapture {
public:
    explicit KeptFrameRead(std::shared_ptr<GlFrameCopy> copy) : copy_(std::move(copy)) {}
    bool ready() override { return copy_->ready(); }
    std::optional<Image> take() override { return copy_->take(); }

private:
    std::shared_ptr<GlFrameCopy> copy_;
};

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const WindowOptions& options, std::string* error) {
    auto window = SdlWindow::open(options, error);
    if (!window) return nullptr;
    const ScreenSize screen = window->drawableSize();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(window), screen));
}

SdlPlatform::SdlPlatform(std::unique_ptr<SdlWindow> window, ScreenSize screen)
    : window_(std::move(window)),
      renderer_(std::make_unique<GlRenderer>(window_->samples())),
      copyTargets_(std::make_shared<GlCopyTargets>()),
      throttle_(std::make_unique<GlFrameThrottle>()),
      input_(std::make_unique<InputTranslator>(screen)),
      keyboard_(std::make_unique<SdlKeyboard>()),
      gamepads_(std::make_unique<SdlGamepads>()) {}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::pumpEvents(InputState& input) {
    input_->beginFrame(input, double(SDL_GetTicks()) / 1000.0);
    SDL_Event polled;
    while (SDL_PollEvent(&polled)) {
        if (handleWindowKey(polled)) continue;
        const SDL_Event event =
            inDrawablePixels(polled, pixelScale(window_->size(), window_->drawableSize()));
        notePause(event);
        keyboard_->handleEvent(event);
        if (gamepads_->translate(event, input)) continue;
        input_->translate(event, input);
        if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
    }
    return !input_->quitRequested();
}

bool SdlPlatform::handleWindowKey(const SDL_Event& event) {
    const WindowKeyEvent key = windowKeyOf(event);
    if (key.key == WindowKey::None) return false;
    if (key.acts && key.key == WindowKey::ToggleFullscreen) window_->setFullscreen(!window_->fullscreen());
    return true;
}

double SdlPlatform::frameDeltaTime(int targetFrameRate) {
    targetFrameRate_ = targetFrameRate;
    if (paused_) {
        // Minimized: no drawing and no time passes; the loop only waits for the window to come back.
        SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        pacer_.next(0);  // the first frame back does not count the time away
        return 0;
    }
    const double real = pacer_.next(targetFrameRate);
    return fixedFrameTime_.value_or(real);
}

void SdlPlatform::notePause(const SDL_Event& event) {
    bool pause = false;
    if (event.type == SDL_APP_DIDENTERBACKGROUND) {
        pause = true;
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        pause = false;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        pause = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
        pause = false;
    } else {
        return;
    }
    // A restore also follows a maximize: only a change of state is a notice.
    if (pause == paused_) return;
    paused_ = pause;
    pauseNotice_ = pause;
    if (audio_) audio_->pauseAll(pause);
}

std::optional<bool> SdlPlatform::takePauseNotice() {
    auto notice = pauseNotice_;
    pauseNotice_.reset();
    return notice;
}

ScreenSize SdlPlatform::screenSize() const {
    return input_->screenSize();
}

void SdlPlatform::prepareTexture(std::shared_ptr<Texture> texture) {
    if (texture) toPrepare_.push_back(texture);
}

bool SdlPlatform::texturePrepared(const std::shared_ptr<Texture>& texture) const {
    return std::none_of(toPrepare_.begin(), toPrepare_.end(),
                        [&](const std::weak_ptr<Texture>& queued) { return queued.lock() == texture; });
}

void SdlPlatform::draw(Scene& scene) {
    copyKeptFrame();
    if (paused_) return;  // nothing shows while minimized
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    const double target = targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0;
    if (lastDraw_ >= 0 && governor_.frame(now - lastDraw_, target))
        renderer_->setQuality(governor_.quality());
    lastDraw_ = now;
    if (warmScreenRead_) warmScreenRead();
    warmScreenRead_ = false;
    while (!toPrepare_.empty()) {
        std::shared_ptr<Texture> next = toPrepare_.front().lock();
        toPrepare_.pop_front();
        if (!next) continue;                                         // gone before its turn
        if (!renderer_->prepare(next)) toPrepare_.push_front(next);  // its next band next frame
        break;
    }
    const FrameDrawList frame = buildDrawList(scene);
    renderer_->draw(frame, window_->drawableSize(), screenSize());
    drawn_ = true;
}

// One pixel read the way a capture reads the screen: the driver makes the programs of the
// multisample resolve and of the read into a buffer here, before the frame of the capture. The
// buffer the capture copies into is made here too, if none is kept from the last capture.
void SdlPlatform::warmScreenRead() {
    if (!screenReadWarm_)
        if (std::unique_ptr<ScreenCapture> read = startScreenRead({1, 1})) read->take();
    screenReadWarm_ = true;
    copyTargets_->prepare(window_->drawableSize());
}

std::optional<Image> SdlPlatform::captureScreen() {
    // After the swap the back buffer holds nothing defined: only a frame not yet shown is read.
    if (!drawn_) return std::nullopt;
    return readScreenNow(window_->drawableSize());
}

// A copy of the frame as it is drawn waits, on a software driver, for the drawing; the renderer's
// own buffers still hold the frame when the next one starts, and are copied then instead.
std::unique_ptr<ScreenCapture> SdlPlatform::captureScreenLater() {
    if (!drawn_) return nullptr;
    if (!renderer_->keptFrame()) return startScreenRead(window_->drawableSize(), copyTargets_);
    auto copy = std::make_shared<GlFrameCopy>(window_->drawableSize(), copyTargets_);
    keptFrameCopies_.push_back(copy);
    return std::make_unique<KeptFrameRead>(std::move(copy));
}

void SdlPlatform::copyKeptFrame() {
    const unsigned kept = renderer_->keptFrame();
    for (const std::weak_ptr<GlFrameCopy>& waiting : keptFrameCopies_) {
        const std::shared_ptr<GlFrameCopy> copy = waiting.lock();
        if (!copy) continue;
        if (kept)
            copy->copyFrom(kept, false);
        else
            copy->lose();
    }
    keptFrameCopies_.clear();
}

std::unique_ptr<ScreenCapture> SdlPlatform::drawCameraLater(const Scene& scene, const Camera& camera,
                                                            const Mat4& view, ScreenSize size) {
    if (!renderer_->ok()) return nullptr;
    return drawOffscreenPicture(*renderer_, buildOffscreenPass(scene, camera, view, size), size);
}

void SdlPlatform::endFrame() {
    if (!drawn_) return;
    window_->swap();
    throttle_->frameQueued();
    drawn_ = false;
    // A program a frame, once the frame is on its way, so that none is built in the frame that
    // first draws with it (the dress-up screen's, when the intro uncovers it).
    renderer_->prepareProgram();
}

AudioDevice& SdlPlatform::audio() {
    // Opened on first use: a run that plays nothing never touches the sound system.
    if (!audio_) {
        audio_ = std::make_unique<SdlAudioDevice>();
        if (paused_) audio_->pauseAll(true);
    }
    return *audio_;
}

OnScreenKeyboard& SdlPlatform::keyboard() {
    return *keyboard_;
}

bool SdlPlatform::openUrl(const std::string& url) {
    if (!isOpenableAddress(url)) {
        log::warn(str("refused to open '", url, "': only http, https and mailto addresses are opened"));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn(str("could not open '", url, "': ", SDL_GetError()));
        return false;
    }
    return true;
}

void SdlPlatform::setQualityMode(QualityMode mode) {
    copyKeptFrame();  // the buffers that hold it may go with the smoothing
    governor_ = QualityGovernor(mode);
    renderer_->setQuality(governor_.quality());
}

RenderQuality SdlPlatform::renderQuality() const {
    return renderer_->quality();
}

RenderStats SdlPlatform::renderStats() const {
    return renderer_->stats();
}

bool SdlPlatform::rendererReady() const {
    return renderer_->ok();
}

}  // namespace atelier
