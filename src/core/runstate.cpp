/*
 * Arms, disarms and resets the state words of a transfer, and keeps the run's progress counts.
 * Tables of member pointers let one loop handle many words of gRunState: SetRxFlag looks a token
 * up to arm its flag, and ClearRxFlags walks the same table to disarm it. File-number words are
 * closed before they are overwritten, since the word holds the number needed to close the file. A
 * word added to CmdRunState is cleared by ClearRxFlags only if it is listed in a table or handled
 * there by name.
 */
#include "core/runstate.h"

#include "core/filenums.h"
#include "core/globals.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/clock.h"

namespace corvadet {

namespace {

using Flag = bool CmdRunState::*;
using Word = std::int16_t CmdRunState::*;

// The flags a batch read can arm through its token, in the order they are tried.
struct TokenFlag {
    // Matched whole, case included: "&q" and "&Q" arm different flags.
    std::string_view token;
    // Names a member, not an address; it needs an object, here gRunState, through the .* operator.
    Flag flag;
};

// One row serves both arming and clearing. Tokens must stay unique, because SetRxFlag stops at the
// first match and a second row with the same token would never be armed.
constexpr TokenFlag kTokenFlags[] = {
    {"^i", &CmdRunState::gbRxWrGrpSta},   {"^L", &CmdRunState::gbRxGrpSta},
    {"*b", &CmdRunState::gbRxWrCardCam},  {"&b", &CmdRunState::gbRxCardCam},
    {"*a", &CmdRunState::gbRxWrCardOpe},  {"&a", &CmdRunState::gbRxCardOpe},
    {"^G", &CmdRunState::gbRxPrezPeso},   {"&T", &CmdRunState::gbRxScoMagT},
    {"&f", &CmdRunState::gbRxScoMagF},    {"^F", &CmdRunState::gbRxCirCli},
    {"&N", &CmdRunState::gbRxOperatori},  {"&O", &CmdRunState::gbRxIntScontrino},
    {"&o", &CmdRunState::gbRxOpeCamCliO}, {"&P", &CmdRunState::gbRxModPag},
    {"&p", &CmdRunState::gbRxGrpRep},     {"&Q", &CmdRunState::gbRxGlbCassaQ},
    {"&q", &CmdRunState::gbRxScontrinoQ}, {"&R", &CmdRunState::gbRxScoMag},
    {"&r", &CmdRunState::gbRxBollini},    {"&S", &CmdRunState::gbRxGlbCassaS},
    {"&s", &CmdRunState::gbRxValute},     {"&t", &CmdRunState::gbRxScontrinoT},
    {"&u", &CmdRunState::gbRxOpGenU},     {"&v", &CmdRunState::gbRxOpeCamCliV},
    {"&W", &CmdRunState::gbRxOpGenW},     {"&Z", &CmdRunState::gbRxTestoIcone},
    {"&l", &CmdRunState::gbRxDirPLU},     {"&k", &CmdRunState::gbRxTastiera},
    {"&K", &CmdRunState::gbRxCamerieri},  {"&i", &CmdRunState::gbRxIconePeriodo},
    {"&m", &CmdRunState::gbRxCommConf},   {"^l", &CmdRunState::gbRxConfig},
    {"&d", &CmdRunState::gbRxAdvertise},
};

// Flags armed only by their own builders.
constexpr Flag kBuilderFlags[] = {
    &CmdRunState::gbCmdStoricoReq, &CmdRunState::gbCmdRepartiReq, &CmdRunState::gbCmdRepFidReq,
    &CmdRunState::gbCmdSubFidReq,  &CmdRunState::gbRxPLUConf,      &CmdRunState::gbRxTicketAmount,
    &CmdRunState::gbCmdClientGReq, &CmdRunState::gbCmdFunMulReq,
};

// The file-number words from gnFileStorico to gnFileTxPrezPeso in block order,
// without the multiple-function slot: the words CloseAllFiles closes.
constexpr Word kTransferFileWords[] = {
    &CmdRunState::gnFileStorico,        &CmdRunState::gnFileRptReparti,
    &CmdRunState::gnFileRptPLU,         &CmdRunState::gnFileRptOperatori,
    &CmdRunState::gnFileRptCamerieri,   &CmdRunState::gnFileRptIVA,
    &CmdRunState::gnFileRptFinanziario, &CmdRunState::gnFileRptBollini,
    &CmdRunState::gnFileRptOraria,      &CmdRunState::gnFileRptClienti,
    &CmdRunState::gnFileRptFatture,     &CmdRunState::gnFileRptTavoli,
    &CmdRunState::gnFileRptTicketAmount, &CmdRunState::gnFileRptValute,
    &CmdRunState::gnFileC08,            &CmdRunState::gnFileC16,
    &CmdRunState::gnFileRptClientG,     &CmdRunState::gnFileRptChipCard,
    &CmdRunState::gnFileTxBollini,      &CmdRunState::gnFileTxCamerieri,
    &CmdRunState::gnFileTxPLU,          &CmdRunState::gnFileTxClienti,
    &CmdRunState::gnFileTxFunMul,       &CmdRunState::gnFileTxDirPLU,
    &CmdRunState::gnFileTxOfferte,      &CmdRunState::gnFileTxGrpRep,
    &CmdRunState::gnFileTxGrpSta,       &CmdRunState::gnFileTxTestoIcone,
    &CmdRunState::gnFileTxModPag,       &CmdRunState::gnFileTxTicketAmount,
    &CmdRunState::gnFileTxOperatori,    &CmdRunState::gnFileTxScoMag,
    &CmdRunState::gnFileTxValute,       &CmdRunState::gnFileTxCirCli,
    &CmdRunState::gnFileTxRResto,       &CmdRunState::gnFileTxPrezPeso,
};

// Differs from kTransferRequested (-1), so storing it also withdraws a transfer that was requested
// but has no file open yet.
constexpr std::int16_t kNoFile = -2;

void ShowBatchLabel(int index, std::int64_t value) {
    if (!gbInteractive) Ui().SetLabel2(index, Format(value, "0"));
}

}  // namespace

// Closes no file: assigning a fresh block overwrites the file numbers, so files that may be open
// have to be closed first, as ClearRxFlags does. The progress counts are set directly, which
// leaves the batch panel's labels as they were.
void ResetRunState() {
    gRunState = CmdRunState{};
    gnPLUReadPending = 0;
    glPGBTotal = 0;
    gnPGBDone = 0;
    gbCardOpeRx = gbCardCamRx = false;
    gsCardOpeNumero.clear(), gsCardOpeChiave.clear(), gsCardOpeData.clear(), gsCardOpeTesto.clear();
    gnCardOpeValori = {};
    gsCardCamNumero.clear(), gsCardCamChiave.clear(), gsCardCamData.clear();
    glCardCamClienti = glCardCamArticoli = glCardCamVendite = 0;
    gnCardCamValori = {};
    gbRptDaily = false;
    gbGlobProgRun = false;
}

// Leaves the other flags alone, so several reads can be armed at once; ClearRxFlags disarms them
// together.
void SetRxFlag(std::string_view token) {
    for (const TokenFlag& t : kTokenFlags) {
        if (t.token == token) {
            gRunState.*t.flag = true;
            return;
        }
    }
}

void ClearRxFlags() {
    for (const TokenFlag& t : kTokenFlags) gRunState.*t.flag = false;
    for (Flag f : kBuilderFlags) gRunState.*f = false;
    gnPLUReadPending = 0;
    // A word that still holds an open file closes it: once the word is -2 nobody
    // could reach that file again, and it would stay open for the whole run.
    CloseAllFiles();
    // This word is not in kTransferFileWords, so CloseAllFiles leaves it and it needs its own
    // close here.
    CloseFileNum(gRunState.gnFileTxChiusura, kNoFile);
    // Assigned directly because it holds a slot, not a file number: CloseFileNum would take slot 3
    // for file 3 and close that.
    gRunState.gnFunMulSlot = kNoFile;
}

// The word is taken by reference so that closing and disarming happen together. A word of 5 closes
// file 5 and then takes the new value; -1 and -2 have no file to close. Once the word is -2, a
// repeated call closes nothing.
void CloseFileNum(std::int16_t& word, std::int16_t value) {
    if (word > 0) CloseNum(word);
    word = value;
}

void CloseAllFiles() {
    for (Word w : kTransferFileWords) CloseFileNum(gRunState.*w, kNoFile);
}

void SetPGBTotal(std::int32_t n) {
    glPGBTotal = n;
    ShowBatchLabel(7, glPGBTotal);
}

// Goes through SetPGBTotal so that the batch label follows the count.
void IncPGBTotal() { SetPGBTotal(glPGBTotal + 1); }

void SetPGBDone(std::int16_t n) {
    gnPGBDone = n;
    ShowBatchLabel(8, gnPGBDone);
}

// The sum is computed as int, hence the cast back to the counter's 16 bits.
void IncPGBDone() { SetPGBDone(static_cast<std::int16_t>(gnPGBDone + 1)); }

void Delay(int ms) { platform::GetClock().SleepMs(ms); }

// Shifts an unsigned copy, so negative values give their two's complement bytes: -2 with n = 4
// gives FE FF FF FF, and 0x01020304 with n = 2 gives 04 03. An n of 0 or less gives an empty
// string, above 4 just four bytes. The result may hold zero bytes, so its length must come from
// size().
std::string LongToStr4(std::int32_t value, int n) {
    auto bits = static_cast<std::uint32_t>(value);
    std::string out;
    for (int i = 0; i < n && i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

// Scans the input once and never looks at inserted text again, so a `repl` that contains the
// searched character cannot loop. An empty `repl` deletes: "1.250" with "." and "" gives "1250".
std::string ReplaceChar(std::string_view text, std::string_view find, std::string_view repl) {
    if (find.size() != 1) return std::string(text);
    std::string out;
    for (char c : text) {
        if (c == find[0]) {
            out += repl;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace corvadet
