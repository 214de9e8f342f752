// Log: leveled diagnostic lines to standard error and to a file in the persistent data folder.
// Standard error may keep a higher level than the file, so that the terminal shows only warnings
// while the file keeps the whole story.
// Game code quotes some lines exactly (tests read them back through a sink), so the text of a
// line is never decorated inside the message; the level and time go in front of it on output.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace atelier::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void write(Level level, std::string_view message);
inline void debug(std::string_view message) {
    write(Level::Debug, message);
}
inline void info(std::string_view message) {
    write(Level::Info, message);
}
inline void warn(std::string_view message) {
    write(Level::Warn, message);
}
inline void error(std::string_view message) {
    write(Level::Error, message);
}

// Lines below this level are dropped before they reach standard error, the file or a sink.
void setLevel(Level level);
Level level();
std::optional<Level> parseLevel(std::string_view name);  // "debug", "info", "warn", "error"

// Appends to this file from now on; an empty path closes it. False when it cannot be opened.
// The file never grows much past `rotateAtBytes`: before a line would take it past that size, it
// is renamed to "<file>.1" (replacing the one before) and a fresh file is started, so at most one
// old file is kept. A file that is already too big when it is set is rotated first.
constexpr std::uintmax_t kRotateAtBytes = 4 * 1024 * 1024;
bool setFile(const std::filesystem::path& path, std::uintmax_t rotateAtBytes = kRotateAtBytes);
void setStderrEnabled(bool enabled);
// Standard error shows only lines of this level and above (and never below `level()`); the file
// and the sinks are not affected. Debug, that is every line that passes, until set.
void setStderrLevel(Level level);

// Sinks see every line that passes the level, in order; tests use them to read log lines.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

}  // namespace atelier::log
