// Table and parameter sends: each builder arms the table's send word and cursors
// and queues a template after which the register asks for the records one by
// one (class B requests, answered from the register folder).
//
// Every builder returns true when its last template was queued (see builder.h
// for the steps they share). Unless said otherwise a builder starts a new run
// over the enabled registers and queues for the first of them.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

bool CmdSendValute();       // currencies (capability 11)
bool CmdSendResto();        // change float (capability 12)
bool CmdSendTestoIcone();   // icon texts
bool CmdSendTastiera();     // keyboard
bool CmdSendScontrino();    // receipt options; the second set with capability 27
bool CmdSendScoMag();       // discounts and surcharges, three sets
// Departments and loyalty departments (capability 15) `first` to `last`.
bool CmdSendReparti(std::int16_t first, std::int16_t last);
bool CmdSendRepartiE(std::int16_t first, std::int16_t last);
// Loyalty lines and circuits (capability 15): a window's new run, the working
// register in a batch run.
bool CmdSendFid();
bool CmdSendCirCli();
bool CmdSendOperatori();
bool CmdSendOpeCamCli();    // operator and waiter options (capability 16 or 17), customer options (22)
bool CmdSendModPag();
bool CmdSendTicketAmount();
// Receipt header from line `firstLine`; its status, progress and cursor are set
// even when no register is taken.
bool CmdSendIntScontrino(std::int16_t firstLine);
// Period icons: the entry starts a run, the builder takes the next register.
bool CmdSendIconePeriodoEntry();
bool CmdSendIconePeriodo();
bool CmdSendGrpRep();       // department groups (capability 5)
bool CmdSendGrpSta();       // statistics groups (capability 5)
bool CmdSendClientG();      // customer groups (capability 19)
bool CmdSendGlbCassa();     // register-wide options, two sets
// PLU items and offers (capability 7) from record `first` to `last` (-1: to the
// end of the file), after the PLU archive settings read.
bool CmdSendPLU(std::int32_t first, std::int32_t last);
bool CmdSendOfferte(std::int32_t first, std::int32_t last);
// Direct PLU keys (capability 8): read first, then sent.
bool CmdSendDirPLU();
bool CmdSendFunMul(std::int16_t first, std::int16_t last);
// Customers from record `first` to `last` (-1: to the end of the file); the
// range is stored even when no register is taken.
bool CmdSendClienti(std::int32_t first, std::int32_t last);
bool CmdSendCamerieri();    // waiters (capability 17)
bool CmdSendBollini();      // stamps (capability 14)
// General options: `prefix` (statements of the caller's) goes in front of the
// options template; the VAT rates follow when `withVAT`.
bool CmdSendOpGen(const std::string& prefix, bool withVAT);
bool CmdSendCommConf();     // communication settings, then the general options
bool CmdSendPrezPeso();     // price/weight barcode prefixes
bool CmdSendAdvertise();    // advertising messages

}  // namespace corvadet
