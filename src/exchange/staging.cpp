// The staging files and the data handlers "08" and "16" that fill them.
#include "exchange/staging.h"

#include <memory>
#include <optional>
#include <string>

#include "core/filenums.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// A staging file that could not be kept under a number fails its table even
// though its word cannot say so.
bool gUnkeptC08 = false;
bool gUnkeptC16 = false;

void Open(std::int16_t& word, bool& unkept, std::string_view name) {
    CloseFileNum(word, -1);
    const std::int16_t num = KeepFileNum(std::make_unique<LineFile>(name));
    unkept = num == 0;
    if (unkept) {
        ReportUnwrittenFile(name);
        return;
    }
    word = num;
}

void Print(std::int16_t word, std::string_view line) {
    if (auto* f = dynamic_cast<LineFile*>(FileOfNum(word))) f->WriteLine(line);
}

bool Close(std::int16_t word, bool& unkept) {
    auto* f = dynamic_cast<LineFile*>(FileOfNum(word));
    const bool complete = !unkept && f != nullptr && f->Complete();
    unkept = false;
    if (word > 0) CloseNum(word);
    return complete;
}

struct Staging {
    std::int16_t CmdRunState::* word;
    std::string_view token;  // the read's statement: its delivery counts only under it
    void (*open)();
    void (*print)(std::string_view);
    bool (*close)();
    bool (*convert)();
    std::string_view statusKey;
    bool cut;          // the line is the cut data part (the last two fields dropped)
    bool countsReads;  // the end counts one outstanding PLU/offer read done
    int resultIdle;    // the result while no read is armed
};

// A PLU read asks for items unless its range lies among the offers' codes;
// an offer read delivers no item, so what it holds never replaces PLU.txt.
bool AsksForItems(std::string_view statement) {
    std::string_view first = statement.substr(std::string_view("&M").size());
    first = first.substr(0, first.find(':'));
    return !TrimView(first).starts_with("99999999");
}

bool ConvertPLURead() {
    const std::optional<std::string_view> read = TakenCommandStatement("&M");
    return ConvC08(read && AsksForItems(*read));
}
bool ConvertCustomers() { return ConvC16(); }

const Staging kC08{&CmdRunState::gnFileC08, "&M", OpenC08, PrintC08, CloseC08, ConvertPLURead, "55", false, true,
                   kDataNothingMore};
const Staging kC16{&CmdRunState::gnFileC16, "&I", OpenC16, PrintC16, CloseC16, ConvertCustomers, "56", true, false,
                   kDataTableDone};

int ReceiveStaged(const Staging& t) {
    StampLinkActivity();
    std::int16_t& word = gRunState.*t.word;
    if (word == -2) {
        SendAck();
        return t.resultIdle;
    }
    // Before its own command was taken (under the settings read that comes
    // first) a frame is the rest of an earlier delivery: acknowledged, so the
    // register goes on to its end, and neither staged nor counted.
    if (!TakenCommandStatement(t.token)) {
        SendAck();
        return kDataNothingMore;
    }
    const std::string& data = t.cut ? gstrAnsDataCut : gstrAnsData;
    if (!data.starts_with('*')) {
        if (word == -1) {
            t.open();
            SetPGBTotal(0);
        }
        if (!bPGBActive) {
            SetPGBRange(1, 100);
            ShowTransferStatus(t.statusKey);
        }
        IncPGBValue();
        IncPGBTotal();
        t.print(data);
        SendAck();
        return kDataNothingMore;
    }
    // A table with no data part of its own converts an empty staging file.
    if (word == -1) t.open();
    const bool staged = t.close();
    word = -2;
    if (t.countsReads) {
        if (gnPLUReadPending > 0) --gnPLUReadPending;
        if (gnPLUReadPending > 0) word = -1;
    }
    SetPGBValue(-1);
    ShowStatusMsg("", "");
    DecAnsPending();
    SendAck();
    if (staged) t.convert();
    return kDataTableDone;
}

}  // namespace

void OpenC08() { Open(gRunState.gnFileC08, gUnkeptC08, kStagingFileC08); }
void OpenC16() { Open(gRunState.gnFileC16, gUnkeptC16, kStagingFileC16); }
void PrintC08(std::string_view line) { Print(gRunState.gnFileC08, line); }
void PrintC16(std::string_view line) { Print(gRunState.gnFileC16, line); }
bool CloseC08() { return Close(gRunState.gnFileC08, gUnkeptC08); }
bool CloseC16() { return Close(gRunState.gnFileC16, gUnkeptC16); }

int SetDataPLU() { return ReceiveStaged(kC08); }
int SetDataClienti() { return ReceiveStaged(kC16); }

}  // namespace corvadet
