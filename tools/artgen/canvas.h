// Canvas: an RGBA picture that paths are painted onto with exact anti-aliased coverage (the area
// of each pixel that the outline covers), then handed to the engine as a bottom-up Image.
// Painters draw in their own units through the canvas transform; paints are asked for the colour
// at a point in those same units.
#pragma once
#include <functional>
#include <vector>

#include "engine/image/image.h"
#include "tools/artgen/color.h"
#include "tools/artgen/path.h"

namespace atelier::artgen {

using Paint = std::function<Rgba(Pt)>;

Paint solid(Rgba color);
Paint linear(Pt from, Rgba fromColor, Pt to, Rgba toColor);
Paint radial(Pt centre, float radius, Rgba inner, Rgba outer);

class Canvas {
public:
    Canvas(int width, int height, Rgba background = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    // Drawing units to pixels; painters set it once (for example 256 pixels for 100 units).
    void setTransform(const Affine& transform);
    const Affine& transform() const { return transform_; }

    void fill(const Path& path, const Paint& paint, float opacity = 1);
    void fill(const Path& path, Rgba color) { fill(path, solid(color), 1); }
    // A soft shadow of the path: its coverage blurred over `blur` units, moved by `offset`.
    void shadow(const Path& path, Rgba color, float blur, Pt offset = {});
    // Every pixel's colour through `paint`, over the whole picture (patterns drawn pixel by pixel).
    void paintAll(const Paint& paint);

    Rgba pixel(int x, int y) const;  // straight colour; (0, 0) is the top left pixel

    // Bottom-up rows as the engine's images have them; 3 channels drop alpha.
    Image toImage(int channels = 4) const;

private:
    // Coverage of the path in pixels, over a box of the canvas; empty when it misses the canvas.
    struct Mask {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<float> coverage;
    };
    Mask rasterize(const Path& pixelPath, int margin) const;
    void composite(const Mask& mask, const Paint& paint, float opacity);

    int width_, height_;
    Affine transform_;
    Affine inverse_;
    std::vector<Rgba> pixels_;  // premultiplied, top row first
};

}  // namespace atelier::artgen
