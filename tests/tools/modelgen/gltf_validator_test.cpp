// Every model the generator writes passes the Khronos glTF validator with no errors. The
// validator runs on node from the npm package gltf-validator, which scripts/setup.sh installs into
// the build folder when node is there; without node or the package the test says so and skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "generated_assets.h"

namespace atelier::modelgen {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    *status = pclose(pipe);
    return out;
}

fs::path validatorModules() {
    if (const char* dir = std::getenv("ATELIER_GLTF_VALIDATOR_MODULES")) return dir;
    return fs::path(ATELIER_NPM_DIR) / "node_modules";
}

TEST(GltfValidator, EveryGeneratedModelHasNoErrors) {
    int status = 0;
    run("node --version > /dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "node is not installed: the glTF validator cannot run";
    const fs::path modules = validatorModules();
    if (!fs::exists(modules / "gltf-validator"))
        GTEST_SKIP() << "the npm package gltf-validator is not in " << modules.string()
                     << " (scripts/setup.sh installs it when node is there)";

    std::string command =
        "node '" +
        (fs::path(std::getenv("ATELIER_SOURCE_DIR") ? std::getenv("ATELIER_SOURCE_DIR") : ".") /
         "tests/tools/modelgen/validate_gltf.js")
            .string() +
        "' '" + modules.string() + "'";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(testing::generatedAssets() / "Resources" / "FBX")) {
        if (entry.path().extension() != ".glb") continue;
        command += " '" + entry.path().string() + "'";
        ++files;
    }
    ASSERT_GT(files, 70);
    const std::string report = run(command + " 2>&1", &status);
    ASSERT_EQ(status, 0) << report;
    std::istringstream lines(report);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        ++checked;
        EXPECT_EQ(line.substr(0, 2), "0 ") << line;
    }
    EXPECT_EQ(checked, files);
}

}  // namespace
}  // namespace atelier::modelgen
