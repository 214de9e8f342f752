// A model drawn alone on a transparent square picture, for the item tiles of the catalogue: the
// tile then shows the very model the doll gets. Lit the way the game lights the doll (a warm key
// light from the upper left, a cool fill from the right, light from the sky and the floor and a
// rim along the outline) in linear light with the game's tone curve, drawn from both sides so the
// inside of a garment shows through its neckline, and smoothed by supersampling.
#pragma once
#include <vector>

#include "engine/image/image.h"
#include "tools/modelgen/model.h"

namespace atelier::modelgen {

// Where the picture looks from: `yaw` turns the model about the vertical axis (positive brings
// her left side, +x, towards the viewer), `pitch` looks down on it from above. Radians.
struct PictureView {
    float yaw = 0;
    float pitch = 0;
};

// From the model's space to the picture's: x right, y up, z towards the viewer.
glm::mat3 pictureRotation(const PictureView& view);

// What a material shows instead of its own colour: the catalogue item's colour times its grey
// pattern (256 px, the shader multiplies), repeated `tiling` times per pattern unit as on the doll.
struct PictureTint {
    int material = 0;
    vec3 colour{1};
    const Image* pattern = nullptr;
    float tiling = 1;
};

struct PictureModel {
    const Model* model = nullptr;
    std::vector<PictureTint> tints{};
};

// `size` x `size` RGBA, straight alpha; the models' bounds as seen fill `fill` of the picture's
// larger side, centred.
Image renderModelPicture(const std::vector<PictureModel>& models, const PictureView& view, int size,
                         float fill = 0.8f);

}  // namespace atelier::modelgen
