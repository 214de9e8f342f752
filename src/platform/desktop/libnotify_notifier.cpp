/*
 * Shows desktop notifications through libnotify and reports failure as false, so that the caller
 * can keep what was not shown. The library is started by the first show(), not by the constructor,
 * and shut down by the destructor only if it did start.
 */
#include <libnotify/notify.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "platform/desktop/notifier.h"

namespace atelier {
namespace {

class LibnotifyNotifier final : public Notifier {
public:
    explicit LibnotifyNotifier(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyNotifier() override {
        if (initialised_) notify_uninit();
    }

    bool show(const std::string& title, const std::string& body) override {
        // A failed start leaves initialised_ false, so the next call tries again.
        if (!initialised_ && !notify_init(appName_.c_str())) return unavailable("libnotify did not start");
        initialised_ = true;
        NotifyNotification* note = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify_notification_show(note, &error);
        g_object_unref(G_OBJECT(note));
        if (shown) return true;
        // The text is copied because freeing the error frees its message too.
        const std::string reason = error ? error->message : "no reason given";
        if (error) g_error_free(error);
        return unavailable(reason);
    }

private:
    bool unavailable(const std::string& reason) {
        // Only the first failure is logged; later ones just return false, even if a notification
        // was shown in between.
        if (!reported_)
            log::warn(str("notifications: no notification service (", reason,
                          "); the game goes on without desktop notifications"));
        reported_ = true;
        return false;
    }

    std::string appName_;
    bool initialised_ = false;
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<Notifier> makeLibnotifyNotifier(const std::string& appName) {
    return std::make_unique<LibnotifyNotifier>(appName);
}

}  // namespace atelier
