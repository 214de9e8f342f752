/*
 * Plays toast messages and probes the network before an action is allowed to run. start finds the
 * animator and label and publishes the component as Show; the static check needs no instance and
 * reaches the toast only through that pointer, so a failed check stays silent while Show is null.
 */
#include "bridge/system_messaging.h"

#include <chrono>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/io/url_fetch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"

#ifndef ATELIER_CONNECTIVITY_URL
#define ATELIER_CONNECTIVITY_URL "https://www.debian.org/"
#endif

namespace atelier {
namespace {

// Long enough for a slow mobile network, short enough that a dead one does not freeze the game.
constexpr std::chrono::milliseconds kProbeTimeout{3000};

}  // namespace

void SystemMessaging::start() {
    Show = this;
    SceneObject* holder = object().child(0);
    SceneObject* labelObject = holder ? holder->child(0) : nullptr;
    systemAnimator = componentOf<Animator>(holder);
    systemText = componentOf<TextLabel>(labelObject);
}

void SystemMessaging::onDestroy() {
    if (Show == this) Show = nullptr;
}

void SystemMessaging::RegularMessage(const std::string& msgText) {
    startRoutine(QueueMessage(msgText));
}

Routine SystemMessaging::QueueMessage(std::string msg) {
    // Waiting messages poll twice a second, so a toast may start about half a second after the
    // last one ended.
    while (systemAnimator && systemAnimator->isInState(kToastState))
        co_await seconds(0.5);
    if (systemAnimator) systemAnimator->play(kToastState);
    if (systemText) {
        // Callers hand over either form of a text; the label draws the shaped one.
        systemText->setText(LanguageManager::displayText(LanguageManager::logicalText(msg)));
        TextMeshExtensions::AdjustFontSize(*systemText, false, true);
    }
    co_await nextFrame();
}

std::string SystemMessaging::connectivityUrl() {
    const char* setting = std::getenv("ATELIER_CONNECTIVITY_URL");
    // A variable that is set but empty counts as unset.
    return setting && *setting ? setting : ATELIER_CONNECTIVITY_URL;
}

// The action is taken by value because it has to live through the waits, beyond the call that
// passed it.
Routine SystemMessaging::CheckForInternetConnection(std::function<void()> whenConnected) {
    const std::shared_ptr<UrlProbe> probe = UrlProbe::start(connectivityUrl(), kProbeTimeout);
    while (!probe->isDone())
        co_await nextFrame();
    if (probe->reachable()) {
        whenConnected();
        co_return;
    }
    // Show is read after the wait, since the toast component may have gone in the meantime.
    if (Show) Show->RegularMessage("No Connection!");
}

}  // namespace atelier
