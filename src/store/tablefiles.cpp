/*
 * Gives each table file a typed pair of accessors over the record functions of tablefile.h. A
 * TableAccess constant ties a file to its error labels, and the record class passed in supplies
 * the record length. Nearly all calls run through GetRecord or SaveRecord, which do the file work
 * and report a failure; the accessors add what is special to their table, such as turning a text
 * or a pair of indices into a record number. No file stays open between calls.
 */
#include "store/tablefiles.h"

#include <cmath>
#include <limits>

#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// A table file and the labels its accessors show (empty: they fail silently).
struct TableAccess {
    std::string_view file;
    // Shown directly before the error text, so a label that is not empty ends in its own " - ".
    std::string_view getLabel;
    std::string_view saveLabel;
};

constexpr TableAccess kValute{kFileValute, "GetValuta - ", "SaveValuta - "};
constexpr TableAccess kRResto{kFileRResto, "GetRResto - ", "SaveRResto - "};
constexpr TableAccess kCirCli{kFileCirCli, "GetCirCli - ", "SaveCirCli - "};
constexpr TableAccess kScoMag{kFileScoMag, "GetScoMag - ", "SaveScoMag - "};
// With an empty label ReportStoreError returns at once, so failures here reach the caller only as
// false.
constexpr TableAccess kReparti{kFileReparti, "", ""};
constexpr TableAccess kRepFid{kFileRepFid, "", ""};
constexpr TableAccess kSubFid{kFileSubFid, "", ""};
constexpr TableAccess kOperatori{kFileOperatori, "GetOpe - ", "SaveOpe - "};
constexpr TableAccess kModPag{kFileModPag, "GetModPag - ", "SaveModPag - "};
constexpr TableAccess kTicketAmount{kFileTicketAmount, "GetTicketAmount - ", "SaveTicketAmount - "};
constexpr TableAccess kGrpRep{kFileGrpRep, "GetGrpRep - ", "SaveGrpRep - "};
constexpr TableAccess kGrpSta{kFileGrpSta, "GetGrpSta - ", "SaveGrpSta - "};
constexpr TableAccess kIconText{kFileIconText, "GetTestoIcone - ", "SaveTestoIcone - "};
constexpr TableAccess kFunMul{kFileFunMul, "GetFMult - ", "SaveFMult - "};
constexpr TableAccess kDirPLU{kFileDirPLU, "", ""};
constexpr TableAccess kCamerieri{kFileCamerieri, "GetCam - ", "SaveCam - "};
constexpr TableAccess kBollini{kFileBollini, "GetBollino - ", "SaveBollino - "};
constexpr TableAccess kPrezPeso{kFilePrezPeso, "GetPrzPeso - ", "SavePrzPeso - "};

// Always false, so that a caller can report and return in one statement.
bool Fail(std::string_view label, std::string_view error) {
    ReportStoreError(label, error);
    return false;
}

bool GetRecord(const TableAccess& t, std::int64_t n, TableRecord& rec) {
    std::string bytes;
    std::string error;
    // The length comes from the record's layout, so the record type must be the one the file was
    // written with; another length would split the file at the wrong bytes.
    if (!ReadTableRecord(TableFilePath(t.file), rec.Layout().length, n, bytes, error)) return Fail(t.getLabel, error);
    // Reached only after a good read: on failure the caller's record keeps its old content.
    rec.Assign(bytes);
    return true;
}

bool SaveRecord(const TableAccess& t, std::int64_t n, TableRecord& rec) {
    // Changes the caller's record, which is why it is not const, and the change stays even when
    // the write fails.
    rec.SetLineEnd();
    std::string error;
    if (!WriteTableRecord(TableFilePath(t.file), n, rec.Bytes(), error)) return Fail(t.saveLabel, error);
    return true;
}

// The record number a text index stands for: its numeric value, rounded, within
// the range of the index's type. False for a text that is no number.
template <typename Int>
bool TextIndex(std::string_view text, std::int64_t& n) {
    bool numeric = false;
    double v = RoundHalfEven(StrToDbl(text, &numeric));
    // Checks only the range of the type, and does so before the cast. A text such as "0" or "-3"
    // passes and is refused later, by GetTableRecord or PutTableRecord.
    if (!numeric || v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    n = static_cast<std::int64_t>(v);
    return true;
}

// Record of a payment's ticket; 0 when the indices lie outside the table.
std::int64_t TicketRecord(std::int16_t payment, std::int16_t ticket) {
    // Records start at 1, so 0 is free to mean refused.
    if (payment < 1 || payment > kTicketPayments || ticket < 1 || ticket > gnNumTagliTicket) return 0;
    // With 10 tickets per payment, payment 3 and ticket 4 give 2 x 10 + 4 = 24. Without the check
    // above, ticket 11 of payment 1 would give 11, which is ticket 1 of payment 2.
    return static_cast<std::int64_t>(payment - 1) * gnNumTagliTicket + ticket;
}

}  // namespace

// The number is not compared with the table's size here: a read past the end gives a blank record,
// and a save is bounded by kMaxTableRecord.
bool GetValuta(std::int16_t n, ValutaRec& rec) { return GetRecord(kValute, n, rec); }
bool SaveValuta(std::int16_t n, ValutaRec& rec) { return SaveRecord(kValute, n, rec); }
bool GetRResto(std::int16_t n, RRestoRec& rec) { return GetRecord(kRResto, n, rec); }
bool SaveRResto(std::int16_t n, RRestoRec& rec) { return SaveRecord(kRResto, n, rec); }
bool GetCirCli(std::int16_t n, CirCliRec& rec) { return GetRecord(kCirCli, n, rec); }
bool SaveCirCli(std::int16_t n, CirCliRec& rec) { return SaveRecord(kCirCli, n, rec); }
bool GetScoMag(std::int16_t n, ScoMagRec& rec) { return GetRecord(kScoMag, n, rec); }
bool SaveScoMag(std::int16_t n, ScoMagRec& rec) { return SaveRecord(kScoMag, n, rec); }

bool GetReparto(std::string_view n, RepartoRec& rec) {
    std::int64_t record = 0;
    // A text that is no number ends the call before the file is opened, so it cannot create a
    // missing file either.
    return TextIndex<std::int32_t>(n, record) && GetRecord(kReparti, record, rec);
}

bool SaveReparto(std::string_view n, RepartoRec& rec) {
    std::int64_t record = 0;
    // The index may be any 32-bit value, but a save above kMaxTableRecord is refused when the
    // record is put.
    return TextIndex<std::int32_t>(n, record) && SaveRecord(kReparti, record, rec);
}

bool GetRepFid(std::string_view n, RepFidRec& rec) {
    std::int64_t record = 0;
    return TextIndex<std::int32_t>(n, record) && GetRecord(kRepFid, record, rec);
}

bool SaveRepFid(std::string_view n, RepFidRec& rec) {
    std::int64_t record = 0;
    // Tested before the record is touched, so a bad index leaves its number field as it was.
    if (!TextIndex<std::int32_t>(n, record)) return false;
    // The field follows the record's position, whatever the caller had in it: index "7" stores
    // "0007" in record 7.
    rec.Set(RepFidRec::number, Format(record, "0000"));
    return SaveRecord(kRepFid, record, rec);
}

// The table has a single record, so the number is fixed at 1.
bool GetSubFid(SubFidRec& rec) { return GetRecord(kSubFid, 1, rec); }
bool SaveSubFid(SubFidRec& rec) { return SaveRecord(kSubFid, 1, rec); }

bool GetOpe(std::int16_t n, OpeRec& rec) { return GetRecord(kOperatori, n, rec); }
bool SaveOpe(std::int16_t n, OpeRec& rec) { return SaveRecord(kOperatori, n, rec); }
bool GetModPag(std::int16_t n, ModPagRec& rec) { return GetRecord(kModPag, n, rec); }
bool SaveModPag(std::int16_t n, ModPagRec& rec) { return SaveRecord(kModPag, n, rec); }

bool GetTicketAmount(std::int16_t payment, std::int16_t ticket, TicketAmountRec& rec) {
    std::int64_t record = TicketRecord(payment, ticket);
    // Indices outside the table are reported under the same label as a file error, and the file is
    // not opened.
    if (record == 0) return Fail(kTicketAmount.getLabel, kErrBadRecordNumber);
    return GetRecord(kTicketAmount, record, rec);
}

bool SaveTicketAmount(std::int16_t payment, std::int16_t ticket, TicketAmountRec& rec) {
    std::int64_t record = TicketRecord(payment, ticket);
    if (record == 0) return Fail(kTicketAmount.saveLabel, kErrBadRecordNumber);
    return SaveRecord(kTicketAmount, record, rec);
}

// The group tables and Camerieri.txt share one record type; the TableAccess constant alone decides
// which file is used.
bool GetGrpRep(std::int16_t n, NumNomeRec& rec) { return GetRecord(kGrpRep, n, rec); }
bool SaveGrpRep(std::int16_t n, NumNomeRec& rec) { return SaveRecord(kGrpRep, n, rec); }
bool GetGrpSta(std::int16_t n, NumNomeRec& rec) { return GetRecord(kGrpSta, n, rec); }
bool SaveGrpSta(std::int16_t n, NumNomeRec& rec) { return SaveRecord(kGrpSta, n, rec); }
bool GetTestoIcone(std::int16_t n, TestoIconeRec& rec) { return GetRecord(kIconText, n, rec); }
bool SaveTestoIcone(std::int16_t n, TestoIconeRec& rec) { return SaveRecord(kIconText, n, rec); }
bool GetFMult(std::int16_t n, FMultRec& rec) { return GetRecord(kFunMul, n, rec); }
bool SaveFMult(std::int16_t n, FMultRec& rec) { return SaveRecord(kFunMul, n, rec); }

bool GetDirPLU(std::string_view n, DirPLURec& rec) {
    std::int64_t record = 0;
    // The index is held to 16 bits, so "40000" is refused here, while GetReparto would take it as
    // a record number.
    return TextIndex<std::int16_t>(n, record) && GetRecord(kDirPLU, record, rec);
}

bool SaveDirPLU(std::int16_t n, std::string_view code) {
    DirPLURec rec;
    // A code too long for the field is refused, never stored cut.
    if (!GetRecord(kDirPLU, n, rec) || !rec.SetAligned(DirPLURec::code, code)) return false;
    // The line end is written back as it was read.
    std::string error;
    // Writes directly and not through SaveRecord, which would set the line end anew.
    return WriteTableRecord(TableFilePath(kDirPLU.file), n, rec.Bytes(), error);
}

bool GetCam(std::int16_t n, NumNomeRec& rec) { return GetRecord(kCamerieri, n, rec); }
bool SaveCam(std::int16_t n, NumNomeRec& rec) { return SaveRecord(kCamerieri, n, rec); }
bool GetBollino(std::int16_t n, BollinoRec& rec) { return GetRecord(kBollini, n, rec); }
bool SaveBollino(std::int16_t n, BollinoRec& rec) { return SaveRecord(kBollini, n, rec); }
// As with the other 16-bit accessors, 0 and negative numbers are refused in GetTableRecord and
// shown under the table's own label.
bool GetPrzPeso(std::int16_t n, PrzPesoRec& rec) { return GetRecord(kPrezPeso, n, rec); }
bool SavePrzPeso(std::int16_t n, PrzPesoRec& rec) { return SaveRecord(kPrezPeso, n, rec); }

}  // namespace corvadet
