// The doll's picture for a saved look: what the doll camera ("Main Camera2") draws, from a place
// of its own that frames the whole figure (the pedestal "Postolje" and everything it carries),
// level and from the direction the camera looks, into an offscreen picture. The camera's zoom and
// the close-up of an open item list change nothing in it, and the interface cameras stay on.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/platform.h"

namespace atelier {

class Camera;
class Engine;
class Scene;

inline constexpr ScreenSize kDollPictureSize{256, 384};

// The view (world to camera) from which `camera`'s lens shows all of `figure`, upright, in a
// picture of `size`, with a small margin.
Mat4 fullFigureView(const Camera& camera, const Bounds& figure, ScreenSize size);

// Starts drawing the doll's picture of kDollPictureSize; none without the doll, its camera or a
// picture from the platform.
std::unique_ptr<ScreenCapture> startDollPicture(Engine& engine, Scene& scene);

}  // namespace atelier
