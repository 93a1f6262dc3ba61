#include "link/batchrun.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/status.h"
#include "core/switches.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/batchconf.h"
#include "link/batchrun_detail.h"
#include "link/cmddelete.h"
#include "link/cmdgeneral.h"
#include "link/cmdload.h"
#include "link/cmdqueue.h"
#include "link/cmdreport.h"
#include "link/cmdtarget.h"
#include "link/port.h"
#include "store/clientm.h"
#include "store/import_refusal.h"

namespace corvadet {

namespace batchrun {

bool RequestRange(std::string_view request, Range& range) {
    if (request.size() <= 2) return false;
    if (!SplitRange(request.substr(2), range.from, range.to)) throw RequestError("a range without \":\"");
    return true;
}

std::filesystem::path Target() { return gstrReqFile; }

bool HasTarget() { return !gstrReqFile.empty(); }

namespace {
// Batch errors raised before the running request began.
int gnErrorsBeforeRequest = 0;
// The request whose fast PLU stream has begun; -1 while none.
int gnFastPLUStreamRequest = -1;
}  // namespace

bool FastPLUStreamBegun() { return gnFastPLUStreamRequest >= 0 && gnFastPLUStreamRequest == gnReqIndex; }

bool RefuseRequest() {
    if (BatchErrorsRaised() == gnErrorsBeforeRequest) ReportFailure(kErrRequestRefused, "");
    return false;
}

bool RefuseSettingsTarget() {
    ReportFailure(kErrRequestRefused, "",
                  "the read stores the register's settings and writes no file: the target is refused: " +
                      Target().string());
    return false;
}

bool RefuseFailedImport() {
    // The file and why it was not taken: the code alone would send a shop
    // looking at the file's layout when the name was mistyped.
    std::error_code ec;
    std::string why;
    if (HasTarget() && !std::filesystem::exists(Target(), ec))
        why = "the import file is not there";
    else if (!ImportRefusal().empty())
        why = "the import file is refused: " + ImportRefusal();
    else
        why = "the import file is refused";
    ReportFailure(kErrRequestRefused, "",
                  LinkRegisterLabel() + ": " + Target().string() + ": " + why + "; nothing is sent to the register");
    return false;
}

namespace {

// The request as a line can show it: a control byte as "[" its code "]".
std::string Printable(std::string_view request) {
    std::string out;
    for (char c : request) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            out += "[" + std::to_string(b) + "]";
        else
            out += c;
    }
    return out;
}

// Batch error 003 for the running request, with one line saying why.
bool RefuseWith(std::string_view why) {
    ReportFailure(kErrRequestRefused, "",
                  LinkRegisterLabel() + ": request " + Printable(gstrSwR) + ": " + std::string(why) +
                      "; nothing is sent to the register");
    return false;
}

}  // namespace

bool RefuseRequestText() {
    ShowStatusMsg("badcmd", "71");
    if (gstrSwR.find(';') != std::string::npos)
        return RefuseWith("a request may not hold \";\" (it would end the request and start another)");
    return RefuseWith("a request may not hold a control byte");
}

bool RefuseUnknownRequest() {
    return RefuseWith(Printable(gstrSwR.substr(0, 2)) + " is no request code this program knows");
}

bool RefuseCutRequest() {
    return RefuseWith("the request with its target is longer than 127 characters, so what it names would be cut");
}

ClientM& RunnerClients() {
    static ClientM clients;
    return clients;
}

bool WorksOnFirstRegister() {
    for (int i = 0; i < kMaxCasse; ++i) {
        const CassaEntry& e = gaCasse[static_cast<std::size_t>(i)];
        if (e.bConfigured && e.bEnabled) return i == gnCassaAttiva;
    }
    return false;
}

}  // namespace batchrun

namespace {

using namespace batchrun;

// One row of the request table: the codes it serves and what it does with
// the request text.
struct RequestRow {
    std::vector<std::string_view> codes;
    bool (*run)(std::string_view request);
};

// The step of the shared builders in a batch request: the register the run
// has made current (the main timer replays the list for each further one),
// the run's time-out checked. No request starts a run or resets its clock.
constexpr RegisterStep kBatchStep = RegisterStep::kNextRegister;

// Reads of the register that show their progress over 1 to 100.
bool WithProgress(bool (*builder)(std::string_view, RegisterStep), std::string_view request) {
    SetPGBRange(1, 100);
    return builder(request, kBatchStep);
}

const std::vector<RequestRow> kRequests = {
    RequestRow{{"*2"}, [](std::string_view) {
                   gbKeyLock = true;
                   return CmdKeyLock(true, false);
               }},
    RequestRow{{"*3"}, [](std::string_view) {
                   gbKeyLock = false;
                   return CmdKeyLock(false, false);
               }},
    RequestRow{{"@0", "@1"}, [](std::string_view r) { return CmdSendRaw(r.substr(0, 2)); }},
    RequestRow{{"#A"}, [](std::string_view) { return CmdQueueTarget(kBatchStep); }},
    RequestRow{{"#Z"}, [](std::string_view) { return CmdSendChiusura(kBatchStep); }},
    RequestRow{{"#H"}, [](std::string_view) { return LoadHistory(); }},
    RequestRow{{"*B", "*K"}, [](std::string_view r) { return CmdGetReportParam(r, kBatchStep); }},
    RequestRow{{"*A"}, [](std::string_view) { return CmdReportA(kBatchStep); }},
    RequestRow{{"*C"}, [](std::string_view) { return CmdReportC(kBatchStep); }},
    RequestRow{{"*D"}, [](std::string_view) { return CmdReportD(kBatchStep); }},
    RequestRow{{"*E"}, [](std::string_view) { return CmdReportE(kBatchStep); }},
    RequestRow{{"*f"}, [](std::string_view) { return CmdReportF(kBatchStep); }},
    RequestRow{{"*g"}, [](std::string_view) { return CmdReportG(kBatchStep); }},
    RequestRow{{"*R"}, [](std::string_view) { return CmdReportR(kBatchStep); }},
    RequestRow{{"*S"}, [](std::string_view) { return CmdReportS(kBatchStep); }},
    RequestRow{{"*h"}, [](std::string_view) { return CmdReportH(kBatchStep); }},
    RequestRow{{"*u"}, [](std::string_view) { return CmdReportU(kBatchStep); }},
    RequestRow{{"*w"}, [](std::string_view) { return CmdReportW(kBatchStep); }},
    RequestRow{{"*b"}, [](std::string_view) { return CmdReportTicket(kBatchStep); }},
    RequestRow{{"*q"}, [](std::string_view r) { return CmdReportCliGroups(r, kBatchStep); }},
    RequestRow{{"#D", "#E", "#G", "#I", "#K", "#X", "#J", "#q", "#i", "#d"},
               [](std::string_view r) { return CmdClearDel(r, kBatchStep); }},
    RequestRow{{"#C", "#L"}, [](std::string_view r) { return CmdDelArc(r, kBatchStep) || RefuseRequest(); }},
    RequestRow{{"#M", "#N"}, [](std::string_view r) { return CmdDelArcCli(r, kBatchStep); }},
    RequestRow{{"#l"}, [](std::string_view r) { return CmdDelFunMul(r, kBatchStep); }},
    RequestRow{{"*m"}, [](std::string_view) { return SendP4111(); }},
    RequestRow{{"*W"}, [](std::string_view) { return SendP4101(); }},
    RequestRow{{"*Q"}, [](std::string_view) { return SendBollini(); }},
    RequestRow{{"*Y"}, [](std::string_view) { return SendScoMag(); }},
    RequestRow{{"*F"}, [](std::string_view) { return SendReparti(); }},
    RequestRow{{"^e"}, [](std::string_view) { return SendRepFid(); }},
    RequestRow{{"^d"}, [](std::string_view) { return SendSubFid(); }},
    RequestRow{{"^f"}, [](std::string_view) { return SendCirCli(); }},
    RequestRow{{"*M"}, [](std::string_view) { return SendClienti(); }},
    RequestRow{{"*L"}, [](std::string_view) { return SendOfferte(); }},
    RequestRow{{"*G"}, [](std::string_view) { return SendPLU(); }},
    RequestRow{{"#z"}, [](std::string_view) { return SendFastPLU(); }},
    RequestRow{{"^D"}, [](std::string_view) {
                   SetPGBRange(1, 100);
                   return CmdLoadFid(kBatchStep);
               }},
    RequestRow{{"^F"}, [](std::string_view) {
                   SetPGBRange(1, 100);
                   return CmdLoadFidF(kBatchStep);
               }},
    RequestRow{{"^E"}, [](std::string_view r) { return WithProgress(CmdLoadParamRepFid, r); }},
    RequestRow{{"&L"}, [](std::string_view r) { return WithProgress(CmdLoadParamReparti, r); }},
    RequestRow{{"&H"}, [](std::string_view r) { return WithProgress(CmdLoadParamFunMul, r); }},
    RequestRow{{"&M"}, [](std::string_view r) { return CmdLoadZParam(r, kBatchStep); }},
    RequestRow{{"&I"}, [](std::string_view r) { return CmdLoadParamClienti(r, kBatchStep); }},
    RequestRow{{"&c"}, [](std::string_view) { return CmdLoadChipCardCli(kBatchStep); }},
    // Reads of a table file: its handler copies the file to the target.
    RequestRow{{"&K", "&k", "&l", "&N", "&P", "&p", "&R", "&r", "&s", "&Z", "^L"},
               [](std::string_view r) { return CmdLoadParam(r); }},
    // Reads that store into the register's settings and write no file: a
    // target would be left unwritten, so one is refused.
    RequestRow{{"&i", "&m", "&O", "&o", "&Q", "&q", "&S", "&T", "&t", "&u", "&v", "&W"},
               [](std::string_view r) { return HasTarget() ? RefuseSettingsTarget() : CmdLoadParam(r); }},
    // The PLU settings: the same read, and the same flag, as the PLU windows'.
    RequestRow{{"&z"}, [](std::string_view) { return HasTarget() ? RefuseSettingsTarget() : CmdLoadPLUConf(false); }},
};

const RequestRow* FindRequest(std::string_view code) {
    for (const RequestRow& row : kRequests) {
        for (std::string_view c : row.codes)
            if (c == code) return &row;
    }
    return nullptr;
}

CassaEntry& WorkingEntry() {
    const int i = gnCassaAttiva >= 0 && gnCassaAttiva < kCasseSlots ? gnCassaAttiva : kCasseSlots - 1;
    return gaCasse[static_cast<std::size_t>(i)];
}

// The navigator's batch panel: the working register's line settings, then the
// request and its target (for a history, the keys go with the request and the
// file stands as the target).
void ShowBatchPanel(std::string_view code) {
    const CassaEntry& e = WorkingEntry();
    UiHost& ui = Ui();
    ui.SetLabel2(0, e.strComPort);
    ui.SetLabel2(1, Format(gnBaudIndex, "0"));
    ui.SetLabel2(2, e.strIdent2);
    ui.SetLabel2(3, e.strRS485);
    ui.SetLabel2(4, e.strNumero);
    const std::size_t bar = gstrReqFile.find('|');
    if (code == "#H" && bar != std::string::npos) {
        ui.SetLabel2(5, gstrSwR + "|" + gstrReqFile.substr(bar + 1));
        ui.SetLabel2(6, gstrReqFile.substr(0, bar));
    } else {
        ui.SetLabel2(5, gstrSwR);
        ui.SetLabel2(6, gstrReqFile);
    }
}

}  // namespace

void NoteFastPLUStreamBegun() { batchrun::gnFastPLUStreamRequest = gnReqIndex; }

void ResetBatchRunner() {
    gnReqIndex = -1;
    batchrun::gnFastPLUStreamRequest = -1;
    gstrHistTarget.clear();
}

bool NextRequest() {
    if (gLink.bAbort || gbCloseReq) {
        gnReqCount = 0;
        return false;
    }
    if (gnReqCount == 0) return false;
    if (WorkingEntry().bHelloFailed) return false;
    // Past the end the index stays there, however often the list is asked.
    if (gnReqIndex < gnReqCount) ++gnReqIndex;
    while (gnReqIndex < gnReqCount) {
        const BatchRequestSlot& slot = gaBatchReq[static_cast<std::size_t>(gnReqIndex)];
        gstrSwR = slot.strRequest;
        gstrReqFile = slot.strTarget;
        if (slot.bCut) {
            // Its target or range would be a name never given.
            RefuseCutRequest();
        } else if (ExecRequest()) {
            return true;
        }
        ++gnReqIndex;
    }
    return false;
}

bool ExecRequest() {
    gnErrorsBeforeRequest = BatchErrorsRaised();
    try {
        RunnerClients().CliType(ConfigLevel::Instance().GetClientType(gnCassaAttiva));
        const std::string code = gstrSwR.substr(0, 2);
        ShowBatchPanel(code);
        // A ";" would end the request's statement inside the template and start
        // another the list never asked for ("*F;#Z"), whatever the code does
        // with the rest of the text.
        if (!IsStatementText(gstrSwR)) return RefuseRequestText();
        const RequestRow* row = FindRequest(code);
        // A request this program does not know would pass unnoticed in a
        // scheduled job: it is refused like one that cannot be carried out.
        if (row == nullptr) return RefuseUnknownRequest();
        return row->run(gstrSwR);
    } catch (const std::exception& e) {
        ReportFailure(kErrCommandOrRunError, e.what());
        return false;
    }
}

}  // namespace corvadet
