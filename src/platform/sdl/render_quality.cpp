/*
 * Turns a quality mode into a step and, in Auto, moves one step down whenever a window of frames
 * averages too slow.
 */
#include "platform/sdl/render_quality.h"

namespace atelier {

std::optional<QualityMode> parseQualityMode(std::string_view text) {
    if (text == "low") return QualityMode::Low;
    if (text == "high") return QualityMode::High;
    if (text == "auto") return QualityMode::Auto;
    return std::nullopt;
}

QualityGovernor::QualityGovernor(QualityMode mode)
    : mode_(mode), step_(mode == QualityMode::Low ? kSteps - 1 : 0) {}

bool QualityGovernor::frame(double seconds, double targetSeconds) {
    // The last step has nothing below it, so judging stops there.
    if (mode_ != QualityMode::Auto || targetSeconds <= 0 || step_ == kSteps - 1) return false;
    total_ += seconds;
    if (++frames_ < kWindowFrames || total_ < kWindowSeconds) return false;
    // At a target of 1/60 s the limit is about 0.0208 s: 45 frames in a second average 0.0222 and
    // step down. Either way the next window starts from zero.
    const bool slow = total_ / frames_ > targetSeconds * 1.25;
    frames_ = 0;
    total_ = 0;
    if (!slow) return false;
    ++step_;
    return true;
}

RenderQuality QualityGovernor::quality() const {
    switch (step_) {
        case 0:
            return {1024, true};
        case 1:
            return {512, true};
        case 2:
            return {512, false};
        default:
            return {0, false, false, true};
    }
}

}  // namespace atelier
