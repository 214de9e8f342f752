// atelier_artgen RESOURCES_DIR STREAMING_DIR: paints every texture, thumbnail, interface picture
// and sound that the catalogue and the scenes name, into the asset library's folder.
#include <cstdio>
#include <filesystem>

#include "tools/artgen/generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atelier_artgen RESOURCES_DIR STREAMING_DIR\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const atelier::artgen::GenerateReport report = atelier::artgen::generateAll(resources, argv[2]);
    std::printf("atelier_artgen: %d files written, %d unchanged, %d removed, %d failed\n", report.written,
                report.unchanged, report.removed, report.failed);
    return report.failed == 0 ? 0 : 1;
}
