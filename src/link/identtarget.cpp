#include "link/identtarget.h"

#include <filesystem>
#include <system_error>

#include "core/failure.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "core/switches.h"
#include "core/text.h"
#include "link/cmdtarget.h"
#include "platform/atomic_file.h"

namespace corvadet {

namespace {

enum WriteMode : int { kRecreate = 0, kAppend = 1, kPerRegister = 2 };

// The body came from the line: a control byte in it would break the one line
// of the file.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return text + "\r\n";
}

}  // namespace

std::filesystem::path PerRegisterTarget(const std::string& target, int number) {
    std::filesystem::path path(target);
    const std::string digits = Format(number, "0");
    std::filesystem::path name = path.filename();
    if (name.has_extension() && !name.stem().empty()) {
        name = name.stem().string() + digits + name.extension().string();
    } else {
        name = name.string() + digits;
    }
    return path.parent_path() / name;
}

void WriteIdentToTarget() {
    if (gbInteractive || !gbIdentToTarget) return;
    gbIdentToTarget = false;
    if (gstrReqFile.empty()) return;
    const std::string line = OneLine(gstrIdentBody);
    std::filesystem::path target(gstrReqFile);
    bool written = false;
    switch (gnIdentWriteMode) {
        case kAppend: {
            std::string bytes;
            std::error_code ec;
            written = (!std::filesystem::exists(target, ec) || platform::ReadWholeFile(target, bytes)) &&
                      platform::WriteFileAtomic(target, bytes + line);
            break;
        }
        case kPerRegister:
            target = PerRegisterTarget(gstrReqFile, gLink.nCassa);
            written = platform::WriteFileAtomic(target, line);
            break;
        default: written = platform::WriteFileAtomic(target, line); break;
    }
    // As a table copied to its target: a job that reads the file must learn it is not there.
    if (!written) {
        std::error_code ec;
        ReportUnwrittenFile(std::filesystem::absolute(target, ec));
    }
}

}  // namespace corvadet
