// Why the last import refused its file. An import that refuses a file notes
// the reason here; the batch runner's refusal line then names the file and
// the reason, so a shop knows what to mend without reading the code.
#pragma once

#include <filesystem>
#include <string>

namespace corvadet {

// Forgets the last reason: each import starts here.
void StartImportCheck();

// Notes `reason` (the first one noted since StartImportCheck stands) and gives
// false, the result of a refused import.
bool RefuseImportFile(const std::string& reason);

// The reason noted since the last StartImportCheck; empty when none.
const std::string& ImportRefusal();

// What keeps `file` from being read as an import file ("it is a folder, not a
// file"); empty when it is a file, or when it is not there (which the caller
// tells in its own way).
std::string ImportFileProblem(const std::filesystem::path& file);

}  // namespace corvadet
