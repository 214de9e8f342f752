/*
 * Sets the detail normal map, its tiling and its strength on a shared material, which stays
 * untouched when the texture is missing.
 */
#include "catalogue/skin_detail.h"

#include "engine/assets/asset_library.h"
#include "engine/scene/material.h"

namespace atelier {

void giveSkinDetail(const std::shared_ptr<Material>& skin, AssetLibrary& assets) {
    if (!skin) return;
    auto detail = assets.texture("SminkaTexture/SkinDetail");
    if (!detail) return;
    skin->setTexture("_DetailNormalMap", detail);
    skin->setTextureScale("_DetailNormalMap", {kSkinDetailTiling, kSkinDetailTiling});
    skin->setNumber("_DetailNormalMapScale", kSkinDetailStrength);
}

}  // namespace atelier
