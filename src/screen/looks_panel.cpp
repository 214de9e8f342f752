/*
 * Shows the saved looks as tiles and turns taps into wearing, saving, replacing or deleting one.
 * An empty place is saved to at once; replacing and deleting first put up a question, and asking_
 * and askedPlace_ hold it until Confirm. Saving is a routine that spans several frames, and the
 * taps are refused until it is done. start has to run before anything else, since it creates the
 * looks_ that the other methods use.
 */
#include "screen/looks_panel.h"

#include "bridge/system_messaging.h"
#include "catalogue/main_class.h"
#include "dressing/outfit_snapshot.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/material.h"
#include "engine/scene/platform.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"
#include "screen/doll_picture.h"
#include "screen/wardrobe.h"

namespace atelier {

void LooksPanel::start() {
    looks_.emplace(engine().paths().persistentData);
    looks_->load();
    if (SceneObject* confirm = scene().findIncludingInactive("Look confirm")) confirm->setActive(false);
}

void LooksPanel::Open() {
    if (open_) return;
    SoundManager::PlayPopout();
    // The tiles are brought up to date before the clip starts, so the panel does not slide in with
    // old pictures.
    refresh();
    TextMeshExtensions::SetFittedText(scene().findIncludingInactive("Looks title"),
                                      LanguageManager::looksTitle);
    playFrom(&object(), kClip, 0, 1);
    open_ = true;
}

void LooksPanel::Close() {
    if (!open_) return;
    // Withdraws a question still on screen, so that it is not waiting when the panel opens again.
    ask(Asking::Nothing, -1);
    playFrom(&object(), kClip, 0.99999f, -1);
    open_ = false;
}

void LooksPanel::refresh() {
    for (int place = 0; place < SavedLooks::kLookCount; ++place) {
        SceneObject* tile = scene().findIncludingInactive("Look_" + std::to_string(place));
        SceneObject* picture = tile ? tile->findChild("Look picture") : nullptr;
        const std::optional<SavedLook>& look = looks_->at(place);
        setRendererEnabled(picture, look && look->picture);
        if (auto* renderer = componentOf<Renderer>(picture); renderer && look && look->picture)
            if (Material* material = renderer->material()) material->setMainTexture(look->picture);
        // Depends on the look alone, not on its picture: a look whose picture is missing shows an
        // empty tile but can still be deleted.
        setRendererEnabled(scene().findIncludingInactive("LookDelete_" + std::to_string(place)),
                           look.has_value());
    }
}

// The two fields change together: Nothing goes with place -1, so askedPlace_ names a real place
// only while there is a question.
void LooksPanel::ask(Asking what, int place) {
    asking_ = what;
    askedPlace_ = place;
    SceneObject* confirm = scene().findIncludingInactive("Look confirm");
    if (!confirm) return;
    confirm->setActive(what != Asking::Nothing);
    if (what == Asking::Nothing) return;
    TextMeshExtensions::SetFittedText(
        confirm->findChild("Look confirm label"),
        what == Asking::Delete ? LanguageManager::deleteLook : LanguageManager::replaceLook);
}

// The panel takes taps only while it is open: closed, it is still sliding away for a few frames.
void LooksPanel::TapLook(int place) {
    if (!open_ || asks() || saving() || place < 0 || place >= SavedLooks::kLookCount) return;
    const std::optional<SavedLook>& look = looks_->at(place);
    if (!look) {
        save(place);
        return;
    }
    auto* wardrobe = componentOf<Wardrobe>(scene().find("Wardrobe"));
    // Checked before Close, so the panel stays open when the look cannot be put on now.
    if (!wardrobe || wardrobe->busy()) return;
    Close();
    // look still refers into looks_ here, which works because Close changes only the panel and the
    // question. A Close that altered looks_ would need a copy of the outfit first.
    wardrobe->WearLook(look->outfit);
}

void LooksPanel::TapSave(int place) {
    if (!open_ || asks() || saving() || place < 0 || place >= SavedLooks::kLookCount) return;
    SoundManager::PlayClick();
    if (looks_->at(place)) {
        ask(Asking::Replace, place);
        return;
    }
    save(place);
}

void LooksPanel::TapDelete(int place) {
    // The range tests come before at(place), so it is reached only with a place from 0 to
    // kLookCount - 1.
    if (!open_ || asks() || saving() || place < 0 || place >= SavedLooks::kLookCount || !looks_->at(place))
        return;
    SoundManager::PlayClick();
    ask(Asking::Delete, place);
}

void LooksPanel::Confirm(bool yes) {
    if (!asks()) return;
    SoundManager::PlayClick();
    // Both are copied out first, because the ask call below resets the fields.
    const Asking what = asking_;
    const int place = askedPlace_;
    ask(Asking::Nothing, -1);
    if (!yes) return;
    if (what == Asking::Delete) {
        looks_->remove(place);
        refresh();
    } else {
        save(place);
    }
}

void LooksPanel::save(int place) {
    saving_ = startRoutine("SaveLook", SaveLook(place));
}

Routine LooksPanel::SaveLook(int place) {
    MainClass* main = findMainClass(scene());
    if (!main) co_return;
    // Captured before the first wait, so a change of clothes during the frames that follow does
    // not get into the saved outfit.
    const OutfitSnapshot outfit = captureOutfit(*main);
    std::unique_ptr<ScreenCapture> capture = startDollPicture(engine(), scene());
    // With no capture the loop is skipped, and the missing shot then counts as not saved.
    while (capture && !capture->ready())
        co_await nextFrame();
    std::optional<Image> shot = capture ? capture->take() : std::nullopt;

    // save is reached only with a picture that has content, so when the shot fails, a look that
    // was to be replaced stays as it was.
    const bool saved = shot && !shot->empty() && looks_->save(place, outfit, *shot);
    if (!saved) {
        log::warn(str("looks: look ", place + 1, " was not saved"));
        if (SystemMessaging::Show) SystemMessaging::Show->RegularMessage(LanguageManager::lookNotSaved);
    }
    // Runs after a failure too, so the tiles show what looks_ holds either way.
    refresh();
}

}  // namespace atelier
