// A batch request that asks for the register's identity gets the identity body
// written to its target file.
#pragma once

#include <filesystem>
#include <string>

namespace corvadet {

// Batch runs only, while the running request asked for the identity
// (gbIdentToTarget, cmdtarget.h): writes gstrIdentBody as one line to the
// request's target file gstrReqFile, then clears the ask. Write modes
// (gnIdentWriteMode): 0 the file is recreated, 1 the line is appended, 2 the
// file named with the link's register number before the extension is
// recreated. Failures are silent; the file is replaced whole or not at all.
void WriteIdentToTarget();

// The target of mode 2: `target` with `number` inserted before the extension
// of its file name, or appended when the name has none.
std::filesystem::path PerRegisterTarget(const std::string& target, int number);

}  // namespace corvadet
