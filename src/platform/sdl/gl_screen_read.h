// Reading the drawn frame back from OpenGL, rows from the bottom, RGB 8 bits a channel.
// readScreenNow() waits until the frame is drawn; startScreenRead() queues the read behind the
// frame's drawing into a buffer of its own and lets the caller take the pixels frames later, once
// the driver is done (a software driver may still finish the frame at the read). Both read four
// bytes a pixel; readScreenNow() drops the alpha, and so does a later read on a window with alpha
// bits, while on an opaque window it keeps the four channels (alpha 255), which saves a pass over
// the pixels and lets the picture go to the GPU as it is. A multisampled window framebuffer is
// resolved first.
// Need a current OpenGL context; a pending read must be dropped before the context goes.
#pragma once
#include <memory>

#include "engine/image/image.h"
#include "engine/scene/platform.h"

namespace atelier {

Image readScreenNow(ScreenSize drawable);
std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable);

}  // namespace atelier
