// The report receivers: a report read makes the register deliver the report
// line by line (class "C", one data code per report), then a data part "*".
// One receiver serves every report file, and the customer chip-card data too.
//
// The first line of a read starts a new report file; each line is written as
// received, followed by CR LF; "*" completes the file, which then replaces the
// report of the last read in one step (a read cut short leaves that one whole),
// goes to the batch request target, ends the transfer display and counts the
// command's answer. A line while the report's file-number word is idle (-2) is
// only acknowledged. A report file that cannot be written is reported once by
// name (in a batch run also as code 004) and its lines are still acknowledged,
// so the register does not send them for ever; "*" still ends the command.
//
// Results: kDataNothingMore for a line nobody asked for, kDataSaveSettings for
// a line stored, kDataTableDone at the end.
#pragma once

#include <cstdint>
#include <string>

#include "core/runstate.h"

namespace corvadet {

int SetRptReparti();           // "02" Reparti.rpt
int SetRptIVA();               // "03" IVA.rpt
int SetRptPLU();               // "04" PLUGiorno.rpt or PLUPeriodo.rpt
int SetRptOperatori();         // "05" Operatori.rpt
int SetRptCamerieri();         // "06" Camerieri.rpt
int SetRptValute();            // "19" Valute.rpt
int SetRptOraria();            // "21" Oraria.rpt
int SetRptFinanziario();       // "22" Finanziario.rpt
int SetRptClienti();           // "30" Clienti.rpt
int SetRptFatture();           // "31" Fatture.rpt
int SetRptBollini();           // "32" Bollini.rpt
int SetRptTavoli();            // "33" Tavoli.rpt
int SetRptTicketAmount();      // "34" TicketAmount.rpt
int SetRptClientG();           // "35" ClientG.rpt
int SetDataClientChipCard();   // "63" ClientChipCard.rpt

// The receiver itself: the report of file-number word `word`, file `name`.
int ReceiveReport(std::int16_t CmdRunState::* word, const std::string& name);

}  // namespace corvadet
