/*
 * Runs the live camera surface through two opposite routines. ResizeMaxThumb activates the object
 * and starts StartCamera, which opens a feed, waits for a real picture and stretches the surface.
 * ResizeMinThumb, and HideThumb while the object is active, stop that routine and start
 * StopCamera, which closes the feed, restores the scale and deactivates the object. They share
 * KameraTex, red_brojKamere and the object's scale, which has to be back at startScale before a
 * start because the stretch multiplies whatever scale it finds.
 */
#include "photo/phone_camera.h"

#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera_feed.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// A feed reports a placeholder of 16 pixels until its first picture.
constexpr int kDeliveredHeight = 50;
constexpr int kFeedRate = 30;

std::string vecText(Vec3 v) {
    return str("(", v.x, ", ", v.y, ", ", v.z, ")");
}

}  // namespace

// startScale is read here, before any feed has stretched the surface; StopCamera and SwitchCamera
// both return to it. The object deactivates itself last, and ResizeMaxThumb relies on finding it
// inactive.
void PhoneCamera::start() {
    background = &object();
    startScale = background->localScale();
    changeCamera = scene().find("Interfejs splash ekran_6");
    cameraPlay = scene().find("CameraPlay");
    if (changeCamera) changeCamera->setActive(false);
    if (cameraPlay) cameraPlay->setActive(false);
    object().setActive(false);
}

// The device cameras are asked for when photo mode first opens, not at the start: the platform
// lists them meanwhile, and the first frame does not wait for the list.
void PhoneCamera::offerCameras() {
    // Set before the count is known, so the choice of device and the hiding of the button happen
    // once, even when the list is empty.
    camerasOffered_ = true;
    const int devices = deviceCount();
    if (devices > 1) red_brojKamere = 1;
    if (devices > 0 || !cameraPlay) return;
    log::info("PhoneCamera: no camera on this device; photo mode shows the painted backgrounds");
    if (auto* collider = cameraPlay->getComponent<BoxCollider>()) collider->setEnabled(false);
    if (auto* renderer = cameraPlay->getComponent<Renderer>()) renderer->setEnabled(false);
}

void PhoneCamera::update() {
    if (KameraTex) KameraTex->update();
}

void PhoneCamera::ShowThumb() {
    setSurfaceRendererEnabled(true);
    if (!camerasOffered_) offerCameras();
    if (cameraPlay) cameraPlay->setActive(true);
}

// The renderer goes off at once, while StopCamera needs another frame to finish and deactivate the
// object.
void PhoneCamera::HideThumb() {
    if (object().activeSelf()) {
        stopRoutine("StartCamera");
        startRoutine("StopCamera", StopCamera());
    }
    if (cameraPlay) cameraPlay->setActive(false);
    setSurfaceRendererEnabled(false);
}

void PhoneCamera::ResizeMaxThumb() {
    // The active flag doubles as "live background on": a second call while it is up would start
    // the feed and the stretch again.
    if (object().activeSelf()) return;
    object().setActive(true);
    if (deviceCount() > 1 && changeCamera) changeCamera->setActive(true);
    if (AnimationPlayer* player = dollCameraPlayer()) player->stop();
    startRoutine("StartCamera", StartCamera());
}

void PhoneCamera::ResizeMinThumb() {
    if (!object().activeSelf()) return;
    // A start still waiting for its frame would otherwise open a new feed after StopCamera had
    // closed the old one.
    stopRoutine("StartCamera");
    startRoutine("StopCamera", StopCamera());
    if (deviceCount() > 1 && changeCamera) changeCamera->setActive(false);
    if (AnimationPlayer* player = dollCameraPlayer()) player->play();
}

// The start under way goes first: it would stretch the surface that this switch just reset, and
// the new start would stretch it once more.
void PhoneCamera::SwitchCamera() {
    stopRoutine("StartCamera");
    object().setLocalScale(startScale);
    // Flips between 0 and 1: (0 + 1) % 2 is 1 and (1 + 1) % 2 is 0. With a single device, index 1
    // is turned down by chooseDevice and the surface stays without a picture.
    red_brojKamere = (red_brojKamere + 1) % 2;
    startRoutine("StartCamera", StartCamera());
}

// The surface lets go of its texture and a frame passes before the old feed is closed and unused
// assets are released. The routine can end early, with no device or no feed, and then the scale is
// left untouched.
Routine PhoneCamera::StartCamera() {
    log::info("Start - StartCamera");
    log::debug(str("PhoneCamera scale ", vecText(object().localScale())));
    log::debug(str("PhoneCamera position ", vecText(object().localPosition())));
    if (SceneObject* holder = object().parent()) {
        log::debug(str("HolderPhoneCamera scale ", vecText(holder->localScale())));
        log::debug(str("HolderPhoneCamera position ", vecText(holder->localPosition())));
    }
    setSurfaceTexture(nullptr);
    co_await nextFrame();

    closeFeed();
    releaseUnusedAssets();
    if (!chooseDevice()) co_return;

    const ScreenSize screen = engine().screen();
    KameraTex =
        engine().platform().cameraFeeds().open(deviceName, screen.width / 2, screen.height / 2, kFeedRate);
    log::debug(str("PhoneCamera: screen ", screen.width, "x", screen.height));
    if (!KameraTex) co_return;
    KameraTex->play();
    setSurfaceTexture(KameraTex->texture());
    // The proportions must come from a delivered picture: stretching by the placeholder's size
    // would give the wrong aspect, and nothing later in this routine corrects it.
    while (KameraTex->height() < kDeliveredHeight) {
        co_await nextFrame();
        co_await nextFrame();
    }

    SetScaleFactor();
    co_await nextFrame();
    releaseUnusedAssets();
    log::info("END - StartCamera");
}

Routine PhoneCamera::StopCamera() {
    log::info("Start - StopCamera");
    // The surface drops the feed's texture before the feed itself is closed.
    setSurfaceTexture(nullptr);
    closeFeed();
    co_await nextFrame();

    releaseUnusedAssets();
    log::info("END - StopCamera");
    // The scale first: going inactive ends this object's routines.
    object().setLocalScale(startScale);
    object().setActive(false);
}

// Three cases: a running feed is captured directly; without one, a surface that already has a
// texture is only hidden for 1.2 seconds and shown again, leaving snap as it was; with neither, a
// feed is opened at full screen size, twice StartCamera's width and height, just for the still.
Routine PhoneCamera::TakeSnapshot() {
    log::info("Start - TakeSnapshot");
    auto* renderer = object().getComponent<Renderer>();
    if (renderer) renderer->setEnabled(false);
    if (!KameraTex) {
        Material* material = renderer ? renderer->material() : nullptr;
        if (material && material->mainTexture()) {
            co_await seconds(1.2);
            if (renderer) renderer->setEnabled(true);
            co_return;
        }
        co_await seconds(1.5);
        if (!chooseDevice()) co_return;
        const ScreenSize screen = engine().screen();
        KameraTex =
            engine().platform().cameraFeeds().open(deviceName, screen.width, screen.height, kFeedRate);
        if (!KameraTex) co_return;
        KameraTex->play();
        // KameraTex is tested on each round because another routine or call may close the feed
        // while this one is suspended.
        while (KameraTex && KameraTex->height() < kDeliveredHeight) {
            co_await nextFrame();
            co_await nextFrame();
        }
        co_await seconds(1);
    }
    releaseUnusedAssets();
    snap.reset();
    co_await nextFrame();

    if (!KameraTex) co_return;
    snap = std::make_shared<Texture>("Camera snapshot", KameraTex->texture()->image());
    snap->mipmaps = false;
    // The still replaces the feed's texture on the surface before the feed is closed, so the
    // surface never points at a closed feed.
    setSurfaceTexture(snap);
    co_await nextFrame();

    closeFeed();
    if (renderer) renderer->setEnabled(true);
    log::info("END - TakeSnapshot");
}

// Only the signs are chosen here: both devices flip y, and device 1 also flips x.
void PhoneCamera::SetScaleFactor() {
    if (red_brojKamere == 1) {
        scaleFactorX = -1;
        scaleFactorY = -1;
    } else if (red_brojKamere == 0) {
        scaleFactorX = 1;
        scaleFactorY = -1;
    }
    setBackgroundScale();
}

// Multiplies the current scale, so it must run once per start. A 640 by 480 feed on device 1 turns
// scale (3, 3, 1) into (-4, -3, 1); a second run would give (5.33, 3, 1), undoing the mirroring
// and widening the surface again.
void PhoneCamera::setBackgroundScale() {
    log::debug("setBackgroundScale");
    if (!KameraTex) return;
    const float aspect = float(KameraTex->width()) / float(KameraTex->height());
    const Vec3 scale = object().localScale();
    object().setLocalScale(
        {aspect * (scale.x * float(scaleFactorX)), scale.y * float(scaleFactorY), scale.z});
}

int PhoneCamera::deviceCount() const {
    return int(engine().platform().cameraFeeds().devices().size());
}

// Takes the name of device red_brojKamere; without a list the last name stays.
bool PhoneCamera::chooseDevice() {
    const auto devices = engine().platform().cameraFeeds().devices();
    if (devices.empty()) return !deviceName.empty();
    // The list is fetched afresh on each call and may have become shorter, so the index is checked
    // before use; on failure deviceName keeps its previous value.
    if (red_brojKamere < 0 || red_brojKamere >= int(devices.size())) {
        log::error(str("PhoneCamera: no camera number ", red_brojKamere, " among ", devices.size()));
        return false;
    }
    deviceName = devices[size_t(red_brojKamere)].name;
    return true;
}

void PhoneCamera::closeFeed() {
    if (!KameraTex || !KameraTex->isPlaying()) return;
    KameraTex->stop();
    KameraTex.reset();
}

void PhoneCamera::setSurfaceTexture(std::shared_ptr<Texture> texture) {
    if (auto* renderer = object().getComponent<Renderer>())
        if (Material* material = renderer->material()) material->setMainTexture(std::move(texture));
}

void PhoneCamera::setSurfaceRendererEnabled(bool enabled) {
    if (auto* renderer = object().getComponent<Renderer>()) renderer->setEnabled(enabled);
}

void PhoneCamera::releaseUnusedAssets() {
    engine().assets().releaseUnused();
}

AnimationPlayer* PhoneCamera::dollCameraPlayer() const {
    SceneObject* camera = scene().find("Main Camera2");
    return componentOf<AnimationPlayer>(camera);
}

}  // namespace atelier
