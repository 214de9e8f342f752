// atelier_modelgen OUT_RESOURCES_DIR OUT_STREAMING_DIR [--preview DIR]
// Writes the doll and every garment model to OUT_RESOURCES_DIR/FBX/<name>.glb and the hiding rules
// to OUT_STREAMING_DIR/XML/Models.xml. With --preview, also a PNG picture of each model on the doll.
#include <cstdio>
#include <string>

#include "tools/modelgen/generator.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--preview")) {
        std::fprintf(stderr, "usage: %s OUT_RESOURCES_DIR OUT_STREAMING_DIR [--preview DIR]\n", argv[0]);
        return 2;
    }
    atelier::modelgen::GeneratorOutput output{argv[1], argv[2], argc == 5 ? argv[4] : ""};
    return atelier::modelgen::generateAll(output) ? 0 : 1;
}
