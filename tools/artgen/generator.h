// The whole generator run: reads the catalogue (which fabric, make-up, eye and thumbnail names the
// items use) and the scene files (which interface art, backgrounds and sounds they ask for), paints
// everything, and writes it into the asset library's folder. Files whose bytes did not change are
// left alone; pictures, materials and sounds of the generator's own folders that nothing names any
// more are removed.
//
// What goes where, below RESOURCES_DIR:
//   GenTextures/<texture>.png     fabric patterns, every catalogue texture plus the whole set
//   SminkaTexture/<texture>.png   make-up looks and eye colours, plus "FaceDefault", "EyesDefault"
//   Thumbnails/<stem>.png         a picture of each item
//   ThumbMaterial/<stem>.mat.xml  the tile's material showing it ("top3_a.png" gives "top3_a")
//   UI/<name>.png                 interface art, flags "UI/Flag_<code>" (code without its "_")
//   Backgrounds/<name>.png        painted photo backgrounds
//   Sounds/<name>.wav             the six sound effects
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace atelier::artgen {

struct GenerateReport {
    int written = 0;
    int unchanged = 0;
    int failed = 0;
    int removed = 0;
    std::vector<std::string> files;  // every output, relative to the resources folder
};

// The scenes are read from RESOURCES_DIR/../Scenes and the fragments from RESOURCES_DIR/Scene; the
// catalogue from STREAMING_DIR/XML/FinishSingleApp1.xml. A missing catalogue is logged and the
// rest is still made.
GenerateReport generateAll(const std::filesystem::path& resources, const std::filesystem::path& streaming);

// One output file: its path below the resources folder and how to make its bytes.
struct Output {
    std::string file;
    std::function<std::vector<std::uint8_t>()> make;
};

// Every output of a run, without painting anything yet.
std::vector<Output> planOutputs(const std::filesystem::path& resources,
                                const std::filesystem::path& streaming);

}  // namespace atelier::artgen
