#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace atelier::log {
namespace {

struct State {
    std::mutex mutex;
    Level level = Level::Info;
    bool toStderr = true;
    std::ofstream file;
    std::map<int, Sink> sinks;
    int nextSinkId = 1;
};

State& state() {
    static State s;
    return s;
}

const char* tag(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void write(Level lvl, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (lvl < s.level) return;
        if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", tag(lvl), int(message.size()), message.data());
        if (s.file.is_open()) {
            s.file << '[' << tag(lvl) << "] " << message << '\n';
            s.file.flush();
        }
        sinks = s.sinks;
    }
    // Outside the lock, so that a sink may log or remove itself.
    for (auto& [id, sink] : sinks)
        sink(lvl, message);
}

void setLevel(Level lvl) {
    std::lock_guard lock(state().mutex);
    state().level = lvl;
}

Level level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

std::optional<Level> parseLevel(std::string_view name) {
    if (name == "debug") return Level::Debug;
    if (name == "info") return Level::Info;
    if (name == "warn") return Level::Warn;
    if (name == "error") return Level::Error;
    return std::nullopt;
}

bool setFile(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    State& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().toStderr = enabled;
}

int addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextSinkId++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

}  // namespace atelier::log
