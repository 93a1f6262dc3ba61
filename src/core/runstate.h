// The run-state words of a transfer: one read-request flag per read command,
// one file-number word per table or report file a transfer streams, and the
// send cursors. A command builder arms its word before it queues its command;
// the exchange handler acts only while the word is armed and disarms it at the
// end of its table. The command queue saves and restores the whole block with
// its entries so that a run over several registers replays the same commands:
// nothing but these words may live in CmdRunState.
//
// File-number words: -2 no file, -1 transfer requested (the file is opened on
// the next request), a positive value the number of the open file (filenums.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// A file-number word's value for "transfer requested".
inline constexpr std::int16_t kTransferRequested = -1;

struct CmdRunState {
    // Read-request flags.
    bool gbRxWrGrpSta = false;      // "^i" statistic groups send
    bool gbRxGrpSta = false;        // "^L" statistic groups
    bool gbRxWrCardCam = false;     // "*b" waiter card write
    bool gbRxCardCam = false;       // "&b" waiter card
    bool gbRxWrCardOpe = false;     // "*a" operator card write
    bool gbRxCardOpe = false;       // "&a" operator card
    bool gbRxPrezPeso = false;      // "^G" weight-price codes
    bool gbRxScoMagT = false;       // "&T" discount and surcharge parameters
    bool gbRxScoMagF = false;       // "&f" discount and surcharge parameters, second set
    bool gbRxCirCli = false;        // "^F" customer circuits
    bool gbRxOperatori = false;     // "&N" operators
    bool gbRxIntScontrino = false;  // "&O" receipt header lines
    bool gbRxOpeCamCliO = false;    // "&o" operator, waiter and customer options
    bool gbRxModPag = false;        // "&P" payment modes
    bool gbRxGrpRep = false;        // "&p" department groups
    bool gbRxGlbCassaQ = false;     // "&Q" register-wide parameters
    bool gbRxScontrinoQ = false;    // "&q" receipt options
    bool gbRxScoMag = false;        // "&R" discounts and surcharges
    bool gbRxBollini = false;       // "&r" stamps
    bool gbRxGlbCassaS = false;     // "&S" register-wide parameters, second set
    bool gbRxValute = false;        // "&s" currencies
    bool gbRxScontrinoT = false;    // "&t" receipt options, second set
    bool gbRxOpGenU = false;        // "&u" general options
    bool gbRxOpeCamCliV = false;    // "&v" operator, waiter and customer options, second set
    bool gbRxOpGenW = false;        // "&W" general options, second set
    bool gbRxTestoIcone = false;    // "&Z" icon texts
    bool gbRxDirPLU = false;        // "&l" direct PLU keys
    bool gbRxTastiera = false;      // "&k" keyboard
    bool gbRxCamerieri = false;     // "&K" waiters
    bool gbRxIconePeriodo = false;  // "&i" period icons
    bool gbRxCommConf = false;      // "&m" communication settings
    bool gbRxConfig = false;        // "^l" configuration (memory partition sizes)
    bool gbRxAdvertise = false;     // "&d" advertising messages
    // Set only by their own builders.
    bool gbCmdStoricoReq = false;   // history
    bool gbCmdRepartiReq = false;   // departments
    bool gbCmdRepFidReq = false;    // loyalty departments
    bool gbCmdSubFidReq = false;    // loyalty subtotals
    bool gbRxPLUConf = false;       // PLU archive settings
    bool gbRxTicketAmount = false;  // ticket amounts
    bool gbCmdClientGReq = false;   // customer groups
    bool gbCmdFunMulReq = false;    // multiple-function keys

    // File-number words, in block order.
    std::int16_t gnFileStorico = -2;  // Storico.txt
    std::int16_t gnFileRptReparti = -2;
    std::int16_t gnFileRptPLU = -2;
    std::int16_t gnFileRptOperatori = -2;
    std::int16_t gnFileRptCamerieri = -2;
    std::int16_t gnFileRptIVA = -2;
    std::int16_t gnFileRptFinanziario = -2;
    std::int16_t gnFileRptBollini = -2;
    std::int16_t gnFileRptOraria = -2;
    std::int16_t gnFileRptClienti = -2;
    std::int16_t gnFileRptFatture = -2;
    std::int16_t gnFileRptTavoli = -2;
    std::int16_t gnFileRptTicketAmount = -2;
    std::int16_t gnFileRptValute = -2;
    std::int16_t gnFileC08 = -2;
    std::int16_t gnFileC16 = -2;
    std::int16_t gnFileRptClientG = -2;
    std::int16_t gnFileRptChipCard = -2;
    std::int16_t gnFileTxBollini = -2;
    std::int16_t gnFileTxCamerieri = -2;
    std::int16_t gnFileTxPLU = -2;
    std::int16_t gnFileTxClienti = -2;
    std::int16_t gnFileTxFunMul = -2;
    std::int16_t gnFunMulSlot = -2;   // not a file: the slot reached in the multiple-function record sent
    std::int16_t gnFileTxDirPLU = -2;
    std::int16_t gnFileTxOfferte = -2;
    std::int16_t gnFileTxGrpRep = -2;
    std::int16_t gnFileTxGrpSta = -2;
    std::int16_t gnFileTxTestoIcone = -2;
    std::int16_t gnFileTxModPag = -2;
    std::int16_t gnFileTxTicketAmount = -2;
    std::int16_t gnFileTxOperatori = -2;
    std::int16_t gnFileTxScoMag = -2;
    std::int16_t gnFileTxValute = -2;
    std::int16_t gnFileTxCirCli = -2;
    std::int16_t gnFileTxRResto = -2;
    std::int16_t gnFileTxPrezPeso = -2;
    std::int16_t gnFileTxChiusura = -2;

    // Send cursors: the next record of a table sent in full.
    std::int16_t gnTxModPagCur = 0;
    std::int16_t gnTxScoMagCur = 0;
    std::int16_t gnTxPrezPesoCur = 0;
    std::int16_t gnTxCirCliCur = 0;
    std::int16_t gnTxValuteCur = 0;
    std::int16_t gnTxTicketAmountCur = 0;
    std::int16_t gnTxRRestoCur = 0;
    std::int16_t gnTxOperatoriCur = 0;
    std::int16_t gnTxCamerieriCur = 0;
    std::int16_t gnTxGrpRepCur = 0;
    std::int16_t gnTxGrpStaCur = 0;
    std::int16_t gnTxBolliniCur = 0;
    std::int16_t gnTxClientGCur = 0;
    std::int16_t gnTxSubFidCur = 0;
    std::int16_t gnTxIcoPerCur = 0;
    std::int16_t gnTxIntScoCur = 0;
    std::int16_t gnTxIntScoFrom = 0;
    std::int16_t gnTxAdvCur = 0;
    // Ranged sends: next record, first as requested, last of the run, last as requested.
    std::int16_t gnTxRepCur = 0, gnTxRepFrom = 0, gnTxRepLast = 0, gnTxRepTo = 0;
    std::int16_t gnRepFidFirst = 0, gnTxRepFidFrom = 0, gnRepFidLast = 0, gnTxRepFidTo = 0;
    // PLU, offer and customer files hold more records than a 16-bit word counts
    // (up to 65520 PLU items), so their cursors are 32-bit whatever their names say.
    // A last record of -1 means up to the end of the file.
    std::int32_t gnTxPLUCur = 0, gnTxPLUFrom = 0, gnTxPLULast = 0, gnTxPLUTo = 0;
    std::int32_t gnTxOffCur = 0, gnTxOffFrom = 0, gnTxOffLast = 0, gnTxOffTo = 0;
    std::int16_t gnTxFunMulCur = 0, gnTxFunMulFrom = 0, gnTxFunMulLast = 0, gnTxFunMulTo = 0;
    std::int32_t gnTxCliCur = 0, gnTxCliFrom = 0, gnTxCliTo = 0;
    std::int32_t glTxCliLast = 0;
    // Position inside a record answered in several parts.
    std::int16_t gnTxRepFidPart = 0, gnTxRepFidStep = 0;
    std::int16_t gnTxIcoTxtLine = 0, gnTxIcoTxtRec = 0;
    std::int16_t gnTxKeyCur = 0, gnTxKeyPhase = 0;
    bool gbTxDirPLUClean = false;
    std::int16_t gnTxDirPLUCur = 0;
    // Record counter of the direct-PLU read (1 at the read's start).
    std::int16_t gnRxDirPLUCur = 0;
    // The multiple-function read has stored its first record (false at the read's
    // start); in the block so that each register of a run starts its read afresh.
    bool gbRxFunMulStarted = false;

    bool operator==(const CmdRunState&) const = default;
};

inline CmdRunState gRunState;

// Outside the block: PLU and offer reads still outstanding, and the progress
// counters of a run.
inline std::int16_t gnPLUReadPending = 0;
inline std::int32_t glPGBTotal = 0;
inline std::int16_t gnPGBDone = 0;

// Outside the block as well:
// - the operator and the waiter card data have arrived (cleared by the builders
//   before a card command and before an operators send or read, set by the card
//   data handlers);
inline bool gbCardOpeRx = false;
inline bool gbCardCamRx = false;
// - the card values those handlers fill, which the operator and waiter windows
//   show: the operator's two texts, six values (1 to 6), date (ddmmyy) and a
//   fourth text; the waiter's number, key, three counts, three values (1 to 3)
//   and date;
inline std::string gsCardOpeNumero, gsCardOpeChiave, gsCardOpeData, gsCardOpeTesto;
inline std::array<std::int16_t, 7> gnCardOpeValori{};
inline std::string gsCardCamNumero, gsCardCamChiave, gsCardCamData;
inline std::int32_t glCardCamClienti = 0, glCardCamArticoli = 0, glCardCamVendite = 0;
inline std::array<std::int16_t, 4> gnCardCamValori{};
// - the PLU report asked for is the daily one (PLUGiorno.rpt), else the period
//   one (PLUPeriodo.rpt);
inline bool gbRptDaily = false;
// - the multi-register programming window is queueing a load or a send: the
//   shared settings read before PLU, offer, general-option and communication
//   transfers is then asked for once in the whole programming run.
inline bool gbGlobProgRun = false;

// Start values of the block and of the words outside it.
void ResetRunState();

// Arms the read-request flag of a command token (compared case-sensitively);
// an unknown token arms nothing.
void SetRxFlag(std::string_view token);

// Every read-request flag false, gnPLUReadPending 0, every file-number word -2
// (a file still open under one is closed; the send cursors keep their values).
void ClearRxFlags();

// Closes the file numbered `word` when it is above 0, then word := value.
void CloseFileNum(std::int16_t& word, std::int16_t value);

// Closes every open transfer file and leaves each of those words at -2, so a late
// request cannot reach a file it no longer owns. The multiple-function slot and
// the closing data word gnFileTxChiusura are not touched.
void CloseAllFiles();

// Total and done count of the run; a batch run also shows the new value in the
// navigator's batch panel (element 7 the total, 8 the done count).
void SetPGBTotal(std::int32_t n);
void IncPGBTotal();
void SetPGBDone(std::int16_t n);
void IncPGBDone();

// Waits ms milliseconds without letting window events run.
void Delay(int ms);

// The n least significant bytes of value, least significant first (n 1 to 4).
std::string LongToStr4(std::int32_t value, int n);

// The text with every character equal to `find` (one character) replaced by
// `repl`; a `find` of any other length replaces nothing.
std::string ReplaceChar(std::string_view text, std::string_view find, std::string_view repl);

}  // namespace corvadet
