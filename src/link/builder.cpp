#include "link/builder.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/status.h"
#include "link/cmdqueue.h"
#include "link/nextcassa.h"

namespace corvadet {

namespace {

bool Allowed(int capability) { return capability < 0 || ConfigLevel::Instance().GetCapability(capability); }

bool TakeStep(RegisterStep step) {
    switch (step) {
        case RegisterStep::kStartRun: return GestNextCassa(true);
        case RegisterStep::kNextRegister: return GestNextCassa(false);
        case RegisterStep::kResetRun: ResetCassaTimers(); return true;
    }
    return false;
}

}  // namespace

bool QueueCommands(const BuilderSpec& spec) {
    if (spec.clearStatus) ShowStatusMsg("", "");
    if (!TakeStep(spec.step)) return false;
    if (!Allowed(spec.capability)) return false;
    if (!spec.statusKey.empty()) ShowStatusMsg(spec.statusKey, "2");
    if (spec.progress) SetPGBRange(spec.progress->min, spec.progress->max);
    if (spec.arm) spec.arm();

    bool queued = false;
    for (const CmdTemplate& t : spec.templates) {
        if (!Allowed(t.capability)) continue;
        std::string text = t.text;
        const std::string descr = t.token.empty() ? std::string() : GetCmdDescr(t.token);
        queued = AddCmd(text, t.answers, t.timeout, descr);
    }
    if (spec.snapshot) SaveCmdQueue();
    return spec.resultFromStep ? true : queued;
}

}  // namespace corvadet
