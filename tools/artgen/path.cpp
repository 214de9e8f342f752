/*
 * Builds outlines as lists of points. Drawing calls extend the current contour and flatten curves
 * at once, while most shape functions write finished contours directly. close() and add() end the
 * current contour, so the next drawing call starts another. The turning sense of a contour carries
 * meaning throughout: shapes are built with positive area, a reversed piece cuts a hole, and
 * united() turns pieces alike so that overlaps join, which the strokes rely on.
 */
#include "tools/artgen/path.h"

#include <algorithm>
#include <cmath>

namespace atelier::artgen {
namespace {

// Segments per curve, whatever its size.
constexpr int curveSteps = 20;

// Shoelace formula. The sign gives the turning sense: positive is clockwise on screen, as y points
// down.
float signedArea(const Path::Contour& c) {
    float area = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Pt& p = c[i];
        const Pt& q = c[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only set the direction at those
// ends.
Pt catmullRom(Pt p0, Pt p1, Pt p2, Pt p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

Path::Contour& Path::current() {
    // Drawing on after close() without a moveTo starts at the first point of the last contour, or
    // at the origin when there is none.
    if (!open_) moveTo(contours_.empty() || contours_.back().empty() ? Pt{} : contours_.back().front());
    return contours_.back();
}

Path& Path::moveTo(Pt p) {
    contours_.push_back({p});
    open_ = true;
    return *this;
}

Path& Path::lineTo(Pt p) {
    current().push_back(p);
    return *this;
}

Path& Path::quadTo(Pt control, Pt end) {
    Contour& c = current();
    // A copy, because the pushes below may move the contour's storage.
    const Pt start = c.back();
    for (int i = 1; i <= curveSteps; ++i) {
        const float t = float(i) / curveSteps;
        c.push_back(lerp(lerp(start, control, t), lerp(control, end, t), t));
    }
    return *this;
}

Path& Path::cubicTo(Pt control1, Pt control2, Pt end) {
    Contour& c = current();
    const Pt start = c.back();
    for (int i = 1; i <= curveSteps; ++i) {
        const float t = float(i) / curveSteps;
        const Pt a = lerp(start, control1, t), b = lerp(control1, control2, t), d = lerp(control2, end, t);
        c.push_back(lerp(lerp(a, b, t), lerp(b, d, t), t));
    }
    return *this;
}

Path& Path::close() {
    open_ = false;
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    // Without this, a following lineTo would extend the last contour of the added path.
    open_ = false;
    return *this;
}

// A mirroring transform also reverses the turning sense of each contour.
Path Path::transformed(const Affine& transform) const {
    Path out;
    out.contours_.reserve(contours_.size());
    for (const Contour& c : contours_) {
        Contour moved;
        moved.reserve(c.size());
        for (Pt p : c)
            moved.push_back(transform.apply(p));
        out.contours_.push_back(std::move(moved));
    }
    return out;
}

Path Path::united() const {
    Path out = *this;
    for (Contour& c : out.contours_) {
        // Holes are turned too and so fill up: a ring() passed through here becomes a disc.
        if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
    }
    out.open_ = false;
    return out;
}

Path Path::reversed() const {
    Path out = *this;
    for (Contour& c : out.contours_)
        std::reverse(c.begin(), c.end());
    out.open_ = false;
    return out;
}

Path Path::rect(float x, float y, float w, float h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::roundRect(float x, float y, float w, float h, float radius) {
    // The radius is held to half the shorter side: a 40 by 10 box with radius 8 gets 5, which
    // makes a pill.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    if (r <= 0) return rect(x, y, w, h);
    Path p;
    Contour c;
    auto corner = [&](float cx, float cy, float startAngle) {
        for (int i = 0; i <= 10; ++i) {
            const float a = startAngle + float(i) / 10 * pi * 0.5f;
            c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
    };
    // The arcs run clockwise on screen from the top right, the same sense as rect(). The straight
    // sides need no points of their own, since they join one arc's end to the next arc's start.
    corner(x + w - r, y + r, -pi * 0.5f);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, pi * 0.5f);
    corner(x + r, y + r, pi);
    p.contours_.push_back(std::move(c));
    return p;
}

Path Path::ellipse(float cx, float cy, float rx, float ry, int segments) {
    // The count follows the larger radius: 40 gives 60 segments, while a radius below 1, as in
    // tile units, gets the minimum of 24.
    if (segments <= 0) segments = std::clamp(int(std::max(rx, ry) * 1.5f), 24, 160);
    Contour c;
    c.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = float(i) / float(segments) * 2 * pi;
        c.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    Path p;
    p.contours_.push_back(std::move(c));
    return p;
}

Path Path::ring(float cx, float cy, float outer, float inner) {
    Path p = ellipse(cx, cy, outer, outer);
    // The inner circle has to turn the other way, or the two would unite into a disc.
    p.add(ellipse(cx, cy, inner, inner).reversed());
    return p;
}

Path Path::polygon(const std::vector<Pt>& points) {
    Path p;
    p.contours_.push_back(points);
    return p;
}

Path Path::star(float cx, float cy, float outer, float inner, int points, float turn) {
    std::vector<Pt> c;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // The quarter turn back puts the first tip straight up; tips and notches then alternate.
        const float a = turn - pi * 0.5f + float(i) * pi / float(points);
        c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(c);
}

Path Path::heart(float cx, float cy, float size) {
    const float s = size * 0.5f;
    Path p;
    // Goes from the bottom tip up the left side to the notch, then mirrors those two curves down
    // the right side.
    p.moveTo({cx, cy + s * 0.95f})
        .cubicTo({cx - s * 0.3f, cy + s * 0.6f}, {cx - s * 1.1f, cy + s * 0.15f},
                 {cx - s * 1.0f, cy - s * 0.35f})
        .cubicTo({cx - s * 0.9f, cy - s * 0.95f}, {cx - s * 0.15f, cy - s * 1.0f}, {cx, cy - s * 0.45f})
        .cubicTo({cx + s * 0.15f, cy - s * 1.0f}, {cx + s * 0.9f, cy - s * 0.95f},
                 {cx + s * 1.0f, cy - s * 0.35f})
        .cubicTo({cx + s * 1.1f, cy + s * 0.15f}, {cx + s * 0.3f, cy + s * 0.6f}, {cx, cy + s * 0.95f})
        .close();
    return p;
}

Path Path::smoothClosed(const std::vector<Pt>& points) {
    const size_t n = points.size();
    Contour c;
    // Neighbours wrap around the list, so the seam is as smooth as the rest. Each span stops short
    // of t = 1, as the next one begins with that point.
    for (size_t i = 0; i < n; ++i) {
        const Pt p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n],
                 p3 = points[(i + 2) % n];
        for (int s = 0; s < 10; ++s)
            c.push_back(catmullRom(p0, p1, p2, p3, float(s) / 10));
    }
    Path p;
    p.contours_.push_back(std::move(c));
    return p;
}

std::vector<Pt> smoothLine(const std::vector<Pt>& points, int stepsPerSpan) {
    const size_t n = points.size();
    // One or two points have nothing to bend.
    if (n < 3) return points;
    std::vector<Pt> out;
    for (size_t i = 0; i + 1 < n; ++i) {
        // An open line has no neighbour beyond its ends, so the end point stands in for it.
        const Pt p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        const Pt p3 = points[std::min(i + 2, n - 1)];
        for (int s = 0; s < stepsPerSpan; ++s)
            out.push_back(catmullRom(p0, p1, p2, p3, float(s) / float(stepsPerSpan)));
    }
    out.push_back(points.back());
    return out;
}

Path strokeLine(const std::vector<Pt>& points, float width, bool closed) {
    Path out;
    const float h = width * 0.5f;
    const size_t n = points.size();
    if (n == 0) return out;
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Pt a = points[i], b = points[(i + 1) % n];
        const float len = length(b - a);
        // Repeated points have no direction, and dividing by their distance would spoil the
        // normal.
        if (len <= 1e-6f) continue;
        // The segment's direction turned by a quarter and scaled to half the width.
        const Pt normal{-(b.y - a.y) / len * h, (b.x - a.x) / len * h};
        out.add(Path::polygon({a + normal, b + normal, b - normal, a - normal}));
    }
    // Round joins only where the line turns enough for a notch to show.
    for (size_t i = 0; i < n; ++i) {
        const bool end = !closed && (i == 0 || i == n - 1);
        bool turns = end;
        if (!end) {
            const Pt a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
            const Pt u = b - a, v = c - b;
            const float lu = length(u), lv = length(v);
            // The cosine between the two directions: 0.995 is a turn of just under six degrees.
            turns = lu > 0 && lv > 0 && (u.x * v.x + u.y * v.y) / (lu * lv) < 0.995f;
        }
        if (turns) out.add(Path::ellipse(points[i].x, points[i].y, h, h, std::clamp(int(h * 3), 12, 48)));
    }
    // The segment pieces turn against the round joins, so without this they would cut holes in
    // each other.
    return out.united();
}

Path strokePath(const Path& path, float width) {
    Path out;
    // Contours count as closed, so the stroke also runs from the last point back to the first.
    for (const Path::Contour& c : path.contours())
        out.add(strokeLine(c, width, true));
    return out;
}

}  // namespace atelier::artgen
