/*
 * Puts the static turn flag back to false between runs.
 */
#include "viewer/statics.h"

#include "viewer/rotate_girl.h"

namespace atelier {

void resetViewerStatics() {
    RotateGirl::isRotateDoll = false;
}

}  // namespace atelier
