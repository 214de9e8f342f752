// The doll's skin close up: the shared skin materials of her head and body get the fine relief
// of pores and wrinkles ("SminkaTexture/SkinDetail", a normal map that the renderer tiles over
// the model from three sides), subtle and only where the camera comes close. The skin tone and
// the make-up stay as they are: they are the materials' colour and decal, which this leaves alone.
#pragma once
#include <memory>

namespace atelier {

class AssetLibrary;
class Material;

// A tile covers 10 cm of the doll's 1.75 m: pores 2.5 mm apart, which show when the camera zooms
// in on her face, and fine wrinkles 5 mm apart, which still show in the make-up close-up.
inline constexpr float kSkinDetailTiling = 6.0f;  // tiles per metre of the model
inline constexpr float kSkinDetailStrength = 0.8f;

// Gives `skin` the relief; nothing (logged by the library) when the picture is missing.
void giveSkinDetail(const std::shared_ptr<Material>& skin, AssetLibrary& assets);

}  // namespace atelier
