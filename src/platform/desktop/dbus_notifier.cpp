// The freedesktop notification service over the session bus, called directly through GIO rather
// than through libnotify: each call carries a short timeout, and a call in progress can be
// cancelled, so a server that owns its name but never answers holds neither the notifications
// behind it for long nor the game's quit at all.
#include <gio/gio.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "platform/desktop/notifier.h"

namespace atelier {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

std::string reasonOf(GError* error) {
    std::string reason = error ? error->message : "no reason given";
    if (error) g_error_free(error);
    return reason;
}

class DbusNotifier final : public Notifier {
public:
    DbusNotifier(std::string appName, std::chrono::milliseconds timeout)
        : appName_(std::move(appName)), timeout_(timeout), cancellable_(g_cancellable_new()) {}
    ~DbusNotifier() override {
        if (bus_) g_object_unref(bus_);
        g_object_unref(cancellable_);
    }
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    bool show(const std::string& title, const std::string& body) override {
        if (g_cancellable_is_cancelled(cancellable_)) return false;
        if (!bus_) {
            GError* error = nullptr;
            bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable_, &error);
            if (!bus_) return unavailable(reasonOf(error));
        }
        GVariantBuilder actions;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        GVariantBuilder hints;
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        // app name, id to replace (none), icon, summary, body, actions, hints, expiry (the server's)
        GVariant* arguments = g_variant_new("(susssasa{sv}i)", appName_.c_str(), 0u, "", title.c_str(),
                                            body.c_str(), &actions, &hints, -1);
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            bus_, kService, kPath, kService, "Notify", arguments, G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, static_cast<int>(timeout_.count()), cancellable_, &error);
        if (reply) {
            g_variant_unref(reply);
            return true;
        }
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_error_free(error);
            return false;
        }
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
            g_error_free(error);
            log::warn(str("notifications: the notification service did not answer within ", timeout_.count(),
                          " ms; the notification is kept for later"));
            return false;
        }
        return unavailable(reasonOf(error));
    }

    void cancel() override { g_cancellable_cancel(cancellable_); }

private:
    bool unavailable(const std::string& reason) {
        if (!reported_)
            log::warn(str("notifications: no notification service (", reason,
                          "); the game goes on without desktop notifications"));
        reported_ = true;
        return false;
    }

    std::string appName_;
    std::chrono::milliseconds timeout_;
    GCancellable* cancellable_;
    GDBusConnection* bus_ = nullptr;
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<Notifier> makeDbusNotifier(const std::string& appName, std::chrono::milliseconds timeout) {
    return std::make_unique<DbusNotifier>(appName, timeout);
}

}  // namespace atelier
