// A quick CPU picture of models, to look at what the generator makes: orthographic views from the
// front, the left side and the back, side by side, with a depth buffer and soft normal shading.
#pragma once
#include <vector>

#include "engine/image/image.h"
#include "tools/modelgen/model.h"
#include "tools/modelgen/sdf.h"

namespace atelier::modelgen {

struct PreviewModel {
    const Model* model = nullptr;
    glm::mat4 transform{1};
};

// `height` pixels high; each view frames `focus`, or else the union of the models' bounds. RGB.
Image renderPreview(const std::vector<PreviewModel>& models, int height, const Box3* focus = nullptr);

}  // namespace atelier::modelgen
