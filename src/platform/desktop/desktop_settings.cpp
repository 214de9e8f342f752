/*
 * Fills the settings from environment variables, each with a fallback; fields without a variable
 * keep the defaults from their initialisers. The home folder is settled first because the fallback
 * for configHome is built from it.
 */
#include "platform/desktop/desktop_settings.h"

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so an empty XDG_CONFIG_HOME still leads to
    // <home>/.config.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

DesktopSettings DesktopSettings::fromEnvironment() {
    DesktopSettings settings;
    settings.home = environmentPath("HOME");
    if (settings.home.empty()) settings.home = std::filesystem::current_path();
    settings.configHome = environmentPath("XDG_CONFIG_HOME");
    if (settings.configHome.empty()) settings.configHome = settings.home / ".config";
    if (const char* offer = std::getenv("ATELIER_OFFER_COINS"); offer && *offer) {
        if (const std::optional<int> coins = parseInt(offer); coins && *coins >= 0)
            settings.offerCoins = *coins;
        else
            log::warn(str("ATELIER_OFFER_COINS='", offer, "' is not a number of coins; the offer grants ",
                          settings.offerCoins));
    }
    return settings;
}

}  // namespace atelier
