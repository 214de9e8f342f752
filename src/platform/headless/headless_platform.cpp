/*
 * Implements the windowless backend: keyboard edits go into a text handle, draws can be logged as
 * camera names, and opened addresses are collected in a list. The Handle is shared between the
 * caller of open() and the keyboard, so typed text shows at once in the handle the caller holds,
 * and closing that handle stops further edits.
 */
#include "platform/headless/headless_platform.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"

namespace atelier {

// confirm() sets done_ and clears active_, while close() only clears active_, so a holder can tell
// a confirmed text from an abandoned one.
class HeadlessKeyboard::Handle final : public KeyboardHandle {
public:
    explicit Handle(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    bool done() const override { return done_; }
    bool active() const override { return active_; }
    void close() override { active_ = false; }

    std::string text_;
    bool done_ = false;
    bool active_ = true;
};

std::shared_ptr<KeyboardHandle> HeadlessKeyboard::open(const std::string& text,
                                                       const KeyboardOptions& options) {
    options_ = options;
    // Typing goes to the newest handle; an earlier one lives on with its holder, its text and
    // flags unchanged.
    current_ = std::make_shared<Handle>(text);
    return current_;
}

bool HeadlessKeyboard::isOpen() const {
    return current_ && current_->active_ && !current_->done_;
}

void HeadlessKeyboard::type(const std::string& text) {
    if (isOpen()) current_->text_ += text;
}

void HeadlessKeyboard::backspace() {
    if (!isOpen() || current_->text_.empty()) return;
    // Drop one UTF-8 character: continuation bytes first, then its lead byte.
    auto& t = current_->text_;
    // For "é", bytes C3 A9, the loop drops A9 and the pop after it drops C3; for "a" the loop does
    // nothing.
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80)
        t.pop_back();
    if (!t.empty()) t.pop_back();
}

void HeadlessKeyboard::injectKey(std::string_view key) {
    if (key == "Return") confirm();
    if (key == "Backspace") backspace();
}

void HeadlessKeyboard::confirm() {
    if (!isOpen()) return;
    current_->done_ = true;
    current_->active_ = false;
}

HeadlessPlatform::HeadlessPlatform(ScreenSize screen, double frameTime)
    : screen_(screen), frameTime_(frameTime) {}

void HeadlessPlatform::draw(Scene& scene) {
    if (!recordCameras_) return;
    // Added before the passes are known, so a recorded frame with no camera still has its own,
    // empty entry.
    std::vector<std::string>& names = drawnCameras_.emplace_back();
    for (const CameraPass& pass : buildDrawList(scene).passes)
        names.push_back(pass.camera->object().name());
}

std::optional<Image> HeadlessPlatform::captureScreen() {
    return Image::filled(screen_.width, screen_.height, 3, 128, 128, 128);
}

bool isOpenableUrl(const std::string& url) {
    std::string lower = toLower(url);
    return startsWith(lower, "http://") || startsWith(lower, "https://") || startsWith(lower, "mailto:");
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log::warn(str("refused to open '", url, "': only http, https and mailto addresses are opened"));
        return false;
    }
    urls_.push_back(url);
    return true;
}

}  // namespace atelier
