// DesktopSettings: what the desktop stand-in for the app's activity needs from the machine and what
// its stand-in services answer. fromEnvironment() fills the folders from $HOME and
// $XDG_CONFIG_HOME; tests point them at temporary folders and swap the notifier.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/notifier.h"

namespace atelier {

struct DesktopSettings {
    std::filesystem::path home;        // the player's home folder
    std::filesystem::path configHome;  // where user-dirs.dirs is looked for
    std::string appName = "Atelier";   // notification title and the pictures subfolder

    // The free-coins offer: the coins it grants ($ATELIER_OFFER_COINS overrides) and how long after
    // the request they arrive.
    int offerCoins = 150;
    std::chrono::milliseconds offerDelay{1500};

    // The share targets' web pages, opened after the picture was saved; https only. The post goes
    // into Twitter's page under `twitterTextKey`; Instagram's web page takes no text.
    std::string twitterPage = "https://twitter.com/intent/tweet";
    std::string twitterTextKey = "text";
    std::string instagramPage = "https://www.instagram.com/";

    // Called from the activity's worker thread only; the session bus's notification service when
    // left empty.
    std::shared_ptr<Notifier> notifier;

    // Asked on the main thread when the player goes back from the title screen (the ads service's
    // "Exit" action): true quits the game. Left empty, the game never quits that way (the phone's
    // service shows its exit offer there; a desktop has none). The window run asks with a dialog.
    std::function<bool()> confirmQuit;

    // $HOME (else the current folder), $XDG_CONFIG_HOME (else <home>/.config) and
    // $ATELIER_OFFER_COINS (a whole number of coins; anything else is logged and left at the default).
    static DesktopSettings fromEnvironment();
};

}  // namespace atelier
