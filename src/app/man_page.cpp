// atelier_man_page FILE: writes the manual page of `atelier` (section 6), from the same table of
// options as `atelier --help`. The build runs it; the install puts the page in share/man/man6.
#include <cstdio>

#include "app/cli/options.h"
#include "engine/io/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: atelier_man_page FILE\n");
        return 2;
    }
    return atelier::files::writeText(argv[1], atelier::manPage()) ? 0 : 1;
}
