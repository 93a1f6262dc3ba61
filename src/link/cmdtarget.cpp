/*
 * Links a batch request to the file it names. A greeting is queued with an empty command, and
 * arming it decides whether the identity goes to gstrReqFile and in which mode; the mode suffix is
 * cut from that shared string, so later users see the bare name. Received files are copied there
 * separately, and both copy functions share one failure report.
 */
#include "link/cmdtarget.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/failure.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/switches.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "link/builder.h"
#include "platform/atomic_file.h"

namespace corvadet {

namespace {

constexpr char kModeSeparator = '|';

// The write mode of a target "name|mode"; the target keeps the name only.
std::int16_t TakeWriteMode(std::string& target) {
    // The first bar counts. "out.txt|2" gives mode 2 and "out.txt"; "out.txt|7" gives mode 0 but
    // is cut as well. The mode must be read before the resize removes it.
    const std::size_t bar = target.find(kModeSeparator);
    if (bar == std::string::npos) return 0;
    const double mode = Val(std::string_view(target).substr(bar + 1));
    target.resize(bar);
    if (mode == 1.0) return 1;
    if (mode == 2.0) return 2;
    return 0;
}

void ArmIdentTarget() {
    gbIdentToTarget = !gstrReqFile.empty();
    gnIdentWriteMode = 0;
    if (gbIdentToTarget) gnIdentWriteMode = TakeWriteMode(gstrReqFile);
}

}  // namespace

void ResetIdentTarget() {
    gbIdentToTarget = false;
    gnIdentWriteMode = 0;
}

bool CmdQueueTarget(RegisterStep step) {
    return QueueCommands({
        .clearStatus = true,
        .step = step,
        .arm = ArmIdentTarget,
        .templates = {{.text = "", .answers = 0, .timeout = 2.5}},
    });
}

void CopyToRequestTarget(std::string_view name) {
    // Returns silently: an interactive run or a request without a target has nothing to copy.
    if (CommandHasFailed() || gbInteractive || gstrReqFile.empty()) return;
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
    CopyFileToTarget(gCassaDir / name, gstrReqFile);
}

void CopyFileToTarget(const std::filesystem::path& from, const std::filesystem::path& target) {
    std::string bytes;
    if (!platform::ReadWholeFile(from, bytes) || !platform::WriteFileAtomic(target, bytes)) {
        // The target is named as the command line gave it: relative to the folder the run started in.
        std::error_code ec;
        ReportUnwrittenFile(std::filesystem::absolute(target, ec));
    }
}

}  // namespace corvadet
