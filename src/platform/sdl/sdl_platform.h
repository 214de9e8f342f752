// SdlPlatform: the desktop backend. A window with OpenGL 3.3 core drawing the frame's drawing list,
// SDL's events as the engine's input (mouse, fingers, keys, wheel, text, game controllers), sound through
// SDL_mixer, frames paced to the target rate, the frame as drawn read back for screenshots, and web and mail
// addresses handed to the desktop.
//
//     std::string error;
//     auto platform = SdlPlatform::create({.size = {1280, 720}}, &error);
//     if (!platform) log::error(error);   // no video driver, or no OpenGL 3.3 core context
//
// SDL_VIDEODRIVER=offscreen draws without any display (Mesa through EGL).
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/platform.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/render_quality.h"
#include "platform/sdl/render_stats.h"
#include "platform/sdl/sdl_window.h"

union SDL_Event;

namespace atelier {

class GlCopyTargets;
class GlFrameCopy;
class GlFrameThrottle;
class GlRenderer;
class InputTranslator;
class SdlAudioDevice;
class SdlGamepads;
class SdlKeyboard;

class SdlPlatform final : public Platform {
public:
    // None, with the reason in `error`, when no window with an OpenGL 3.3 core context can be made.
    static std::unique_ptr<SdlPlatform> create(const WindowOptions& options, std::string* error);
    ~SdlPlatform() override;

    bool pumpEvents(InputState& input) override;
    // The real time between frames, paced to the target rate; the fixed time once one is set.
    // While the window is minimized every frame takes no time (routines' clocks and animations
    // stand still), waits up to kPausedWaitMs for an event, and draws nothing; sounds are paused.
    double frameDeltaTime(int targetFrameRate) override;
    static constexpr int kPausedWaitMs = 200;
    // Every frame then counts as `seconds`, as on the headless backend, so that a script plays to
    // the same end in a window (the drawing may then lag the wall clock).
    void useFixedFrameTime(double seconds) { fixedFrameTime_ = seconds; }
    // Drawable pixels, the framebuffer's own: the size the layout, the pointer and captures use.
    // On a high-density display they are more than the window's coordinates (SDL's mouse events
    // are scaled to them).
    ScreenSize screenSize() const override;
    void draw(Scene& scene) override;
    std::optional<Image> captureScreen() override;
    std::unique_ptr<ScreenCapture> captureScreenLater() override;
    std::unique_ptr<ScreenCapture> drawCameraLater(const Scene& scene, const Camera& camera, const Mat4& view,
                                                   ScreenSize size) override;
    void prepareTexture(std::shared_ptr<Texture> texture) override;
    bool texturePrepared(const std::shared_ptr<Texture>& texture) const override;
    void prepareScreenCapture() override { warmScreenRead_ = true; }
    void endFrame() override;
    AudioDevice& audio() override;
    OnScreenKeyboard& keyboard() override;
    bool openUrl(const std::string& url) override;
    bool pointsWithMouse() const override { return true; }

    // True while the window is minimized or the app is in the background.
    bool paused() const { return paused_; }
    // The application's pause (true) or resume (false) since the last call, if the window was
    // minimized or restored, or the app went to the background or came back; the run loop hands
    // it to Engine::sendPause.
    std::optional<bool> takePauseNotice();

    SdlWindow& window() { return *window_; }
    RenderStats renderStats() const;
    // Fixed low or high quality of the 3D scene, or (the default) lowered while frames are slow.
    void setQualityMode(QualityMode mode);
    RenderQuality renderQuality() const;
    // False when a shader did not build (logged): frames then only clear.
    bool rendererReady() const;

private:
    SdlPlatform(std::unique_ptr<SdlWindow> window, ScreenSize screen);
    void warmScreenRead();
    void copyKeptFrame();
    void notePause(const SDL_Event& event);
    // F11 and Alt+Enter: true when the event was the window's (window_keys.h) and not the game's.
    bool handleWindowKey(const SDL_Event& event);

    // The window and its context outlive everything that holds GL names.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    // The buffer a capture copies the frame into, kept for the next one.
    std::shared_ptr<GlCopyTargets> copyTargets_;
    std::unique_ptr<GlFrameThrottle> throttle_;
    std::unique_ptr<InputTranslator> input_;
    std::unique_ptr<SdlKeyboard> keyboard_;
    std::unique_ptr<SdlGamepads> gamepads_;
    std::unique_ptr<SdlAudioDevice> audio_;
    FramePacer pacer_;
    std::optional<double> fixedFrameTime_;
    bool paused_ = false;
    std::optional<bool> pauseNotice_;
    bool drawn_ = false;  // a frame is in the back buffer and not shown yet
    std::deque<std::weak_ptr<Texture>> toPrepare_;
    // Screen reads of the last frame, made from the renderer's buffers when the next one starts.
    std::vector<std::weak_ptr<GlFrameCopy>> keptFrameCopies_;
    bool warmScreenRead_ = false;  // a screen read is to be made once before the next frame's drawing
    bool screenReadWarm_ = false;  // its programs are made
    QualityGovernor governor_;
    int targetFrameRate_ = 0;
    double lastDraw_ = -1;  // seconds, SDL's clock
};

}  // namespace atelier
