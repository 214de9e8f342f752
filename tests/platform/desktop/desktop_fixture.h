// A desktop activity on the headless engine, with a temporary home folder and a notifier that
// records what it would have shown; folders and clock are the harness's own.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "platform/desktop/desktop_activity.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace atelier::testing {

class RecordingNotifier final : public Notifier {
public:
    bool show(const std::string& title, const std::string& body) override {
        std::lock_guard lock(mutex_);
        shown_.push_back(title + ": " + body);
        return true;
    }
    std::vector<std::string> shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> shown_;
};

// Polls until `done` holds or five seconds have passed; the activity's worker runs on its own.
inline bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class DesktopFixture : public ::testing::Test {
protected:
    DesktopSettings settings() const {
        DesktopSettings s;
        s.home = home.path();
        s.configHome = home.path() / ".config";
        s.notifier = notifier;
        s.offerDelay = std::chrono::milliseconds(0);
        return s;
    }
    // The game starts (again): a new activity on the same data folder.
    DesktopActivity& start() {
        activity.reset();
        activity = std::make_unique<DesktopActivity>(game.engine(), settings());
        return *activity;
    }
    void settle() {
        ASSERT_TRUE(waitFor([this] { return activity->workerIdle(); }));
    }
    // Messages the activity posted, as "object.method(text)".
    std::vector<std::string> posted() {
        std::vector<std::string> out;
        for (const NativeMessage& m : game.engine().messages().drain())
            out.push_back(m.object + "." + m.method + (m.text ? "(" + *m.text + ")" : ""));
        return out;
    }
    // A picture in the game's data folder, as the snapshot code writes it.
    std::string snapshot(const std::string& name = "Screenshot0.png") {
        const auto path = game.dataDir() / name;
        files::writeText(path, std::string("\x89PNG\r\n\x1a\n", 8) + "picture " + name);
        return path.string();
    }

    TempDir home{"atelier-desktop-home"};
    HeadlessGame game;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<DesktopActivity> activity;
};

}  // namespace atelier::testing
