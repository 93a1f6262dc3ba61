// The command line of the simulator program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "regsim/simulator.h"

namespace corvadet::regsim {

struct ProgramOptions {
    Options line;                    // the line and its first register
    std::vector<int> registers{1};   // register numbers 1 to 16, as the program's /a counts them
    int helloType = 1;               // as a new register folder's Cassa.txt has it
    std::filesystem::path folder;    // empty: a temporary folder, removed at the end
    bool help = false;
};

// Reads argv; false with `error` on a bad option or value.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& out, std::string& error);

// What --help prints.
const char* ProgramHelp();

}  // namespace corvadet::regsim
