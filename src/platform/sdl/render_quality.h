// How much the renderer spends on the look of the 3D scene, and the governor that lowers it when
// frames come too slowly. Steps from the best: a 1024 px shadow map with multisampling, a 512 px
// map, the same without multisampling, no shadow map, plain lighting and no skin's fine relief.
// `--quality high` keeps the first step and
// `--quality low` the last; by default the governor starts high and steps down, never up again, after
// a second (and ten frames) of frames that miss the target by a quarter (a single stall, such as loading a
// model, does not count: the average of the window must be slow).
#pragma once
#include <optional>
#include <string_view>

namespace atelier {

enum class QualityMode { Auto, Low, High };
std::optional<QualityMode> parseQualityMode(std::string_view text);

struct RenderQuality {
    int shadowMapSize = 1024;   // 0: no shadow
    bool smoothEdges = true;    // multisampling, or FXAA on a window without it
    bool surfaceDetail = true;  // the skin's pores and fine wrinkles close up
    bool plainLight = false;    // lit surfaces without relief or the key light's highlight
    bool operator==(const RenderQuality&) const = default;
};

class QualityGovernor {
public:
    static constexpr int kSteps = 4;
    // Frames are judged in windows of at least this many frames and this long.
    static constexpr int kWindowFrames = 10;
    static constexpr double kWindowSeconds = 1.0;

    explicit QualityGovernor(QualityMode mode = QualityMode::Auto);

    // The seconds since the previous frame, against the target's seconds a frame (0: no target,
    // nothing is judged). True when the quality changed.
    bool frame(double seconds, double targetSeconds);
    RenderQuality quality() const;
    int step() const { return step_; }

private:
    QualityMode mode_;
    int step_ = 0;
    int frames_ = 0;
    double total_ = 0;
};

}  // namespace atelier
