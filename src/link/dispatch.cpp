#include "link/dispatch.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/cassaconf.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "link/port.h"

namespace corvadet {

namespace {

// Request codes without a handler that the register still expects a reply frame
// to: they get the empty one. Text ranges of the two characters.
struct CodeRange {
    std::string_view first;
    std::string_view last;
};
constexpr std::array<CodeRange, 5> kEmptyReplyCodes{{
    {"02", "04"},
    {"10", "25"},
    {"27", "27"},
    {"30", "30"},
    {"40", "44"},
}};

// The data line starts after the class, the code and the register's character.
constexpr std::size_t kDataLineStart = 4;

// What a code without a handler gets: ACK, and the command lives on.
int AckUnhandled() {
    const int r = SendAck();
    gLink.sngLastTime = LinkNow();
    return r;
}

// A frame the dispatch cannot take apart: refused, so the register repeats it.
int RefuseMalformed() {
    TraceLinkErr("BadMsg");
    return SendNak();
}

// RefuseRestOfDelivery was asked and no command has started since.
bool gbDeliveryRefused = false;

// What the register delivers or asks for before it took the running command
// belongs to an earlier one (a job killed in the middle of a read leaves the
// register still delivering it): it is acknowledged, so the register goes on
// to the end of it, and never reaches a handler, so no table of this command
// is built from it and no send answers it. The greeting's identity (class A)
// and the register's control frames (class D) are not a delivery.
bool DropsUntaken(int* result) {
    if (gbDeliveryRefused) {
        *result = 0;  // nothing sent
        return true;
    }
    if (gLink.bCmdTaken) return false;
    *result = SendAck();
    return true;
}

// Classes C and F: take the data line apart, remember its keys, call the data
// handler and do what its result asks for.
int RouteData(char cls, const std::string& body, const std::string& code) {
    gstrAnsBody = body;
    const HandlerRow* row = FindHandler(cls, code);
    const bool handled = row != nullptr && row->data != nullptr;
    std::optional<DataLine> line = SplitDataLine(body);
    if (line) {
        gstrAnsKey1 = std::move(line->key1);
        gstrAnsKey2 = std::move(line->key2);
        gstrAnsData = std::move(line->data);
        gstrAnsDataCut = std::move(line->dataCut);
        // The keys say how far the history has been delivered only once the
        // history handler has stored its line (NoteHistoryLineStored); the keys
        // of a report or table line never do.
    }

    // A code without a handler never stops the register, whatever its line holds.
    if (!handled) {
        AckUnhandled();
        return kDataNothingMore;
    }
    // A handler cannot store a line without its keys: the register sends it again.
    if (!line) return RefuseMalformed();
    const int r = row->data();
    if (r == kDataMalformed) return RefuseMalformed();
    // What the register delivered would otherwise stay in memory without a word.
    std::vector<std::filesystem::path> unsaved;
    if ((r == kDataTableDone || r == kDataSaveSettings) && !SaveCassaConf(&unsaved)) {
        // The line names the files that failed (the capability record
        // VEKCassa.txt may fail where Cassa.txt did not), once for the
        // command: a report saves after each of its lines.
        std::string files;
        for (const std::filesystem::path& file : unsaved) files += (files.empty() ? "" : " and ") + file.string();
        ShowStatusText(files, GetLangText("Msg", "SettingsNotSaved"));
        const std::string note = LinkRegisterLabel() + ": what it delivered could not be saved to " + files;
        if (gbInteractive)
            ReportFailure(kErrCommandOrRunError, "", note);
        else
            ReportFailureOnce("settings " + files, kErrCommandOrRunError, "", note);
    }
    if (r == kDataTableDone) Ui().RefreshFormKey();
    return r;
}

// Classes B and E: the handler's record as a data frame; nullopt without one.
std::optional<int> AnswerRequest(char cls, const std::string& code) {
    const HandlerRow* row = FindHandler(cls, code);
    if (row == nullptr || row->answer == nullptr) return std::nullopt;
    return SendAnswer(row->answer());
}

}  // namespace

void RefuseRestOfDelivery() {
    if (!gbInteractive) gbDeliveryRefused = true;
}

void EndDeliveryRefusal() { gbDeliveryRefused = false; }

bool DeliveryRefused() { return gbDeliveryRefused; }

void ResetAnsFrame() {
    EndDeliveryRefusal();
    gstrAnsBody.clear();
    gstrAnsKey1.clear();
    gstrAnsKey2.clear();
    gstrAnsData.clear();
    gstrAnsDataCut.clear();
}

std::optional<DataLine> SplitDataLine(std::string_view body) {
    if (body.size() < kDataLineStart) return std::nullopt;
    const std::size_t end1 = body.find(':', kDataLineStart);
    if (end1 == std::string_view::npos) return std::nullopt;
    const std::size_t end2 = body.find(':', end1 + 1);
    if (end2 == std::string_view::npos) return std::nullopt;

    DataLine line;
    line.key1 = body.substr(kDataLineStart, end1 - kDataLineStart);
    line.key2 = body.substr(end1 + 1, end2 - end1 - 1);
    line.data = body.substr(end2 + 1);
    const std::size_t last = line.data.rfind(':');
    if (last != std::string::npos && last > 0) {
        const std::size_t secondLast = line.data.rfind(':', last - 1);
        if (secondLast != std::string::npos) line.dataCut = line.data.substr(0, secondLast + 1);
    }
    return line;
}

std::optional<std::string_view> TakenCommandStatement(std::string_view token) {
    if (!gLink.bCmdTaken || token.empty()) return std::nullopt;
    // The body of the command the register took: statements each closed by ";".
    std::string_view rest = gLink.strLastCmd;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view statement = rest.substr(0, end);
        if (statement.starts_with(token)) return statement;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool IsEmptyReplyCode(std::string_view code) {
    for (const CodeRange& range : kEmptyReplyCodes) {
        if (code >= range.first && code <= range.last) return true;
    }
    return false;
}

int SendAnswer(std::string_view record) { return SendDataFrame(record); }

int GestAnsA(const std::string& body, const std::string& code) {
    gstrAnsBody = body;
    if (code == "01") return -1;
    return SendAck();
}

int GestAnsB(const std::string& body, const std::string& code) {
    gstrAnsBody = body;
    if (int dropped = 0; DropsUntaken(&dropped)) return dropped;
    if (const std::optional<int> r = AnswerRequest('B', code)) {
        // The history follows its start answer after a pause of the
        // register's own: the command's life counts from the answer sent.
        if (code == "90") gLink.sngLastTime = LinkNow();
        return *r;
    }
    if (IsEmptyReplyCode(code)) {
        gLink.bCmdPending = false;
        const int r = SendReplyFrame();
        gLink.sngLastTime = LinkNow();
        return r;
    }
    return AckUnhandled();
}

int GestAnsC(const std::string& body, const std::string& code) {
    if (int dropped = 0; DropsUntaken(&dropped)) return kDataNothingMore;
    return RouteData('C', body, code);
}

int GestAnsE(const std::string& body, const std::string& code) {
    gstrAnsBody = body;
    if (int dropped = 0; DropsUntaken(&dropped)) return dropped;
    if (const std::optional<int> r = AnswerRequest('E', code)) return *r;
    return AckUnhandled();
}

int GestAnsF(const std::string& body, const std::string& code) {
    if (int dropped = 0; DropsUntaken(&dropped)) return kDataNothingMore;
    return RouteData('F', body, code);
}

}  // namespace corvadet
