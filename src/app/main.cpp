// atelier: the dress-up game. See `atelier --help`.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/run_app.h"
#include "platform/desktop/process_memory.h"

int main(int argc, char** argv) {
    atelier::keepHeapCompact();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = atelier::parseOptions(args, &error);
    // A bad command line ends with status 2 and prints the usage to the error stream, whereas
    // --help prints it to standard output and ends with 0.
    if (!options) {
        std::cerr << "atelier: " << error << "\n" << atelier::usage();
        return 2;
    }
    return atelier::runApp(*options);
}
