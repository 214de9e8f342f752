// glTF 2.0 binary (.glb) files: one JSON chunk and one binary chunk, every array in the binary
// chunk. Numbers are printed the same way every run, so the same model gives the same bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/modelgen/model.h"

namespace atelier::modelgen {

std::vector<std::uint8_t> writeGlb(const Model& model);

}  // namespace atelier::modelgen
