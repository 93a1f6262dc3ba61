/*
 * Turns the lines the register delivers into report files through one shared routine,
 * ReceiveReport. Each entry point supplies a member pointer to its own word in gRunState and a
 * file name. That word carries the state from frame to frame: -2 idle, -1 asked for but not yet
 * open, otherwise the number of the open LineFile; "*" brings it back to -2.
 */
#include "exchange/reports.h"

#include <memory>

#include "core/navigator.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// Null when the number holds no LineFile, so the result is tested before use.
LineFile* OpenReport(std::int16_t word) { return dynamic_cast<LineFile*>(FileOfNum(word)); }

int Ack(int result) {
    SendAck();
    return result;
}

}  // namespace

int ReceiveReport(std::int16_t CmdRunState::* wordOf, const std::string& name) {
    StampLinkActivity();
    std::int16_t& word = gRunState.*wordOf;
    if (word == -2) return Ack(kDataNothingMore);
    // A "*" that comes first passes here too, so a report without lines is still created, empty.
    if (word == -1) {
        SetPGBTotal(0);
        const std::int16_t num = KeepFileNum(std::make_unique<LineFile>(name));
        if (num == 0) ReportUnwrittenFile(name);
        // A 0 is no file number: the word then stays -1.
        if (num != 0) word = num;
    }
    LineFile* report = OpenReport(word);
    if (!gstrAnsData.starts_with('*')) {
        IncPGBTotal();
        IncPGBValue();
        // A line the report could not keep has its line (LineFile names the
        // file); the rest of the report is not asked for.
        if (report != nullptr && !report->WriteLine(gstrAnsData)) return RefuseDelivery();
        return Ack(kDataSaveSettings);
    }
    // Complete() has to come before CloseFileNum, which gives up the file; `report` must not be
    // used after that.
    const bool complete = report != nullptr && report->Complete();
    CloseFileNum(word, -2);
    if (complete) CopyToRequestTarget(name);
    EndTransferDisplay();
    DecAnsPending();
    return Ack(kDataTableDone);
}

namespace {

// Evaluated anew for each frame: gbRptDaily must not change during a read, or the name copied at
// "*" would differ from the file opened.
std::string PLUReportName() { return gbRptDaily ? "PLUGiorno.rpt" : "PLUPeriodo.rpt"; }

}  // namespace

int SetRptReparti() { return ReceiveReport(&CmdRunState::gnFileRptReparti, "Reparti.rpt"); }
int SetRptIVA() { return ReceiveReport(&CmdRunState::gnFileRptIVA, "IVA.rpt"); }
int SetRptPLU() { return ReceiveReport(&CmdRunState::gnFileRptPLU, PLUReportName()); }
int SetRptOperatori() { return ReceiveReport(&CmdRunState::gnFileRptOperatori, "Operatori.rpt"); }
int SetRptCamerieri() { return ReceiveReport(&CmdRunState::gnFileRptCamerieri, "Camerieri.rpt"); }
int SetRptValute() { return ReceiveReport(&CmdRunState::gnFileRptValute, "Valute.rpt"); }
int SetRptOraria() { return ReceiveReport(&CmdRunState::gnFileRptOraria, "Oraria.rpt"); }
int SetRptFinanziario() { return ReceiveReport(&CmdRunState::gnFileRptFinanziario, "Finanziario.rpt"); }
int SetRptClienti() { return ReceiveReport(&CmdRunState::gnFileRptClienti, "Clienti.rpt"); }
int SetRptFatture() { return ReceiveReport(&CmdRunState::gnFileRptFatture, "Fatture.rpt"); }
int SetRptBollini() { return ReceiveReport(&CmdRunState::gnFileRptBollini, "Bollini.rpt"); }
int SetRptTavoli() { return ReceiveReport(&CmdRunState::gnFileRptTavoli, "Tavoli.rpt"); }
int SetRptTicketAmount() { return ReceiveReport(&CmdRunState::gnFileRptTicketAmount, "TicketAmount.rpt"); }
int SetRptClientG() { return ReceiveReport(&CmdRunState::gnFileRptClientG, "ClientG.rpt"); }
int SetDataClientChipCard() { return ReceiveReport(&CmdRunState::gnFileRptChipCard, "ClientChipCard.rpt"); }

}  // namespace corvadet
