// Platform: what a backend gives the engine. SdlPlatform (a window with OpenGL and sound) and
// HeadlessPlatform (fixed frame time, scripted input, no drawing) implement it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/image/image.h"

namespace atelier {

class Scene;
struct InputState;
class AudioDevice;
class OnScreenKeyboard;
class CameraFeeds;
class Texture;
class Camera;

struct ScreenSize {
    int width = 1920;
    int height = 1080;
};

// A device camera's picture source (the live background of photo mode).
struct CameraDeviceInfo {
    std::string name;
    bool frontFacing = false;
};

// A read of a drawn frame that completes in a later frame, so that reading the screen does not
// hold up the frame until the drawing is done.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The pixels can be taken now without waiting.
    virtual bool ready() = 0;
    // The frame as captureScreen() gives it, though it may keep a fourth channel that is opaque
    // everywhere; none when the read failed or was taken before.
    virtual std::optional<Image> take() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Reads this frame's input into `input` (after input.beginFrame()); false when the player quit.
    virtual bool pumpEvents(InputState& input) = 0;
    // Seconds since the previous frame: fixed headless, measured (and paced to the target rate) in a window.
    virtual double frameDeltaTime(int targetFrameRate) = 0;
    virtual ScreenSize screenSize() const = 0;

    // Draws the frame of every active camera; the picture stays readable until endFrame().
    virtual void draw(Scene& scene) = 0;
    // The frame as drawn, RGB 8 bits a channel, rows from the bottom; none without a picture.
    virtual std::optional<Image> captureScreen() = 0;
    // Starts reading the frame as drawn, at the same moments as captureScreen(); none without a
    // picture. This default reads it at once.
    virtual std::unique_ptr<ScreenCapture> captureScreenLater();
    // Draws what `camera` sees from `view` (a world to camera matrix) into a picture of its own of
    // `size` pixels, away from the screen: no other camera and nothing of the frame shows in it.
    // The pixels come as a read that is ready a frame or so later (the layout captureScreen()
    // gives); none when nothing could be drawn. This default, without a GPU, answers a flat grey
    // picture of that size.
    virtual std::unique_ptr<ScreenCapture> drawCameraLater(const Scene& scene, const Camera& camera,
                                                           const Mat4& view, ScreenSize size);
    // Shows the drawn frame (swap) after the end-of-frame routines.
    virtual void endFrame() = 0;

    virtual AudioDevice& audio() = 0;
    virtual OnScreenKeyboard& keyboard() = 0;

    // Opens a web or mail address in the player's browser or mail program; only http, https and
    // mailto are accepted. False when refused or when nothing could open it.
    virtual bool openUrl(const std::string& url) = 0;

    // True where the player points with a mouse (the desktop), false on a touch screen: hints show
    // the gestures in the form the player can make them.
    virtual bool pointsWithMouse() const { return false; }

    // The device cameras behind photo mode's live background (engine/scene/camera_feed.h): none
    // until a run installs a source, which must outlive the platform's use of it.
    CameraFeeds& cameraFeeds() const;

    // Runs work that must not hold up the frame (encoding and writing a picture) on a worker
    // thread, or at once when no thread can be started. The headless backend runs it at once, so
    // that a run gives the same frames every time.
    virtual void runInBackground(std::function<void()> job);

    // Sends a texture to the GPU ahead of its first draw, one texture a frame (a large picture
    // over a few frames), so that a picture about to be shown costs no frame its whole upload.
    // Nothing to do without a GPU.
    virtual void prepareTexture(std::shared_ptr<Texture> /*texture*/) {}
    // False while a texture given to prepareTexture() is still on its way up. One drawn before is
    // drawn whole all the same, its upload finished in that frame.
    virtual bool texturePrepared(const std::shared_ptr<Texture>& /*texture*/) const { return true; }
    // A picture of the screen may be taken soon: a window makes the programs its screen read needs
    // now (one small read), so that the frame of the capture does not compile them. Nothing to do
    // without a GPU.
    virtual void prepareScreenCapture() {}
    void setCameraFeeds(CameraFeeds* feeds) { cameraFeeds_ = feeds; }

private:
    CameraFeeds* cameraFeeds_ = nullptr;
};

}  // namespace atelier
