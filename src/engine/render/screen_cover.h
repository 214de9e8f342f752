// Whether a camera's drawing leaves nothing of the cameras drawn before it to see, so that the
// frame can skip them: the camera fills the screen, clears depth, and one of its opaque items is
// an unlit flat quad (four corners, two triangles) over all of its view, in front of the near
// plane and short of the far one. Such a quad writes every pixel of the screen whatever was drawn
// there before: the intro's painting over the dress-up screen and its doll. Lit items are left
// out (their back faces are culled) and so is anything blended or cut out.
#pragma once
#include "engine/render/draw_list.h"

namespace atelier {

bool hidesEarlierPasses(const CameraPass& pass);

}  // namespace atelier
