#include "link/builder.h"

#include <algorithm>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/status.h"
#include "core/switches.h"
#include "link/capability_words.h"
#include "link/cassaload.h"
#include "link/cmdqueue.h"
#include "link/nextcassa.h"
#include "link/port.h"
#include "link/runswitch.h"

namespace corvadet {

namespace {

bool TakeStep(RegisterStep step) {
    switch (step) {
        case RegisterStep::kStartRun: return GestNextCassa(true);
        case RegisterStep::kNextRegister: return GestNextCassa(false);
        case RegisterStep::kResetRun: ResetCassaTimers(); return true;
        case RegisterStep::kCurrent: return true;
    }
    return false;
}

void ShowProgress(const BuilderSpec& spec) {
    if (!spec.statusKey.empty()) ShowStatusMsg(spec.statusKey, "2");
    if (!spec.progress) return;
    const ProgressRange& r = *spec.progress;
    SetPGBRange(r.min, r.size ? *r.size + r.max : r.max);
}

bool TokensAreStatements(const BuilderSpec& spec) {
    return std::ranges::all_of(spec.templates,
                               [](const CmdTemplate& t) { return t.raw || IsStatementText(t.token); });
}

bool IsControlByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

}  // namespace

bool Gate::Open() const {
    if (any[0] < 0 && any[1] < 0) return true;
    return std::ranges::any_of(any, [](int flag) { return flag >= 0 && ConfigLevel::Instance().GetCapability(flag); });
}

// A window's run that queued nothing will never end, so nothing would make the
// selected register current again: the register the step made current would
// stay current, and every window would read and write its folder. A window
// starts a run only while none lasts, so every command still queued belongs to
// this run: a builder that queued nothing after others of the same run did
// (the programming window's Send) leaves the run with the register they were
// queued for, or the selected register, enabled or not, would get them.
void GiveSelectedBackWhenRunQueuedNothing(RegisterStep step) {
    if (step == RegisterStep::kStartRun && QueuedCommands() == 0) SetCassaAttiva();
}

bool QueueCommands(const BuilderSpec& spec) {
    if (!TokensAreStatements(spec)) {
        ShowRefusedText();
        return false;
    }
    if (spec.clearStatus) ShowStatusMsg("", "");
    if (spec.early) spec.early();
    if (spec.statusBeforeStep) ShowProgress(spec);
    if (!TakeStep(spec.step)) return false;
    if (!spec.capability.Open()) {
        // A window offers only what the model has; a batch request says which
        // register refused it and what its model lacks, or its run would end
        // as done.
        if (!gbInteractive)
            ReportFailure(kErrRequestRefused, "",
                          LinkRegisterLabel() + ": request " + gstrSwR + " refused: the register's model has no " +
                              GateWords(spec.capability));
        GiveSelectedBackWhenRunQueuedNothing(spec.step);
        return false;
    }
    if (!spec.statusBeforeStep) ShowProgress(spec);
    if (spec.arm) spec.arm();

    bool queued = false;
    for (const CmdTemplate& t : spec.templates) {
        if (!t.when || !t.capability.Open()) continue;
        std::string text = t.text;
        const std::string descr = t.token.empty() ? std::string() : GetCmdDescr(t.token);
        queued = AddCmd(text, t.answers, t.timeout, descr);
        if (!queued) break;  // the queue is full: the rest would be refused too
    }
    if (spec.snapshot) SaveCmdQueue();
    GiveSelectedBackWhenRunQueuedNothing(spec.step);
    return spec.resultFromStep ? true : queued;
}

bool IsStatementText(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return c == ';' || IsControlByte(c); });
}

bool IsSingleValue(std::string_view value) {
    return !value.empty() && IsStatementText(value) && value.find(':') == std::string_view::npos;
}

bool SplitRange(std::string_view range, std::string& first, std::string& last) {
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) return false;
    first = std::string(range.substr(0, colon));
    last = std::string(range.substr(colon + 1));
    return true;
}

void ShowRefusedText() {
    ShowStatusMsg("badcmd", "71");
    // A batch run has no status bar: the refusal goes to its error log, as an
    // unknown request does.
    if (!gbInteractive) ReportFailure(kErrRequestRefused, "");
}

}  // namespace corvadet
