// Camera: draws the layers of its culling mask, in depth order among cameras, into its viewport.
// Screen points are pixels with the origin at the bottom left; their z is the distance in front of
// the camera along its view direction (its local +z).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

enum class Projection { Perspective, Orthographic };
enum class ClearFlags { Color, Depth, Nothing };

class Camera final : public ComponentBase<Camera> {
public:
    Projection projection = Projection::Perspective;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;       // nothing nearer than this is drawn, world units
    float farClip = 1000;        // nothing farther than this is drawn, world units
    float depth = 0;             // cameras draw from the lowest depth up
    int cullingMask = -1;        // bit n: layer n is drawn
    ClearFlags clearFlags = ClearFlags::Color;
    Color background{0.1f, 0.1f, 0.12f, 1};
    Vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen

    bool orthographic() const { return projection == Projection::Orthographic; }
    float aspect() const;           // width / height of its pixel rectangle
    Vec4 pixelRect() const;         // x, y, width, height in pixels
    Mat4 worldToCamera() const;     // view matrix, left-handed: +z in front
    Mat4 projectionMatrix() const;  // to clip space in OpenGL's convention
    // The same lens onto a picture of width / height `aspect` (an offscreen picture of its own).
    Mat4 projectionMatrix(float aspect) const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray screenPointToRay(Vec3 screen) const;
    bool drawsLayer(int layer) const { return (cullingMask >> layer) & 1; }

protected:
    bool runsSteps() const override { return false; }
};

}  // namespace atelier
