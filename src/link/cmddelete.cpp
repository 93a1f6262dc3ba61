#include "link/cmddelete.h"

#include <optional>
#include <string>
#include <vector>

#include "core/runstate.h"
#include "core/switches.h"
#include "core/text.h"
#include "link/builder.h"
#include "link/cmdqueue.h"
#include "platform/atomic_file.h"
#include "store/records.h"
#include "store/validation.h"

namespace corvadet {

namespace {

// A record of the list: the PLU file's record; its code is the first field.
constexpr std::size_t kListRecordLength = kPLULayout.length;
constexpr std::size_t kCodeLength = kPLUFields[PLURec::code].width;

std::string DeletionOf(std::string_view token) { return "*2;+4;" + std::string(token) + ";*3;"; }

bool IsDeletableCode(std::string_view code) {
    return IsSingleValue(code) && (CheckPLUCode(code) == kCheckOk || CheckOfferCode(code) == kCheckOk);
}

// The trimmed codes of the list; none when the list is refused. A last piece
// shorter than a record counts as one unless it holds nothing but blanks and
// line ends.
std::optional<std::vector<std::string>> ReadDeletionCodes(const std::string& file) {
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) return std::nullopt;
    std::vector<std::string> codes;
    for (std::size_t at = 0; at < bytes.size(); at += kListRecordLength) {
        const std::string_view record = std::string_view(bytes).substr(at, kListRecordLength);
        const bool whole = record.size() == kListRecordLength;
        if (!whole && record.find_first_not_of(" \r\n") == std::string_view::npos) break;
        std::string code = Trim(record.substr(0, kCodeLength));
        if (!IsDeletableCode(code)) {
            ShowRefusedText();
            return std::nullopt;
        }
        codes.push_back(std::move(code));
    }
    if (codes.empty() || codes.size() >= static_cast<std::size_t>(kCmdQueueSize)) return std::nullopt;
    return codes;
}

// `checked`: the caller's text in the token (the whole token unless said).
bool QueueDeletion(std::string_view token, RegisterStep step, std::string_view checked = {}) {
    if (checked.empty()) checked = token;
    return QueueCommands({.step = step, .templates = {{DeletionOf(token), 0, 2.5, checked}}});
}

}  // namespace

bool CmdDelArc(std::string_view token, RegisterStep step) {
    if (!gstrReqFile.empty()) return CmdDelArcRequest(token);
    // The offers window's deletion of every offer ends its range with a
    // separator ("#L999999990000:999999999999;"), which the register takes
    // before "*3;"; the text before it is what is checked.
    std::string_view checked = token;
    if (checked.ends_with(';')) checked.remove_suffix(1);
    return QueueDeletion(token, step, checked);
}

bool CmdDelArcRequest(std::string_view token) {
    const std::optional<std::vector<std::string>> codes = ReadDeletionCodes(gstrReqFile);
    if (!codes) return false;
    std::vector<CmdTemplate> deletions;
    for (const std::string& code : *codes)
        deletions.push_back({"*2;+4;" + std::string(token) + code + ":" + code + ";*3;", 0, 2.5, token});
    return QueueCommands({.step = RegisterStep::kNextRegister,
                          .arm = [] { SetPGBTotal(0); },
                          .templates = std::move(deletions)});
}

bool CmdDelArcCli(std::string_view token, RegisterStep step) { return QueueDeletion(token, step); }

bool CmdDelClientG(std::string_view token, RegisterStep step) { return QueueDeletion(token, step); }

bool CmdDelFunMul(std::string_view token, RegisterStep step) {
    // The keys window's own deletion ends its token with a separator ("#l1:250;"),
    // which the register takes before "*3;"; the text before it is what is checked.
    std::string_view checked = token;
    if (checked.ends_with(';')) checked.remove_suffix(1);
    return QueueDeletion(token, step, checked);
}

namespace {

std::string Range(std::string_view first, std::string_view last) {
    return std::string(first) + ":" + std::string(last);
}

// An offer's code in the register: the offer prefix and its number.
std::string OfferCode(std::int64_t number) { return "99999999" + Format(number, "0000"); }

}  // namespace

bool CmdDelArcAll(RegisterStep step) { return CmdDelArc("#C", step); }

bool CmdDelArcRange(const std::string& first, const std::string& last, RegisterStep step) {
    return CmdDelArc("#L" + Range(first, last), step);
}

bool CmdDelOfferteAll(RegisterStep step) { return CmdDelArc("#L" + Range(OfferCode(0), "999999999999") + ";", step); }

bool CmdDelOfferteRange(std::int32_t first, std::int32_t last, RegisterStep step) {
    return CmdDelArc("#L" + Range(OfferCode(first), OfferCode(last)), step);
}

bool CmdDelArcCliAll(RegisterStep step) { return CmdDelArcCli("#M", step); }

bool CmdDelArcCliRange(const std::string& first, const std::string& last, RegisterStep step) {
    return CmdDelArcCli("#N" + Range(first, last), step);
}

bool CmdDelClientGRange(const std::string& first, const std::string& last, RegisterStep step) {
    return CmdDelClientG("#F" + Range(first, last), step);
}

bool CmdDelFunMulRange(std::int16_t first, std::int16_t last, bool separator) {
    return CmdDelFunMul("#l" + Range(Format(first, "0"), Format(last, "0")) + (separator ? ";" : ""),
                        RegisterStep::kStartRun);
}

bool CmdDelPLUOffers(const PLUOfferDeletion& deletion) {
    // A code holding ":" or ";" would split its range or start another
    // statement (a closure): refused whole, as the window refuses it.
    if (!deletion.all && !deletion.firstPLU.empty() && !deletion.lastPLU.empty() &&
        (!IsSingleValue(deletion.firstPLU) || !IsSingleValue(deletion.lastPLU))) {
        return false;
    }
    std::string commands;
    if (deletion.all) {
        commands = "#C;";
    } else {
        if (!deletion.firstPLU.empty() && !deletion.lastPLU.empty())
            commands += "#L" + Range(deletion.firstPLU, deletion.lastPLU) + ";";
        if (deletion.firstOffer != 0 && deletion.lastOffer != 0)
            commands += "#L" + Range(OfferCode(deletion.firstOffer), OfferCode(deletion.lastOffer)) + ";";
    }
    if (commands.empty()) return false;
    // The statements are the builder's own, each code checked above.
    return QueueCommands({.templates = {{"*2;+4;" + commands + "*3;", 0, 2.5, commands, {}, true, true}}});
}

bool CmdDelIcon() { return QueueCommands({.clearStatus = true, .templates = {{"*2;+4;#y;*3;", 0, 2.5, "#y"}}}); }

}  // namespace corvadet
