// Notifier: shows one desktop notification at once. The desktop activity calls it from its worker
// thread only, since a notification server that owns its bus name but never answers blocks the
// call for many seconds.
#pragma once
#include <memory>
#include <string>

namespace atelier {

class Notifier {
public:
    virtual ~Notifier() = default;
    // False when nothing was shown; the notifier has logged why (at most once for a missing service).
    virtual bool show(const std::string& title, const std::string& body) = 0;
};

// Through libnotify and the session's freedesktop notification service. Without a D-Bus session or
// a notification server it logs one warning and then quietly shows nothing.
std::unique_ptr<Notifier> makeLibnotifyNotifier(const std::string& appName);

}  // namespace atelier
