// Photo mode's pictures on the dress-up controller: the capture after the flash (the interface
// hidden for it, the screen read after the frame is drawn, the PNG written into the data folder
// under the lowest free number on a worker thread, the picture brought in inside the frame with
// the share icons, or a toast and photo mode again when it could not be written),
// saving and sharing the picture through the activity, closing the frame and leaving photo mode.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "bridge/activity_calls.h"
#include "bridge/facebook_manager.h"
#include "bridge/system_messaging.h"
#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "dressing/outfit_snapshot.h"
#include "dressing/outfit_text.h"
#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "game_services/input.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "photo/blic.h"
#include "photo/phone_camera.h"
#include "photo/snapshot_files.h"
#include "photo/snapshot_writer.h"

namespace atelier {
namespace {

// Above this the camera holder hangs in the photo panel and must leave it during a capture.
constexpr float kHolderInPanel = 0.2f;
constexpr float kFromEnd = 0.9999f;

void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

void queueBackward(AnimationPlayer& player, const char* clip, QueueMode mode) {
    if (AnimationState* state = player.queue(clip, mode)) {
        state->speed = -1;
        state->setNormalizedTime(kFromEnd);
    }
}

bool flashRuns(const Scene& scene) {
    SceneObject* flash = scene.find("Blic");
    Blic* blic = componentOf<Blic>(flash);
    return blic && blic->isBlicActive();
}

// The frame's art and its icons go to the GPU during the capture's waits, one a frame, rather than
// all in the frame that first shows them.
void prepareTexturesOf(Platform& platform, SceneObject* root) {
    if (!root) return;
    for (Renderer* renderer : root->getComponentsInChildren<Renderer>(true))
        for (const auto& material : renderer->sharedMaterials())
            if (material) platform.prepareTexture(material->mainTexture());
}

PhoneCamera* phoneCameraOf(SceneObject* object) {
    return componentOf<PhoneCamera>(object);
}

struct ScreenSpan {
    int left = 0;
    int right = 0;
};

// Where the named object's collider lies across the screen, measured with its height as width.
std::optional<ScreenSpan> spanOnScreen(const MainClass& main, const std::string& name, float* height) {
    SceneObject* target = main.scene().find(name);
    if (!target) {
        log::info(str("Object - ", name, " - not found!"));
        return std::nullopt;
    }
    auto* collider = target->getComponent<BoxCollider>();
    const float h = collider ? collider->bounds().size().y : 0.f;
    if (height) *height = h;
    Camera* camera = main.object().getComponent<Camera>();
    if (!camera) return ScreenSpan{};
    const Vec3 at = target->position();
    const int a = int(camera->worldToScreenPoint({at.x - h / 2, at.y, at.z}).x);
    const int b = int(camera->worldToScreenPoint({at.x + h / 2, at.y, at.z}).x);
    return ScreenSpan{std::min(a, b), std::max(a, b)};
}

}  // namespace

Routine MainClass::ScreenshotEncode() {
    log::info(str("Usao u snapshot: start from = ", getPixelStartOfObject("DevojkaHolder"),
                  " with width = ", getPixelWidthOfObject("DevojkaHolder")));
    freeCoins = scene().find("Free coins holder");
    slikaj = scene().find("Interfejs splash ekran_3");
    switchCamera = scene().find("Interfejs splash ekran_6");
    holderLeftMeni = scene().find("holderLeftMeni");
    holderRightMeni = scene().find("DUGMICI dressup malecki_18");
    holderPhoneCamera = phoneCamera ? phoneCamera->parent() : nullptr;

    setActive(screenShotChild ? screenShotChild->parent() : nullptr, false);
    setActive(freeCoins, false);
    setActive(slikaj, false);
    setActive(holderLeftMeni, false);
    setActive(holderRightMeni, false);
    setActive(switchCamera, false);
    if (holderPhoneCamera) {
        log::debug(str("holderPhoneCamera scale x ", holderPhoneCamera->localScale().x));
        // The live picture must stay in the shot while the photo panel is hidden.
        if (holderPhoneCamera->localScale().x > kHolderInPanel) holderPhoneCamera->setParent(nullptr, true);
    }
    setActive(holderTutorialGesture, false);
    SetActiveAdMobBaner(false);

    co_await endOfFrame();
    while (flashRuns(scene()))
        co_await endOfFrame();

    // The read starts now, after this frame is drawn without the interface and before it is
    // shown; the pixels come once the drawing is done, while the interface stays hidden.
    std::unique_ptr<ScreenCapture> capture = engine().platform().captureScreenLater();
    // The frame's art and its icons go up while the picture is read and written, not in the
    // capture's frame, which waits for its drawing.
    prepareTexturesOf(engine().platform(), okvirSlika);
    prepareTexturesOf(engine().platform(), shareIkone);
    // Even where the read is done at once (a software driver draws the frame for it), the pixels
    // are taken in a later frame: that frame already carries the drawing and the read.
    do
        co_await nextFrame();
    while (capture && !capture->ready());
    std::optional<Image> shot = capture ? capture->take() : std::nullopt;
    if (!shot || shot->empty()) {
        log::error("snapshot: no picture of the screen to save");
        pictureNotSaved();
        co_return;
    }
    co_await nextFrame();

    // The PNG is encoded and written in the background; the frame loop goes on meanwhile.
    const std::filesystem::path folder = dataPathScreenshoot;
    countScreenshot = firstFreeScreenshotNumber(folder, countScreenshot);
    const std::filesystem::path file = screenshotPath(folder, countScreenshot);
    std::shared_ptr<SnapshotWriter> writer =
        SnapshotWriter::start(engine().platform(), std::move(*shot), file,
                              {PngText{kLookChunk, outfitToText(captureOutfit(*this))}});
    co_await seconds(1);
    while (!writer->finished())
        co_await nextFrame();
    if (!writer->written()) {
        log::error(str("snapshot: could not write ", file.string()));
        pictureNotSaved();
        co_return;
    }

    // The frame shows the pixels that went into the file, not the file read back.
    auto framed =
        std::make_shared<Texture>("Screenshot " + std::to_string(countScreenshot), writer->takePicture());
    framed->mipmaps = false;
    engine().platform().prepareTexture(framed);
    do
        co_await nextFrame();  // its upload is spread over these frames
    while (!engine().platform().texturePrepared(framed));

    setActive(okvirSlika, true);
    SceneObject* picture = okvirSlika ? okvirSlika->findChild("SLIKA textura") : nullptr;
    if (auto* renderer = componentOf<Renderer>(picture))
        if (Material* material = renderer->material()) material->setMainTexture(framed);
    playFrom(okvirSlika, "Fotka dolazi", 0, 1);
    co_await seconds(0.3);

    setActive(shareIkone, true);
    playFrom(shareIkone, "Share ikone dolaze", 0, 1);
    log::info("Zavrsio snimanje slike");
}

void MainClass::SaveToGallery() {
    const std::string picture = screenshotPath(engine().paths().persistentData, countScreenshot).string();
    if (NativeResult result = ActivityCalls(engine()).SaveToSD(
            picture, LanguageManager::logicalText(LanguageManager::imageSaved));
        !result) {
        log::error(str("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR SaveToSD: ", result.error));
        return;
    }
    Parser::ShowAd("Save");
}

void MainClass::ShareTo(std::string function) {
    const bool instagram = function == "ShareToInstagram";
    const std::string shareText = instagram
                                      ? LanguageManager::logicalText(LanguageManager::shareTextInstagram)
                                  : keyboardText == "Input text:" ? std::string()
                                                                  : keyboardText;
    log::info(str("shareText = ", shareText));
    if (function == "ShareToFacebook") {
        SceneObject* social = scene().find("FacebookManager");
        if (auto* facebook = componentOf<FacebookManager>(social)) facebook->SharePost(shareText);
        return;
    }
    const std::string picture = screenshotPath(engine().paths().persistentData, countScreenshot).string();
    // The activity puts the text into the share target's own address, where the target takes one.
    if (NativeResult result = engine().bridge().call(function, {picture, shareText}); !result) {
        log::error(str("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR ", function, ": ", result.error));
        return;
    }
    if (instagram) Parser::ShowAd("Save");
}

Routine MainClass::CloseOkvirSlike() {
    playFrom(okvirSlika, "Fotka dolazi", kFromEnd, -1);
    playFrom(shareIkone, "Share ikone dolaze", kFromEnd, -1);
    co_await seconds(1);
    releaseFramedPicture();
    restoreAfterCapture();
}

// The frame is away: its picture (a full screen of pixels, in memory and on the GPU) goes with
// it. The picture's material has no texture of its own; the next capture gives it one again.
void MainClass::releaseFramedPicture() {
    SceneObject* picture = okvirSlika ? okvirSlika->findChild("SLIKA textura") : nullptr;
    if (auto* renderer = componentOf<Renderer>(picture))
        if (Material* material = renderer->material()) material->setMainTexture(nullptr);
}

// The interface that the capture hid comes back, and the camera picture goes back into the panel.
void MainClass::restoreAfterCapture() {
    SceneObject* photoPanel = screenShotChild ? screenShotChild->parent() : nullptr;
    setActive(photoPanel, true);
    setActive(freeCoins, true);
    setActive(slikaj, true);
    setActive(holderLeftMeni, true);
    setActive(holderRightMeni, true);
    setActive(switchCamera, true);
    if (holderPhoneCamera && photoPanel && holderPhoneCamera->localScale().x > kHolderInPanel)
        holderPhoneCamera->setParent(photoPanel, true);
    setActive(holderTutorialGesture, true);
    SetActiveAdMobBaner(true);
}

// The player hears of it, sees no frame with a picture that is not on the device, and is back in
// photo mode to try again.
void MainClass::pictureNotSaved() {
    if (SystemMessaging::Show) SystemMessaging::Show->RegularMessage(LanguageManager::imageNotSaved);
    restoreAfterCapture();
}

void MainClass::CloseGallery() {
    if (PhoneCamera* camera = phoneCameraOf(phoneCamera)) {
        camera->ResizeMinThumb();
        camera->HideThumb();
    }
    Parser::ShowAd("BackButton");
    MyPlayer::isInPhotoMode = false;
    Input::multiTouchEnabled = false;
    ZoomGirlOut();
    SoundManager::PlayClick();
    setRendererEnabled(screenShotClose, false);
    if (!screenShotChild) return;

    setRendererEnabled(screenShotChild, true);
    screenShotChild->setName("ScreenShot");
    if (auto* player = playerOf(screenShotChild)) player->play("slikaj dugme lebdi");
    if (auto* panel = playerOf(screenShotChild->parent())) {
        panel->stop("Foto mode");
        panel->stop("anim_screenShotRight");
        // Both run backward, the panel's controls after the button.
        queueBackward(*panel, "anim_screenShotRight", QueueMode::PlayNow);
        queueBackward(*panel, "Foto mode", QueueMode::CompleteOthers);
    }
    playFrom(go_LeftMain, "anim_LeftHolde", 1, -1);
    playFrom(holderTutorialGesture, "Izlazi Gestures za slikanje", 1, -1);
    if (currentCategory == 4) setActive(resetAccessories, true);
}

int MainClass::getPixelStartOfObject(const std::string& name) {
    const auto span = spanOnScreen(*this, name, nullptr);
    return span ? span->left : 0;
}

int MainClass::getPixelWidthOfObject(const std::string& name) {
    float h = 0;
    const auto span = spanOnScreen(*this, name, &h);
    if (!span) return 0;
    SceneObject* target = scene().find(name);
    const Vec3 x = target->transformPoint(target->position());
    log::debug(str("Real width: ", h, " real position: ", x.x));
    log::debug(str("startScreen = ", span->left, " endScreen = ", span->right));
    return span->right - span->left;
}

}  // namespace atelier
