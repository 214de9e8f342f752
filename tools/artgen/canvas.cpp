/*
 * Turns vector outlines into per-pixel coverage and paints them onto a float RGBA picture. An
 * outline is carried from drawing units to pixels, its edges are clipped to a box and summed as
 * signed areas, and the running sum along each row becomes a mask. Shadows blur that mask first.
 * One blending step then asks the paint for a colour at each covered pixel's centre, mapped back
 * to drawing units.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace atelier::artgen {
namespace {

// Adds one edge's signed area to an accumulation buffer of `stride` floats a row; the running
// sum along a row is then the covered fraction of each pixel. Coordinates are already clipped to
// 0 <= x <= w; rows outside 0..h are skipped.
void accumulateEdge(std::vector<float>& acc, int stride, int h, Pt p0, Pt p1) {
    // A horizontal edge sweeps no height, so it adds nothing; leaving here also keeps the slope
    // below from dividing by zero.
    if (p0.y == p1.y) return;
    float dir = 1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    // An edge that starts above the box is first visited in row 0, so x moves along the slope to
    // where it meets y 0.
    if (p0.y < 0) x -= p0.y * dxdy;
    const int yStart = std::max(0, int(std::floor(p0.y)));
    const int yEnd = std::min(h, int(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = acc.data() + size_t(y) * size_t(stride);
        const float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        const float xa = std::min(x, xnext), xb = std::max(x, xnext);
        const float xaFloor = std::floor(xa);
        const int xai = int(xaFloor);
        const float xbCeil = std::ceil(xb);
        const int xbi = int(xbCeil);
        // The edge stays within one column in this row. Upright at x 2.25 over a full row, d is 1
        // and xmf 0.25: column 2 gets 0.75 and column 3 gets 0.25, so the running sum reads 0.75,
        // then 1 further right.
        if (xbi <= xai + 1) {
            const float xmf = 0.5f * (x + xnext) - xaFloor;
            row[xai] += d - d * xmf;
            row[xai + 1] += d * xmf;
        } else {
            // The edge crosses several columns. From x 0 to x 2 over a full row, s is 0.5 and a0
            // and am are 0.25: the columns get 0.25, 0.5 and 0.25, so the running sum reads 0.25,
            // 0.75, 1.
            const float s = 1.f / (xb - xa);
            const float xaf = xa - xaFloor;
            const float a0 = 0.5f * s * (1 - xaf) * (1 - xaf);
            const float xbf = xb - xbCeil + 1;
            const float am = 0.5f * s * xbf * xbf;
            row[xai] += d * a0;
            if (xbi == xai + 2) {
                row[xai + 1] += d * (1 - a0 - am);
            } else {
                const float a1 = s * (1.5f - xaf);
                row[xai + 1] += d * (a1 - a0);
                for (int xi = xai + 2; xi < xbi - 1; ++xi)
                    row[xi] += d * s;
                const float a2 = a1 + float(xbi - xai - 3) * s;
                row[xbi - 1] += d * (1 - a2 - am);
            }
            row[xbi] += d * am;
        }
        x = xnext;
    }
}

// Splits an edge where it crosses the box's left and right sides, and pins the parts outside to
// those sides: an edge left of the box still covers the whole row to its right.
void clippedEdge(std::vector<float>& acc, int stride, int w, int h, Pt a, Pt b) {
    Pt pieces[4] = {a};
    int count = 1;
    float ts[2];
    int nt = 0;
    for (float side : {0.f, float(w)}) {
        // The strict test leaves out edges that only touch a side or run along it, so b.x - a.x
        // cannot be zero here.
        if ((a.x - side) * (b.x - side) < 0) ts[nt++] = (side - a.x) / (b.x - a.x);
    }
    // An edge running leftwards meets the right side first, and the pieces must follow the edge
    // from a to b.
    if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
    for (int i = 0; i < nt; ++i)
        pieces[count++] = lerp(a, b, ts[i]);
    pieces[count++] = b;
    for (int i = 0; i + 1 < count; ++i) {
        Pt p = pieces[i], q = pieces[i + 1];
        p.x = std::clamp(p.x, 0.f, float(w));
        q.x = std::clamp(q.x, 0.f, float(w));
        accumulateEdge(acc, stride, h, p, q);
    }
}

// Averages over 2 * radius + 1 pixels along rows, then along columns. A running sum adds the pixel
// that enters the window and drops the one that leaves, so the work per pixel does not depend on
// the radius. Indices past the border repeat the border pixel.
std::vector<float> boxBlur(const std::vector<float>& src, int w, int h, int radius) {
    if (radius <= 0) return src;
    std::vector<float> tmp(src.size()), out(src.size());
    const float norm = 1.f / float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += src[size_t(y) * w + std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y) * w + x] = sum * norm;
            sum += src[size_t(y) * w + std::min(x + radius + 1, w - 1)];
            sum -= src[size_t(y) * w + std::max(x - radius, 0)];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -radius; y <= radius; ++y)
            sum += tmp[size_t(std::clamp(y, 0, h - 1)) * w + x];
        for (int y = 0; y < h; ++y) {
            out[size_t(y) * w + x] = sum * norm;
            sum += tmp[size_t(std::min(y + radius + 1, h - 1)) * w + x];
            sum -= tmp[size_t(std::max(y - radius, 0)) * w + x];
        }
    }
    return out;
}

}  // namespace

Paint solid(Rgba color) {
    return [color](Pt) { return color; };
}

Paint linear(Pt from, Rgba fromColor, Pt to, Rgba toColor) {
    const Pt axis = to - from;
    // The floor keeps the division valid when both points coincide; t is then 0 and the paint is
    // fromColor everywhere.
    const float len2 = std::max(axis.x * axis.x + axis.y * axis.y, 1e-6f);
    return [=](Pt p) {
        const float t = std::clamp(((p.x - from.x) * axis.x + (p.y - from.y) * axis.y) / len2, 0.f, 1.f);
        return mix(fromColor, toColor, t);
    };
}

Paint radial(Pt centre, float radius, Rgba inner, Rgba outer) {
    return [=](Pt p) { return mix(inner, outer, std::clamp(length(p - centre) / radius, 0.f, 1.f)); };
}

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {
    const Rgba pre{background.r * background.a, background.g * background.a, background.b * background.a,
                   background.a};
    std::fill(pixels_.begin(), pixels_.end(), pre);
}

void Canvas::setTransform(const Affine& transform) {
    transform_ = transform;
    // Kept in step with transform_, since composite needs the inverse for every pixel it paints.
    inverse_ = transform.inverse();
}

Canvas::Mask Canvas::rasterize(const Path& pixelPath, int margin) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : pixelPath.contours()) {
        for (Pt p : c) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    Mask m;
    // The box starts at the canvas's left edge or at the path, whichever is further right: the
    // coverage sum runs from the box's left side.
    m.x0 = std::clamp(int(std::floor(minX)) - margin, 0, width_);
    m.y0 = std::clamp(int(std::floor(minY)) - margin, 0, height_);
    const int x1 = std::clamp(int(std::ceil(maxX)) + margin, 0, width_);
    const int y1 = std::clamp(int(std::ceil(maxY)) + margin, 0, height_);
    m.w = x1 - m.x0;
    m.h = y1 - m.y0;
    if (m.w <= 0 || m.h <= 0) return {};
    // Two spare columns: an edge pinned to the right side has x equal to m.w and writes to columns
    // m.w and m.w + 1.
    const int stride = m.w + 2;
    std::vector<float> acc(size_t(stride) * size_t(m.h), 0.f);
    const Pt origin{float(m.x0), float(m.y0)};
    for (const auto& c : pixelPath.contours()) {
        for (size_t i = 0, n = c.size(); n > 1 && i < n; ++i) {
            clippedEdge(acc, stride, m.w, m.h, c[i] - origin, c[(i + 1) % n] - origin);
        }
    }
    m.coverage.resize(size_t(m.w) * size_t(m.h));
    for (int y = 0; y < m.h; ++y) {
        float sum = 0;
        for (int x = 0; x < m.w; ++x) {
            sum += acc[size_t(y) * stride + x];
            // The absolute value makes the outline's direction irrelevant, and the cap holds
            // overlaps of the same direction at full cover. Overlapping contours of opposite
            // direction cancel instead, which cuts holes.
            m.coverage[size_t(y) * m.w + x] = std::min(std::fabs(sum), 1.f);
        }
    }
    return m;
}

void Canvas::composite(const Mask& m, const Paint& paint, float opacity) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            const float cov = m.coverage[size_t(y) * m.w + x] * opacity;
            if (cov <= 1.f / 1024) continue;
            const int px = m.x0 + x, py = m.y0 + y;
            const Rgba src = paint(inverse_.apply({float(px) + 0.5f, float(py) + 0.5f}));
            const float a = std::clamp(src.a, 0.f, 1.f) * cov;
            Rgba& dst = pixels_[size_t(py) * width_ + px];
            // The stored colour is already multiplied by its alpha, so only the source is
            // multiplied here. White at a 0.5 over an empty pixel stores 0.5 in all four channels,
            // and pixel() gives back white at alpha 0.5.
            dst.r = src.r * a + dst.r * (1 - a);
            dst.g = src.g * a + dst.g * (1 - a);
            dst.b = src.b * a + dst.b * (1 - a);
            dst.a = a + dst.a * (1 - a);
        }
    }
}

void Canvas::fill(const Path& path, const Paint& paint, float opacity) {
    if (path.empty()) return;
    const Mask m = rasterize(path.transformed(transform_), 1);
    if (m.w > 0) composite(m, paint, opacity);
}

void Canvas::shadow(const Path& path, Rgba color, float blur, Pt offset) {
    const float scale = transform_.scale();
    // Two box blurs of this radius spread coverage by twice the radius, hence the margin below. At
    // a scale of 512, a blur of 0.03 gives radius 7 and margin 15.
    const int radius = std::max(1, int(blur * scale / 2));
    const Affine moved = transform_.then(Affine::translate(offset.x * scale, offset.y * scale));
    Mask m = rasterize(path.transformed(moved), radius * 2 + 1);
    if (m.w <= 0) return;
    m.coverage = boxBlur(boxBlur(m.coverage, m.w, m.h, radius), m.w, m.h, radius);
    composite(m, solid(color), 1);
}

void Canvas::paintAll(const Paint& paint) {
    Mask whole{0, 0, width_, height_, std::vector<float>(size_t(width_) * size_t(height_), 1.f)};
    composite(whole, paint, 1);
}

Rgba Canvas::pixel(int x, int y) const {
    const Rgba& p = pixels_[size_t(y) * width_ + x];
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Image Canvas::toImage(int channels) const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.channels = channels;
    // The loop writes three bytes for each pixel whatever the count, so channels must be at least
    // 3.
    image.pixels.resize(size_t(width_) * size_t(height_) * size_t(channels));
    for (int y = 0; y < height_; ++y) {
        // The canvas's top row is the image's last: images run bottom-up.
        std::uint8_t* out = image.at(0, height_ - 1 - y);
        for (int x = 0; x < width_; ++x, out += channels) {
            const Rgba c = pixel(x, y);
            out[0] = toByte(c.r);
            out[1] = toByte(c.g);
            out[2] = toByte(c.b);
            if (channels == 4) out[3] = toByte(c.a);
        }
    }
    return image;
}

}  // namespace atelier::artgen
