// Shared by the text tests: the installed fonts they measure with, and a log capture for the
// lines that report missing fonts and bad text.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/font_set.h"

namespace atelier::testing {

inline FontFaceSpec family(std::string name, std::string language = {}) {
    FontFaceSpec spec;
    spec.family = std::move(name);
    spec.language = std::move(language);
    return spec;
}

inline FontFaceSpec fontFile(std::filesystem::path file, int faceIndex = 0) {
    FontFaceSpec spec;
    spec.file = std::move(file);
    spec.faceIndex = faceIndex;
    return spec;
}

// Loaded once per test binary: FreeType and fontconfig start-up is the slow part.
inline std::shared_ptr<FontSet> latinFonts() {
    static auto fonts = FontSet::load({family("Noto Sans")});
    return fonts;
}

// Latin first, then Simplified Chinese: a Chinese character must come from the second face.
inline std::shared_ptr<FontSet> latinThenChineseFonts() {
    static auto fonts = FontSet::load({family("Noto Sans"), family("Noto Sans CJK", "zh-cn")});
    return fonts;
}

class LogCapture {
public:
    LogCapture() {
        id_ = log::addSink([this](log::Level, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { log::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool saw(std::string_view part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace atelier::testing
