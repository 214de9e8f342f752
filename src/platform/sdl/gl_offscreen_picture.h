// One camera's pass drawn into a framebuffer of its own (colour, depth and stencil of the asked
// size, single-sampled) and read back without holding up the frame: the read is queued behind the
// drawing into a pixel buffer and its pixels are taken once the driver is done, a frame or so
// later. The picture is RGB 8 bits a channel, rows from the bottom, as a screen capture is.
// Needs a current OpenGL context; a pending read must be dropped before the context goes.
#pragma once
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/scene/platform.h"

namespace atelier {

class GlRenderer;

// None when the size is empty or the framebuffer cannot be made (logged).
std::unique_ptr<ScreenCapture> drawOffscreenPicture(GlRenderer& renderer, const CameraPass& pass,
                                                    ScreenSize size);

}  // namespace atelier
