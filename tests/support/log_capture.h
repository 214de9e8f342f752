// Collects the log lines written while it lives, so that tests can check that a failure was reported.
#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace atelier::testing {

class LogCapture {
public:
    LogCapture() {
        id_ = log::addSink([this](log::Level level, std::string_view line) {
            if (level >= log::Level::Warn) lines_.emplace_back(line);
        });
    }
    ~LogCapture() { log::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& warnings() const { return lines_; }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace atelier::testing
