// atelier_artgen RESOURCES_DIR STREAMING_DIR: paints every texture, thumbnail, interface picture
// and sound that the catalogue and the scenes name, into the asset library's folder.
// atelier_artgen --app-icons FOLDER NAME: paints the program's icon for the desktop's icon theme,
// as FOLDER/hicolor/<size>x<size>/apps/NAME.png for every size the install ships.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/image/image.h"
#include "engine/io/files.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/interface_art.h"

namespace {

constexpr int kThemeSizes[] = {48, 64, 128, 256, 512};

int writeAppIcons(const std::filesystem::path& folder, const std::string& name) {
    int failed = 0;
    for (int size : kThemeSizes) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = folder / "hicolor" / box / "apps" / (name + ".png");
        atelier::files::createDirectories(file.parent_path());
        if (!atelier::files::writeBytes(file, atelier::encodePng(atelier::artgen::appIcon(size)))) ++failed;
    }
    std::printf("atelier_artgen: %d icon sizes written, %d failed\n", int(std::size(kThemeSizes)) - failed,
                failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--app-icons") return writeAppIcons(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: atelier_artgen RESOURCES_DIR STREAMING_DIR\n"
                     "       atelier_artgen --app-icons FOLDER NAME\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const atelier::artgen::GenerateReport report = atelier::artgen::generateAll(resources, argv[2]);
    std::printf("atelier_artgen: %d files written, %d unchanged, %d removed, %d failed\n", report.written,
                report.unchanged, report.removed, report.failed);
    return report.failed == 0 ? 0 : 1;
}
