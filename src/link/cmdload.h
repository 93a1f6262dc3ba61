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

namespace corvadet {

bool CmdLoadConfig();        // memory partition sizes
bool CmdLoadValute();
bool CmdLoadTestoIcone();
bool CmdLoadTastiera();      // the key tables' received flags are cleared
bool CmdLoadScontrino();     // receipt options, two sets
bool CmdLoadScoMag();        // discounts and surcharges with their two option sets
// Departments and loyalty departments `first` to `last`: the run is reset and
// the token ("&L" / "^E" with the range) read for the next register.
bool CmdLoadRepartiL(std::int16_t first, std::int16_t last);
bool CmdLoadRepartiE(std::int16_t first, std::int16_t last);
// The same reads with a token of the caller's (batch requests): next register.
bool CmdLoadParamReparti(std::string_view token);
bool CmdLoadParamRepFid(std::string_view token);
// Loyalty lines (capability 15) and circuits: the current register only.
bool CmdLoadFid();
bool CmdLoadFidF();
// Operator and waiter card read and write.
bool CmdReadCardOpe();
bool CmdWriteCardOpe();
bool CmdReadCardCam();
bool CmdWriteCardCam();
bool CmdLoadChipCardCli();   // customer chip card: next register
bool CmdLoadOperatori();
bool CmdLoadOpeCamCli();     // operator, waiter and customer options, two sets
bool CmdLoadModPag();
bool CmdLoadTicketAmount();
bool CmdLoadIntScontrino();
bool CmdLoadIconePeriodo();
bool CmdLoadGrpRep();
bool CmdLoadGrpSta();        // capability 5
bool CmdLoadClientG();
bool CmdLoadGlbCassa();      // register-wide options, two sets
// PLU archive settings; `first` starts a new run, else the next register.
bool CmdLoadPLUConf(bool first);
// PLU items by token ("&M" and a range) and offers `min` to `max` by token: the
// run is reset, then CmdLoadZParam; one more PLU or offer read outstanding when
// it was queued.
bool CmdLoadPLU(std::string_view token);
bool CmdLoadOfferte(std::int32_t min, std::int32_t max, std::string_view token);
// The PLU archive settings (once per programming run), then the PLU or offer
// read of `token` into the staging file: next register.
bool CmdLoadZParam(std::string_view token);
bool CmdLoadDirPLU();
// Multiple-function keys: the run is reset, then the read "&H".
bool CmdLoadFunMul();
bool CmdLoadParamFunMul(std::string_view token);
// Customers with codes `first` to `last`: the run is reset, then the read
// "&I" with the range (false, nothing done, when a code would not stay one value).
bool CmdLoadClienti(const std::string& first, const std::string& last);
bool CmdLoadParamClienti(std::string_view token);
bool CmdLoadCamerieri();
bool CmdLoadBollini();
bool CmdLoadOpGen();         // general options (the shared set once per programming run), two sets
bool CmdLoadCommConf();      // communication settings, then the shared general options
bool CmdLoadPrezPeso();      // price/weight prefixes: the current register only
bool CmdLoadAdvertise();
// A batch read by token: its read-request flag is armed by the token; next register.
bool CmdLoadParam(std::string_view token);

}  // namespace corvadet
