// The camera holder's position per layer slot: putting an item on glides the camera to frame the
// part of the doll that the slot dresses, and most buttons glide it back to the full view.
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "viewer/rotate_girl.h"

namespace atelier {

Vec3 Parser::getCameraVector(int index) {
    log::debug(str("getCameraVector:", index));
    if (listCameraMove.empty()) {
        listCameraMove = {{-6.3799f, 27.4836f, 5.9548f},     {-6.4f, 27.2988f, 6.2522f},
                          {-6.420025f, 26.8283f, 7.027925f}, {0, 0.1f, 0},
                          {-6.41f, 27.0168f, 6.598f},        {-6.44f, 26.602f, 7.1382f},
                          {-6.4f, 27.0168f, 6.2607f},        {-6.40499f, 27.3736f, 5.8948f},
                          {-6.3799f, 27.4236f, 5.8648f}};
    }
    if (index < 0 || index >= int(listCameraMove.size())) {
        log::debug("return ZERO");
        return Vec3(0);
    }
    const Vec3 row = listCameraMove[size_t(index)];
    return {row.x, row.y - 0.1f, row.z};
}

void MainClass::ZoomGirlIn(int indexL) {
    if (rotationScript) rotationScript->Target(Parser::getCameraVector(indexL));
}

void MainClass::ZoomGirlOut() {
    if (rotationScript) rotationScript->RestartToStartValue();
}

}  // namespace atelier
