// What every fuzz target shares: a quiet log (a log line per input would slow the runs tenfold;
// the log is no part of what is tested) and the bytes as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace atelier::fuzz {

inline void quietLog() {
    log::setStderrEnabled(false);
    log::setLevel(log::Level::Error);
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The source tree, for the shipped content that some parsers read their input against.
inline std::filesystem::path sourceDir() {
    return ATELIER_SOURCE_DIR;
}

}  // namespace atelier::fuzz
