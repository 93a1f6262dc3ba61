// Table and parameter reads: each builder arms the table's read-request flag (or
// its receive file word) and queues a template with "#H;" after which the
// register delivers the records (class C data, stored by the exchange handlers).
//
// Every builder returns true when its last template was queued (see builder.h
// for the steps they share); the builders that queue several reads with nothing
// between them return true whenever a register was taken. Unless said otherwise
// a builder starts a new run over the enabled registers and queues for the first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/builder.h"

namespace corvadet {

[[nodiscard]] bool CmdLoadConfig();        // memory partition sizes
[[nodiscard]] bool CmdLoadValute();
[[nodiscard]] bool CmdLoadTestoIcone();
[[nodiscard]] bool CmdLoadTastiera();      // the key tables' received flags are cleared
[[nodiscard]] bool CmdLoadScontrino();     // receipt options, two sets
[[nodiscard]] bool CmdLoadScoMag();        // discounts and surcharges with their two option sets
// Departments and loyalty departments `first` to `last`: a new run reads the
// token ("&L" / "^E" with the range).
[[nodiscard]] bool CmdLoadRepartiL(std::int16_t first, std::int16_t last);
[[nodiscard]] bool CmdLoadRepartiE(std::int16_t first, std::int16_t last);
// The same reads with a token of the caller's (batch requests) at `step`.
[[nodiscard]] bool CmdLoadParamReparti(std::string_view token, RegisterStep step);
[[nodiscard]] bool CmdLoadParamRepFid(std::string_view token, RegisterStep step);
// Loyalty lines (capability 15) and circuits, with no replay: a window passes
// RegisterStep::kResetRun (the current register only), the batch runner
// RegisterStep::kCurrent.
[[nodiscard]] bool CmdLoadFid(RegisterStep step);
[[nodiscard]] bool CmdLoadFidF(RegisterStep step);
// Operator and waiter card read and write.
[[nodiscard]] bool CmdReadCardOpe();
[[nodiscard]] bool CmdWriteCardOpe();
[[nodiscard]] bool CmdReadCardCam();
[[nodiscard]] bool CmdWriteCardCam();
// The customer chip card: a window passes RegisterStep::kStartRun, the batch
// runner RegisterStep::kNextRegister.
[[nodiscard]] bool CmdLoadChipCardCli(RegisterStep step);
[[nodiscard]] bool CmdLoadOperatori();
[[nodiscard]] bool CmdLoadOpeCamCli();     // operator, waiter and customer options, two sets
[[nodiscard]] bool CmdLoadModPag();
[[nodiscard]] bool CmdLoadTicketAmount();
[[nodiscard]] bool CmdLoadIntScontrino();
[[nodiscard]] bool CmdLoadIconePeriodo();
[[nodiscard]] bool CmdLoadGrpRep();
[[nodiscard]] bool CmdLoadGrpSta();        // capability 5
[[nodiscard]] bool CmdLoadClientG();
[[nodiscard]] bool CmdLoadGlbCassa();      // register-wide options, two sets
// PLU archive settings; `first` starts a new run, else the next register.
[[nodiscard]] bool CmdLoadPLUConf(bool first);
// PLU items by token ("&M" and a range) and offers `min` to `max` by token: a
// new run of the read as CmdLoadZParam queues it (offers with their own status
// and the range `min` to `max` + 1); one more PLU or offer read outstanding
// when it was queued.
[[nodiscard]] bool CmdLoadPLU(std::string_view token);
[[nodiscard]] bool CmdLoadOfferte(std::int32_t min, std::int32_t max, std::string_view token);
// The windows' reads: every PLU item the register's PLU options allow (numeric
// codes, or alphanumeric ones up to the code length P211), PLU codes `first` to
// `last` as the caller has checked them, every offer, offers `first` to `last`.
[[nodiscard]] bool CmdLoadPLUAll();
[[nodiscard]] bool CmdLoadPLURange(const std::string& first, const std::string& last);
[[nodiscard]] bool CmdLoadOfferteAll();
[[nodiscard]] bool CmdLoadOfferteRange(std::int32_t first, std::int32_t last);
// The PLU archive settings (once per programming run), then the PLU or offer
// read of `token` into the staging file, at `step`; status "22" and the
// progress range 1 to 100, whoever asks (the PLU window, the batch).
[[nodiscard]] bool CmdLoadZParam(std::string_view token, RegisterStep step);
[[nodiscard]] bool CmdLoadDirPLU();
// Multiple-function keys: a new run of the read "&H"; the batch's token at `step`.
[[nodiscard]] bool CmdLoadFunMul();
[[nodiscard]] bool CmdLoadParamFunMul(std::string_view token, RegisterStep step);
// Customers with codes `first` to `last`: a new run of the read "&I" with the
// range (false, nothing done, when a code would not stay one value); the
// batch's token at `step`.
[[nodiscard]] bool CmdLoadClienti(const std::string& first, const std::string& last);
[[nodiscard]] bool CmdLoadParamClienti(std::string_view token, RegisterStep step);
[[nodiscard]] bool CmdLoadCamerieri();
[[nodiscard]] bool CmdLoadBollini();
[[nodiscard]] bool CmdLoadOpGen();         // general options (the shared set once per programming run), two sets
[[nodiscard]] bool CmdLoadCommConf();      // communication settings, then the shared general options
[[nodiscard]] bool CmdLoadPrezPeso();      // price/weight prefixes: the current register only
[[nodiscard]] bool CmdLoadAdvertise();
// A batch read by token: its read-request flag is armed by the token; next register.
[[nodiscard]] bool CmdLoadParam(std::string_view token);

}  // namespace corvadet
