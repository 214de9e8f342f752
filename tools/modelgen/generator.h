// The whole run of the generator: every model and the hiding rules, written where the game reads
// them; files whose bytes did not change are left untouched.
#pragma once
#include <filesystem>

namespace atelier::modelgen {

struct GeneratorOutput {
    std::filesystem::path resources;  // the asset library's root: models go to FBX/
    std::filesystem::path streaming;  // the streaming-assets folder: XML/Models.xml
    std::filesystem::path preview;    // when not empty, a PNG per model goes here
};

// False (with a line on stderr) when a file cannot be written.
bool generateAll(const GeneratorOutput& output);

}  // namespace atelier::modelgen
