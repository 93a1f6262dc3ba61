// corvadet: the program's entry.
#include "core/globals.h"

#include <cstdio>
#include <filesystem>

int main() {
    corvadet::ResetCoreGlobals();
    corvadet::gCassaDir = std::filesystem::current_path();
    std::fprintf(stderr, "corvadet: run state ready; start-up is not built yet.\n");
    return 0;
}
