// Face textures for "SminkaTexture/": the make-up looks that become the head's decal (transparent
// where the skin shows, so the skin tone stays the body's colour) and the eye textures of the eye
// material.
//
// The head's texture runs around the head by angle, with the face in the middle (u 0.5) and v up
// from the neck; the doll's brows, lashes and lips are pieces of their own, so a look paints what
// lies on the skin around them: eyeshadow, liner, blush and the lip colour. Each eye maps the whole
// eye texture with the iris at its centre.
#pragma once
#include <string>
#include <string_view>

#include "engine/image/image.h"
#include "tools/artgen/color.h"
#include "tools/artgen/geometry.h"

namespace atelier::artgen {

// Where the head model puts the face in its texture (tools/modelgen, faceLayout): the eyes' centres
// lie eyeOffset either side of u 0.5 at v eyeV, the mouth at v mouthV.
struct FaceLayout {
    float eyeOffset = 0.0845f;
    float eyeV = 0.576f;
    float mouthV = 0.289f;
};

// The colours of a make-up look, for its thumbnail.
struct MakeupColors {
    Rgba lips;
    Rgba shadow;       // alpha is how strongly the look wears it
    Rgba shadowOuter;  // alpha 0 when the look has a single shade
    Rgba blush;
    bool sparkle = false;
};
MakeupColors makeupColorsFor(std::string_view textureName, Rgba itemColor);

// The look a make-up texture name asks for ("Smoky", "Berry", "Glam" ...); an unknown name gets a
// look chosen by its hash, in the item's colour.
std::string makeupLookFor(std::string_view textureName);
Image makeMakeup(std::string_view textureName, Rgba itemColor, int size = 512, const FaceLayout& face = {});
// The doll's face before any make-up is chosen: a touch of colour on the lips only.
Image makeBareFace(int size = 512, const FaceLayout& face = {});

// Irises of the colour that the name says ("EyesBlue", "Hazel"), or of the item colour.
Rgba irisColorFor(std::string_view textureName, Rgba itemColor);
Image makeEyes(std::string_view textureName, Rgba itemColor, int size = 256);

}  // namespace atelier::artgen
