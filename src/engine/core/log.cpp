/*
 * Sends each line that passes the level to standard error, the log file and the registered sinks.
 * One State, shared by the whole process, holds the settings and the open file, and its mutex is
 * taken by each public function that touches it. write does its own output under that lock, then
 * calls the sinks from a copy after releasing it.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace atelier::log {
namespace {

// The mutex is not recursive: rotate and writeToFile run with it already held and must not call
// the public functions.
struct State {
    std::mutex mutex;
    Level level = Level::Info;
    bool toStderr = true;
    Level stderrLevel = Level::Debug;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileSize = 0;
    std::uintmax_t rotateAt = kRotateAtBytes;
    // Ids only grow and the map is sorted by them, so sinks are called in the order they were
    // added.
    std::map<int, Sink> sinks;
    int nextSinkId = 1;
};

State& state() {
    // Built on first use, so logging also works while other static objects are being constructed.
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

std::filesystem::path oldFileOf(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".1");
}

// Moves the full file to "<file>.1" and starts a fresh one. When it cannot be moved (the folder
// went read-only, say), the file is started again in place: a capped log matters more than an
// old one.
void rotate(State& s) {
    if (s.file.is_open()) s.file.close();
    std::error_code error;
    std::filesystem::rename(s.filePath, oldFileOf(s.filePath), error);
    // Truncating is what empties the file in place when the rename failed.
    s.file.open(s.filePath, std::ios::out | std::ios::trunc);
    s.fileSize = 0;
}

void writeToFile(State& s, Level lvl, std::string_view message) {
    // Counts the brackets, the space and the newline: "[info] hello" takes 4 + 3 + 5 + 1 = 13
    // bytes.
    const std::uintmax_t length = std::strlen(tag(lvl)) + 3 + message.size() + 1;
    // An empty file is never rotated, so a line longer than the limit is still written, alone at
    // the top.
    if (s.fileSize > 0 && s.fileSize + length > s.rotateAt) rotate(s);
    // The reopening in rotate may have failed; the line is then left out of the file.
    if (!s.file.is_open()) return;
    s.file << '[' << tag(lvl) << "] " << message << '\n';
    s.file.flush();
    s.fileSize += length;
}

}  // namespace

void write(Level lvl, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (lvl < s.level) return;
        if (s.toStderr && lvl >= s.stderrLevel)
            std::fprintf(stderr, "[%s] %.*s\n", tag(lvl), int(message.size()), message.data());
        if (s.file.is_open()) writeToFile(s, lvl, message);
        // A sink removed by another thread after this copy may still receive this one line.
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

bool setFile(const std::filesystem::path& path, std::uintmax_t rotateAtBytes) {
    std::lock_guard lock(state().mutex);
    State& s = state();
    if (s.file.is_open()) s.file.close();
    s.filePath = path;
    s.rotateAt = rotateAtBytes;
    if (path.empty()) return true;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file that does not exist yet reports an error here and counts as empty.
    s.fileSize = error ? 0 : size;
    if (s.fileSize >= s.rotateAt) {
        rotate(s);
    } else {
        s.file.open(path, std::ios::app);
    }
    return s.file.is_open();
}

void setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().toStderr = enabled;
}

void setStderrLevel(Level lvl) {
    std::lock_guard lock(state().mutex);
    state().stderrLevel = lvl;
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
