/*
 * Asks the saving layer each frame for its first problem and, while there is one, runs two
 * independent jobs: a single message to the player and a timed rewrite of unsaved data.
 */
#include "catalogue/saving_notice.h"

#include "bridge/system_messaging.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/save_problem.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "localization/language_manager.h"

namespace atelier {

void SavingNotice::update() {
    const saving::Problem problem = saving::first();
    if (problem == saving::Problem::None) return;
    const double now = scene().frame().time;
    // A frame that fails one of these tests only postpones the message, since told_ is set in
    // tell() alone.
    if (!told_ && now >= kTellAfterSeconds && SystemMessaging::Show && !introCovers()) tell();
    if (now < nextRetry_) return;
    // nextRetry_ starts at 0, so a problem first seen at 12 s is retried in that frame and again
    // from 17 s on.
    nextRetry_ = now + kRetrySeconds;
    retry();
}

bool SavingNotice::introCovers() const {
    return scene().find("Camera intro") != nullptr;  // found while it is active
}

void SavingNotice::tell() {
    told_ = true;
    const saving::Problem problem = saving::first();
    log::warn(
        str("saving: telling the player that her progress cannot be saved: ", saving::describe(problem)));
    SystemMessaging::Show->RegularMessage(problem == saving::Problem::Full
                                              ? LanguageManager::cannotSaveFull
                                              : LanguageManager::cannotSaveReadOnly);
}

void SavingNotice::retry() {
    PrefStore& prefs = engine().prefs();
    if (prefs.hasUnsavedChanges() && prefs.save()) log::info("saving: the pending preferences are saved");
    if (Parser::outfitUnsaved && Parser::SaveListItem()) log::info("saving: the outfit is saved");
}

}  // namespace atelier
