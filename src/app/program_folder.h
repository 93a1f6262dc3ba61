// The program's folder of an interactive run: where setup.ini, the language
// files, the key templates and the model folders the start dialog makes live.
//
// Installed, the program's own folder holds only the executable and the
// shipped files lie in share/corvadet, which a user cannot write; so the
// windows look, in this order, at:
//  1. the folder the environment variable CORVADET_HOME names (it must hold
//     setup.ini listing a language; a language file it lacks is told by the
//     start dialog);
//  2. the current folder, when it holds setup.ini and a language file that
//     setup.ini lists (a shop's folder, or the build's data folder);
//  3. the user's own folder, $XDG_DATA_HOME/corvadet (~/.local/share/corvadet),
//     made on first start as a copy of the installed share/corvadet, found
//     from the executable's place (../share/corvadet), and brought in step
//     with it at every start (installed_files.h): an upgrade's new files reach
//     it, a file the user changed stays theirs.
// Batch runs keep their own rules (the batch configuration's folders).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvadet {

// What the choice sees of the environment.
struct ProgramFolderPlaces {
    std::string corvadetHome;          // CORVADET_HOME, empty when unset
    std::string xdgDataHome;           // XDG_DATA_HOME, empty when unset
    std::string home;                  // HOME, empty when unset
    std::filesystem::path current;     // the folder the program started in
    std::filesystem::path executable;  // the running program's file
};

struct ProgramFolder {
    std::filesystem::path folder;       // empty when none could be had
    std::string madeLine;               // the line telling the user what was made or renewed; empty otherwise
    std::string keptLine;               // the count of the files kept though they differ from the installed ones
    std::vector<std::string> logLines;  // for msg.log: that count, then each such file and what is known of it
    std::string problem;                // why there is no folder (one line); empty otherwise
};

// The installed shipped folder of `executable`: share/corvadet beside its bin/.
std::filesystem::path InstalledShare(const std::filesystem::path& executable);

// The running program's file.
std::filesystem::path ThisExecutable();

// The places of this process (its environment, current folder and executable).
ProgramFolderPlaces PlacesOfThisProcess();

// Chooses (and, for the user's own folder, makes) the program's folder.
ProgramFolder ChooseProgramFolder(const ProgramFolderPlaces& places);

// True when `folder` holds setup.ini and at least one language file it lists
// ([Lingue] l1, l2 ...: "name|tag" stands for Testi.tag).
bool HoldsSetupAndLanguage(const std::filesystem::path& folder);

// Why `folder` does not, in words that follow the folder's name ("is not
// there", "holds no setup.ini", "has a setup.ini that lists no language: ...", "lacks the
// language file its setup.ini lists: Testi.eng"); empty when it does.
std::string SetupProblem(const std::filesystem::path& folder);

}  // namespace corvadet
