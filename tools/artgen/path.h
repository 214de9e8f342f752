// Path: closed outlines made of lines and curves, flattened to polygons as they are built.
// Filling follows the non-zero rule with coverage clamped at one, so outlines of the same turning
// sense unite and an outline of the opposite sense cuts a hole (see ring()).
#pragma once
#include <vector>

#include "tools/artgen/geometry.h"

namespace atelier::artgen {

class Path {
public:
    using Contour = std::vector<Pt>;

    Path& moveTo(Pt p);
    Path& lineTo(Pt p);
    Path& quadTo(Pt control, Pt end);
    Path& cubicTo(Pt control1, Pt control2, Pt end);
    Path& close();  // every contour is filled closed; this only starts the next one
    Path& add(const Path& other);

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }
    Path transformed(const Affine& transform) const;
    // Every contour turned to the same sense, so that overlapping pieces unite.
    Path united() const;
    Path reversed() const;

    static Path rect(float x, float y, float w, float h);
    static Path roundRect(float x, float y, float w, float h, float radius);
    static Path ellipse(float cx, float cy, float rx, float ry, int segments = 0);
    static Path circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
    static Path ring(float cx, float cy, float outer, float inner);
    static Path polygon(const std::vector<Pt>& points);
    static Path star(float cx, float cy, float outer, float inner, int points, float turn = 0);
    static Path heart(float cx, float cy, float size);
    // A smooth closed outline through the points (Catmull-Rom), for organic shapes.
    static Path smoothClosed(const std::vector<Pt>& points);

private:
    Contour& current();
    std::vector<Contour> contours_;
    bool open_ = false;
};

// The outline of a line of the given width along the points: one piece per segment with round
// joins and ends, all of one sense so that they unite when filled.
Path strokeLine(const std::vector<Pt>& points, float width, bool closed = false);
// The same along each contour of a path (a path's outline drawn as a line).
Path strokePath(const Path& path, float width);
// A smooth open line through the points (Catmull-Rom), flattened.
std::vector<Pt> smoothLine(const std::vector<Pt>& points, int stepsPerSpan = 10);

}  // namespace atelier::artgen
