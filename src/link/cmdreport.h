// Reports, history, the daily closure and the zeroing and clear commands. Each
// returns true when its template was queued. Those that take a `step` are
// shared: the windows pass RegisterStep::kStartRun (a new run over the enabled
// registers), the batch runner RegisterStep::kNextRegister (the register its
// run has made current, or the next not yet done).
#pragma once

#include <string>
#include <string_view>

#include "link/builder.h"

namespace corvadet {

// The register's reports, one file each.
[[nodiscard]] bool CmdReportA(RegisterStep step);        // departments
[[nodiscard]] bool CmdReportD(RegisterStep step);        // waiters
[[nodiscard]] bool CmdReportC(RegisterStep step);        // operators
[[nodiscard]] bool CmdReportE(RegisterStep step);        // VAT
[[nodiscard]] bool CmdReportF(RegisterStep step);        // financial
[[nodiscard]] bool CmdReportG(RegisterStep step);        // stamps
[[nodiscard]] bool CmdReportR(RegisterStep step);        // customers
[[nodiscard]] bool CmdReportS(RegisterStep step);        // invoices
[[nodiscard]] bool CmdReportH(RegisterStep step);        // hourly
[[nodiscard]] bool CmdReportU(RegisterStep step);        // tables
[[nodiscard]] bool CmdReportW(RegisterStep step);        // currencies
[[nodiscard]] bool CmdReportTicket(RegisterStep step);   // ticket amounts
// Customer groups, by a token of the caller's with its range.
[[nodiscard]] bool CmdReportCliGroups(std::string_view token, RegisterStep step);
// The reports window's customer-group report over `bounds`
// ("groupFrom:groupTo:customerFrom:customerTo").
[[nodiscard]] bool CmdReportClientGroups(const std::string& bounds, RegisterStep step);
// The PLU report by a token of the caller's (batch), counted as the daily one.
[[nodiscard]] bool CmdGetReportParam(std::string_view token, RegisterStep step);
// The daily ("*B") or period ("*K") PLU report over a range of codes the user
// confirms in the range dialog, shown with `range` ("first:last"; without ":"
// the whole code range). A report kind the register's PLU options (P210) do not
// allow is refused with a status message. On confirmation `range` becomes the
// confirmed "first:last"; false when refused, cancelled or not queued.
[[nodiscard]] bool CmdGetReportRange(std::string_view token, std::string& range, RegisterStep step);
// The tokens of the two PLU reports, which the range dialog is shown with.
inline constexpr std::string_view kDailyPLUReport = "*B";
inline constexpr std::string_view kPeriodPLUReport = "*K";
// The reports window's daily (`daily`) or period PLU report, as CmdGetReportRange.
[[nodiscard]] bool CmdGetPLUReport(bool daily, std::string& range, RegisterStep step);

// The history (Storico.txt), from the start keys the register asks for.
[[nodiscard]] bool CmdLoadStorico(RegisterStep step);

// The current register folder's Storico.txt is longer than the history size
// limit (glHstLimit units of 1,024,000 bytes; none while it is 0). A read is
// not begun then: the lines it brought could not be stored.
bool HistoryOverLimit();
// The daily closure, the one source of its template wherever it is asked (the
// reports window, the programming window's send and the receipt header's send
// pass RegisterStep::kStartRun, the batch runner its own step); the register
// then asks for the closing data, which is kept in Chiusura.txt.
[[nodiscard]] bool CmdSendChiusura(RegisterStep step);
// A clear or zeroing token: card clear "#F", ticket data "#d" and "#i" run in
// programming mode, report zeroing tokens in closing mode.
[[nodiscard]] bool CmdClearDel(std::string_view token, RegisterStep step);

// The register's totals the reports window zeroes, one button each.
enum class Zeroing { kCustomers, kTotals, kPLU, kDepartments, kTickets, kPeriodic, kWaiters, kOperators };
[[nodiscard]] bool CmdZeroing(Zeroing totals, RegisterStep step);
// The customer groups' zeroing over `bounds` (as CmdReportClientGroups).
[[nodiscard]] bool CmdZeroClientGroups(const std::string& bounds, RegisterStep step);
// The ticket data of modes `first` to `last`.
[[nodiscard]] bool CmdClearTicketData(int first, int last, RegisterStep step);
// The VAT table's clear, at the start of a programming run that sends it.
[[nodiscard]] bool CmdClearVatTable();

}  // namespace corvadet
