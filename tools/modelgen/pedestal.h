// The round stage the doll stands on in the dress-up scene, "FBX/Pedestal": a cushioned top in a
// soft, velvety pink with a rounded edge, a gold piping where it meets a deeper pink plinth. In the
// doll's units (metres, y up), its top at y = 0 where her feet stand, centred under her.
#pragma once
#include "tools/modelgen/model.h"

namespace atelier::modelgen {

inline constexpr const char* kPedestalName = "Pedestal";

Model buildPedestal();

}  // namespace atelier::modelgen
