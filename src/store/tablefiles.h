// One read and one write accessor per numbered table file of the working
// register folder.
//
// Each call opens the file, reads or writes one record and closes it again; a
// missing file is created empty. A `Save` sets the record's line end to CR LF
// before writing it, and a number past the end extends the file (a gap is
// filled with blank records). A read past the end gives a blank record.
//
// On failure an accessor returns false; in an interactive run most first show
// an OK box with their label and the reason ("SaveModPag - Path not found").
// The department, loyalty and direct-key accessors fail without a message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "store/records.h"

namespace corvadet {

// Valute.txt
bool GetValuta(std::int16_t n, ValutaRec& rec);
[[nodiscard]] bool SaveValuta(std::int16_t n, ValutaRec& rec);
// RResto.txt
bool GetRResto(std::int16_t n, RRestoRec& rec);
[[nodiscard]] bool SaveRResto(std::int16_t n, RRestoRec& rec);
// CirCli.txt: the customer loyalty circuits, a fixed number of slots.
inline constexpr std::int16_t kNumCirCli = 10;
bool GetCirCli(std::int16_t n, CirCliRec& rec);
[[nodiscard]] bool SaveCirCli(std::int16_t n, CirCliRec& rec);
// ScoMag.txt
bool GetScoMag(std::int16_t n, ScoMagRec& rec);
[[nodiscard]] bool SaveScoMag(std::int16_t n, ScoMagRec& rec);

// Reparti.txt; the department number comes as text (its numeric value). Silent.
bool GetReparto(std::string_view n, RepartoRec& rec);
[[nodiscard]] bool SaveReparto(std::string_view n, RepartoRec& rec);
// RepFid.txt; as Reparti.txt. SaveRepFid also writes n, "0000", into the record's
// department number. Silent.
bool GetRepFid(std::string_view n, RepFidRec& rec);
[[nodiscard]] bool SaveRepFid(std::string_view n, RepFidRec& rec);
// SubFid.txt: always its one record. Silent.
bool GetSubFid(SubFidRec& rec);
[[nodiscard]] bool SaveSubFid(SubFidRec& rec);

// Operatori.txt
bool GetOpe(std::int16_t n, OpeRec& rec);
[[nodiscard]] bool SaveOpe(std::int16_t n, OpeRec& rec);
// ModPag.txt
bool GetModPag(std::int16_t n, ModPagRec& rec);
[[nodiscard]] bool SaveModPag(std::int16_t n, ModPagRec& rec);
// TicketAmount.txt: payment 1 to 34, ticket 1 to gnNumTagliTicket, stored as record
// (payment - 1) x gnNumTagliTicket + ticket. Indices outside those ranges would read
// or overwrite another payment's tickets and are refused.
bool GetTicketAmount(std::int16_t payment, std::int16_t ticket, TicketAmountRec& rec);
[[nodiscard]] bool SaveTicketAmount(std::int16_t payment, std::int16_t ticket, TicketAmountRec& rec);
inline constexpr int kTicketPayments = 34;
// GrpRep.txt and GrpSta.txt
bool GetGrpRep(std::int16_t n, NumNomeRec& rec);
[[nodiscard]] bool SaveGrpRep(std::int16_t n, NumNomeRec& rec);
bool GetGrpSta(std::int16_t n, NumNomeRec& rec);
[[nodiscard]] bool SaveGrpSta(std::int16_t n, NumNomeRec& rec);
// IconText.txt
bool GetTestoIcone(std::int16_t n, TestoIconeRec& rec);
[[nodiscard]] bool SaveTestoIcone(std::int16_t n, TestoIconeRec& rec);
// FunMul.txt
bool GetFMult(std::int16_t n, FMultRec& rec);
[[nodiscard]] bool SaveFMult(std::int16_t n, FMultRec& rec);

// DirPLU.txt; the key number of the read comes as text (a 16-bit value). Silent.
bool GetDirPLU(std::string_view n, DirPLURec& rec);
// Puts the PLU `code`, trimmed and right-aligned, into record n and writes the record
// back with the rest of it, line end included, as read. False, silently, when the
// trimmed code is longer than the field or the file cannot be used.
[[nodiscard]] bool SaveDirPLU(std::int16_t n, std::string_view code);

// Camerieri.txt
bool GetCam(std::int16_t n, NumNomeRec& rec);
[[nodiscard]] bool SaveCam(std::int16_t n, NumNomeRec& rec);
// Bollini.txt
bool GetBollino(std::int16_t n, BollinoRec& rec);
[[nodiscard]] bool SaveBollino(std::int16_t n, BollinoRec& rec);
// PrezPeso.txt
bool GetPrzPeso(std::int16_t n, PrzPesoRec& rec);
[[nodiscard]] bool SavePrzPeso(std::int16_t n, PrzPesoRec& rec);

// Imports an external file of Bollini.txt records: count := its whole records.
// Each record is checked (stamp number 1 to gnNumBollini, the four 6-digit values
// 0 to 999999, the four 3-digit values 0 to 999, rewritten zero-filled) and stored
// with SaveBollino at its stamp number. False, without a message (ImportRefusal
// says why), for a missing file, one with no whole line or a line that is not 38
// characters and CR LF (refused before any record is stored, import_lines.h), at
// the first value out of range (records stored before it stay) and when a
// record cannot be stored.
[[nodiscard]] bool ImportBollini(const std::filesystem::path& file, std::int32_t& count);

}  // namespace corvadet
