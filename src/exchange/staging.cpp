// The staging files and the data handlers "08" and "16" that fill them.
#include "exchange/staging.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/filenums.h"
#include "core/globals.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "link/timermain.h"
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

bool Print(std::int16_t word, std::string_view line) {
    auto* f = dynamic_cast<LineFile*>(FileOfNum(word));
    return f != nullptr && f->WriteLine(line);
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
    bool (*print)(std::string_view);
    bool (*close)();
    bool (*convert)();
    std::string_view statusKey;
    bool cut;          // the line is the cut data part (the last two fields dropped)
    bool countsReads;  // the end counts one outstanding PLU/offer read done
    int resultIdle;    // the result while no read is armed
};

bool ConvertPLURead() {
    const std::optional<std::string_view> read = TakenCommandStatement("&M");
    return ConvC08(read ? PLUReadOf(*read) : PLURead::kUnknown);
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
        if (!t.print(data)) return RefuseDelivery();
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

bool AllDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A range whose first code begins with the offers' prefix asks for no item.
// It asks for offers alone when both its codes are offers' codes of one
// length: every code between them, as a number or as text, is an offer's too
// (999999990001:9999999999999 also takes 1000000000000).
PLURead PLUReadOf(std::string_view statement) {
    constexpr std::string_view kOfferPrefix = "99999999";
    const std::string_view range = statement.substr(std::min(statement.size(), std::string_view("&M").size()));
    const std::size_t colon = range.find(':');
    const std::string_view first = TrimView(range.substr(0, colon));
    if (!first.starts_with(kOfferPrefix)) return PLURead::kItems;
    if (colon == std::string_view::npos) return PLURead::kUnknown;
    const std::string_view last = TrimView(range.substr(colon + 1));
    const bool offersAlone = last.starts_with(kOfferPrefix) && last.size() == first.size() && AllDigits(first) &&
                             AllDigits(last);
    return offersAlone ? PLURead::kOffers : PLURead::kUnknown;
}

void OpenC08() { Open(gRunState.gnFileC08, gUnkeptC08, kStagingFileC08); }
void OpenC16() { Open(gRunState.gnFileC16, gUnkeptC16, kStagingFileC16); }
bool PrintC08(std::string_view line) { return Print(gRunState.gnFileC08, line); }
bool PrintC16(std::string_view line) { return Print(gRunState.gnFileC16, line); }
bool CloseC08() { return Close(gRunState.gnFileC08, gUnkeptC08); }
bool CloseC16() { return Close(gRunState.gnFileC16, gUnkeptC16); }

int SetDataPLU() { return ReceiveStaged(kC08); }
int SetDataClienti() { return ReceiveStaged(kC16); }

}  // namespace corvadet
