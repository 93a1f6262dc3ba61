// Table and parameter sends: each builder arms the table's send word and cursors
// and queues a template after which the register asks for the records one by
// one (class B requests, answered from the register folder).
//
// Every builder returns true when its last template was queued (see builder.h
// for the steps they share). Unless said otherwise a builder starts a new run
// over the enabled registers and queues for the first of them; those that take
// a `step` are shared with the batch runner, whose requests pass
// RegisterStep::kCurrent (the register its run has made current).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/builder.h"

namespace corvadet {

[[nodiscard]] bool CmdSendValute();       // currencies (capability 11)
[[nodiscard]] bool CmdSendResto();        // change float (capability 12)
[[nodiscard]] bool CmdSendTestoIcone();   // icon texts
[[nodiscard]] bool CmdSendTastiera();     // keyboard
[[nodiscard]] bool CmdSendScontrino();    // receipt options; the second set with capability 27
// Discounts and surcharges: the table and its two option sets; for a batch
// request each alone (the table with its progress over the table's size).
[[nodiscard]] bool CmdSendScoMag(RegisterStep step = RegisterStep::kStartRun);
[[nodiscard]] bool CmdSendScoMagTable(RegisterStep step);
[[nodiscard]] bool CmdSendScoMagP4101(RegisterStep step);
[[nodiscard]] bool CmdSendScoMagP4111(RegisterStep step);
// Departments and loyalty departments (capability 15) `first` to `last`.
[[nodiscard]] bool CmdSendReparti(std::int16_t first, std::int16_t last,
                                  RegisterStep step = RegisterStep::kStartRun);
[[nodiscard]] bool CmdSendRepartiE(std::int16_t first, std::int16_t last,
                                   RegisterStep step = RegisterStep::kStartRun);
// Loyalty lines and circuits (capability 15): a window passes
// RegisterStep::kStartRun, the batch runner RegisterStep::kCurrent.
[[nodiscard]] bool CmdSendFid(RegisterStep step);
[[nodiscard]] bool CmdSendCirCli(RegisterStep step);
[[nodiscard]] bool CmdSendOperatori();
[[nodiscard]] bool CmdSendOpeCamCli();    // operator and waiter options (capability 16 or 17), customer options (22)
[[nodiscard]] bool CmdSendModPag();
[[nodiscard]] bool CmdSendTicketAmount();
// Receipt header from line `firstLine`; its status, progress and cursor are set
// even when no register is taken.
[[nodiscard]] bool CmdSendIntScontrino(std::int16_t firstLine);
// Period icons: the entry starts a run, the builder takes the next register.
[[nodiscard]] bool CmdSendIconePeriodoEntry();
[[nodiscard]] bool CmdSendIconePeriodo();
[[nodiscard]] bool CmdSendGrpRep();       // department groups (capability 5)
[[nodiscard]] bool CmdSendGrpSta();       // statistics groups (capability 5)
[[nodiscard]] bool CmdSendClientG();      // customer groups (capability 19)
[[nodiscard]] bool CmdSendGlbCassa();     // register-wide options, two sets
// PLU items and offers (capability 7) from record `first` to `last` (-1: to the
// end of the file), after the PLU archive settings read. A batch request sends
// the file alone, with 180 s between records (10 s otherwise).
[[nodiscard]] bool CmdSendPLU(std::int32_t first, std::int32_t last, RegisterStep step = RegisterStep::kStartRun);
[[nodiscard]] bool CmdSendOfferte(std::int32_t first, std::int32_t last,
                                  RegisterStep step = RegisterStep::kStartRun);
// Direct PLU keys (capability 8): read first, then sent.
[[nodiscard]] bool CmdSendDirPLU();
[[nodiscard]] bool CmdSendFunMul(std::int16_t first, std::int16_t last);
// Customers from record `first` to `last` (-1: to the end of the file); the
// range is stored even when no register is taken. A batch request shows its
// status and progress.
[[nodiscard]] bool CmdSendClienti(std::int32_t first, std::int32_t last,
                                  RegisterStep step = RegisterStep::kStartRun);
[[nodiscard]] bool CmdSendCamerieri();    // waiters (capability 17)
[[nodiscard]] bool CmdSendBollini(RegisterStep step = RegisterStep::kStartRun);  // stamps (capability 14)
// General options, then the VAT rates when `withVAT`. With `dateTime` (the
// register's date and time: day, month, two-digit year, hour, minute, two
// digits each) the options template sets the register's clock first.
[[nodiscard]] bool CmdSendOpGen(bool withVAT, const std::optional<std::string>& dateTime = std::nullopt);
[[nodiscard]] bool CmdSendCommConf();     // communication settings, then the general options
[[nodiscard]] bool CmdSendPrezPeso();     // price/weight barcode prefixes
[[nodiscard]] bool CmdSendAdvertise();    // advertising messages

// The PLU archive settings (the register then asks for them), in a new run.
[[nodiscard]] bool CmdSendPLUConf();
// The receipt header's enabling, in a new run.
[[nodiscard]] bool CmdEnableHeader();
// A key macro: the key codes `codes` in order, in a new run; false, nothing
// done, when there are none.
[[nodiscard]] bool CmdSendKeyMacro(const std::vector<int>& codes);

// The two sends that stream a file once the user has agreed, in the run their
// caller started (its first register current) and asked about. When the
// command cannot be queued the file is not armed and the selected register is
// current again.
// PLU records `first` to `last` of the fast-send copy, `count` of them.
[[nodiscard]] bool CmdSendPLUFast(std::int32_t first, std::int32_t last, std::int64_t count);
// The fast-send copy the bulk send streams: the working register's PLU file
// copied to FastPLU.txt of the base folder (gstrFastPLUFile). False, after the
// unwritten-file report, when the copy could not be made.
[[nodiscard]] bool PrepareFastPLUFile();
// The icon bitmap into icon `index` (1-based) of the register.
[[nodiscard]] bool CmdSendIcon(int index);

}  // namespace corvadet
