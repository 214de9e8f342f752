// Face textures for "SminkaTexture/": the make-up looks that become the head's decal (transparent
// where the skin shows, so the skin tone stays the body's colour) and the eye textures of the eye
// material. Both follow the head's face layout: the face fills the texture square, the eyes sit
// at v 0.6 on either side of the middle, the lips at v 0.3.
//
// Every make-up look carries the doll's own brows, lash lines and lip tone too, because putting a
// look on replaces the whole decal: a look without them would take her brows away.
#pragma once
#include <string>
#include <string_view>

#include "engine/image/image.h"
#include "tools/artgen/color.h"
#include "tools/artgen/geometry.h"

namespace atelier::artgen {

// Positions in the texture square from its top left corner (v = 1 - y).
struct FaceLayout {
    Pt leftEye{0.33f, 0.40f};
    Pt rightEye{0.67f, 0.40f};
    float eyeWidth = 0.17f;
    Pt lips{0.5f, 0.70f};
    float lipsWidth = 0.2f;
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
// The doll's face before any make-up is chosen: brows, lashes, a natural lip.
Image makeBareFace(int size = 512, const FaceLayout& face = {});

// Irises of the colour that the name says ("EyesBlue", "Hazel"), or of the item colour.
Rgba irisColorFor(std::string_view textureName, Rgba itemColor);
Image makeEyes(std::string_view textureName, Rgba itemColor, int size = 256, const FaceLayout& face = {});

}  // namespace atelier::artgen
