// The generator's whole output, written once per test run into a temporary asset tree, so that
// the tests read exactly what the build ships.
#pragma once
#include <filesystem>

#include "support/temp_dir.h"
#include "tools/modelgen/generator.h"

namespace atelier::modelgen::testing {

inline const std::filesystem::path& generatedAssets() {
    static atelier::testing::TempDir dir("atelier-modelgen");
    static const bool written = generateAll({dir / "Resources", dir / "StreamingAssets", {}});
    (void)written;
    return dir.path();
}

}  // namespace atelier::modelgen::testing
