#include "platform/desktop/desktop_settings.h"

#include <cstdlib>

namespace atelier {
namespace {

std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

DesktopSettings DesktopSettings::fromEnvironment() {
    DesktopSettings settings;
    settings.home = environmentPath("HOME");
    if (settings.home.empty()) settings.home = std::filesystem::current_path();
    settings.configHome = environmentPath("XDG_CONFIG_HOME");
    if (settings.configHome.empty()) settings.configHome = settings.home / ".config";
    return settings;
}

}  // namespace atelier
