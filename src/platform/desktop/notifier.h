// Notifier: shows one desktop notification at once. The desktop activity calls show() from its
// worker thread only, since a notification server that owns its bus name but never answers holds
// the call until its timeout.
#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace atelier {

class Notifier {
public:
    virtual ~Notifier() = default;
    // True once the notification service took the notification. False when it did not (no
    // service, no answer in time, or cancelled); the notifier has logged why, at most once for a
    // missing service.
    virtual bool show(const std::string& title, const std::string& body) = 0;
    // Any thread: a show() in progress returns false at once, and so does every later one. The
    // activity calls it when the game closes.
    virtual void cancel() {}
};

// Through the session bus's freedesktop notification service, each call waiting at most
// `timeout` for the answer. Without a D-Bus session or a notification server it logs one warning
// and then quietly shows nothing.
std::unique_ptr<Notifier> makeDbusNotifier(const std::string& appName,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(2));

}  // namespace atelier
