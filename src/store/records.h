// The record types of the register's table files, field by field in record
// order (offsets from 0, widths in bytes). Each typed record names its field
// indices after the fields: rec.Get(RepartoRec::P120), rec.Set(PLURec::code, ...).
#pragma once

#include <iterator>

#include "store/layouts.h"

namespace corvadet {

namespace layout_detail {
// These short names keep the tables below narrow. They stay in layout_detail, and the tables
// qualify them, so that no single letter becomes a name of corvadet itself.
inline constexpr FieldAlign T = FieldAlign::kText;
inline constexpr FieldAlign K = FieldAlign::kCode;
inline constexpr FieldAlign N = FieldAlign::kNumber;
inline constexpr FieldAlign E = FieldAlign::kLineEnd;
// A field marked with this also names the layout of its elements, as the last value of its table
// row.
inline constexpr FieldAlign R = FieldAlign::kNested;
}  // namespace layout_detail

// A record over one layout; the typed records below add their field names.
template <const RecordLayout& L>
struct TypedRecord : TableRecord {
    // Gives code that has just the record type its layout, as the static_asserts below do. The
    // struct adds no data member of its own, so a typed record carries the same state as its
    // TableRecord base.
    static constexpr const RecordLayout& kLayout = L;
    TypedRecord() : TableRecord(L) {}
    explicit TypedRecord(std::string_view bytes) : TableRecord(L, bytes) {}
};

// ---- Reparti.txt, one record per department ----
inline constexpr FieldSpec kRepartoFields[] = {
    {"number", 0, 4, layout_detail::N},
    {"P120", 4, 30, layout_detail::T},
    {"P121A", 34, 3, layout_detail::N},
    {"P121B", 37, 3, layout_detail::N},
    {"P123", 40, 8, layout_detail::N},
    {"P122", 48, 8, layout_detail::N},
    {"P124", 56, 8, layout_detail::N},
    {"P125", 64, 1, layout_detail::N},
    {"P130", 65, 2, layout_detail::N},
    {"P126", 67, 4, layout_detail::N},
    {"P132", 71, 2, layout_detail::N},
    {"P127", 73, 3, layout_detail::N},
    {"P128", 76, 3, layout_detail::N},
    {"P129", 79, 8, layout_detail::N},
    {"lineEnd", 87, 2, layout_detail::E},
};
// The length is the line end's offset plus its two bytes, 87 + 2 = 89. PLURec has the same length,
// so a record's size does not tell the two tables apart.
inline constexpr RecordLayout kRepartoLayout{"RepartoRec", 89, kRepartoFields};
struct RepartoRec : TypedRecord<kRepartoLayout> {
    using TypedRecord::TypedRecord;
    // The enumerators are indices into the field table and follow its order, which is not that of
    // the P numbers: P123 comes before P122, and P130 stands between P125 and P126. A new field
    // goes at the same place in both lists; kFieldCount stays last, since its value is the number
    // of names.
    enum Field : int {
        number, P120, P121A, P121B, P123, P122, P124, P125, P130, P126, P132, P127, P128, P129,
        lineEnd, kFieldCount
    };
};
// Stops the build when a field is added to one list and not to the other. The names themselves are
// not compared: swapping P123 and P122 in the enum, both 8 wide, would still compile and read the
// wrong field.
static_assert(static_cast<std::size_t>(RepartoRec::kFieldCount) == std::size(kRepartoFields) &&
              FieldsTile(RepartoRec::kLayout));

// ---- A loyalty line, nested three times in RepFidRec and SubFidRec (no line end) ----
inline constexpr FieldSpec kFidLineFields[] = {
    {"Tipo", 0, 1, layout_detail::N},
    {"Calcolo", 1, 1, layout_detail::N},
    {"Step", 2, 8, layout_detail::N, 2},
    {"Soglia", 18, 8, layout_detail::N, 2},
    {"Valore", 34, 8, layout_detail::N, 2},
};
// Step, Soglia and Valore are pairs of 8-byte numbers, so the second Step is at 10 and Soglia
// starts at 2 + 2 * 8 = 18. The length is 34 + 2 * 8 = 50, with no line end, because the enclosing
// record supplies it.
inline constexpr RecordLayout kFidLineLayout{"FidLineRec", 50, kFidLineFields};
struct FidLineRec : TypedRecord<kFidLineLayout> {
    using TypedRecord::TypedRecord;
    // A repeated field has one index for all its elements: five names here cover eight stored
    // values.
    enum Field : int { Tipo, Calcolo, Step, Soglia, Valore, kFieldCount };
};
static_assert(static_cast<std::size_t>(FidLineRec::kFieldCount) == std::size(kFidLineFields) &&
              FieldsTile(FidLineRec::kLayout));

// ---- RepFid.txt, the loyalty lines of each department ----
inline constexpr FieldSpec kRepFidFields[] = {
    {"number", 0, 4, layout_detail::N},
    {"Fid", 4, 50, layout_detail::R, 3, &kFidLineLayout},
    {"lineEnd", 154, 2, layout_detail::E},
};
// Three loyalty lines of 50 bytes follow the number, starting at 4, 54 and 104, so the line end
// falls at 4 + 3 * 50 = 154. A change to the length of kFidLineLayout has to be carried into the
// 50, the 154 and the 156 here, and into kSubFidLayout.
inline constexpr RecordLayout kRepFidLayout{"RepFidRec", 156, kRepFidFields};
struct RepFidRec : TypedRecord<kRepFidLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, Fid, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(RepFidRec::kFieldCount) == std::size(kRepFidFields) &&
              FieldsTile(RepFidRec::kLayout));

// ---- SubFid.txt, the loyalty lines on the subtotal (one record) ----
inline constexpr FieldSpec kSubFidFields[] = {
    {"Fid", 0, 50, layout_detail::R, 3, &kFidLineLayout},
    {"lineEnd", 150, 2, layout_detail::E},
};
// Without a department number the first loyalty line starts at 0, and the length is 3 * 50 + 2 =
// 152. The second Soglia of the second line, for example, is at 50 + 18 + 8 = 76.
inline constexpr RecordLayout kSubFidLayout{"SubFidRec", 152, kSubFidFields};
struct SubFidRec : TypedRecord<kSubFidLayout> {
    using TypedRecord::TypedRecord;
    // Fid is index 0 here but 1 in RepFidRec, so code that handles both records must use each
    // type's own names and not a shared number.
    enum Field : int { Fid, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(SubFidRec::kFieldCount) == std::size(kSubFidFields) &&
              FieldsTile(SubFidRec::kLayout));

// ---- CirCli.txt, the customer loyalty circuits ----
inline constexpr FieldSpec kCirCliFields[] = {
    {"slot", 0, 2, layout_detail::N},
    {"Circolarita", 2, 7, layout_detail::N},
    {"LineaFid", 9, 1, layout_detail::N},
    {"lineEnd", 10, 2, layout_detail::E},
};
// The length of 12 and the two-digit slot are the same as in PrzPesoRec; the records differ in how
// bytes 2 to 9 are divided, here into seven digits and one.
inline constexpr RecordLayout kCirCliLayout{"CirCliRec", 12, kCirCliFields};
struct CirCliRec : TypedRecord<kCirCliLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { slot, Circolarita, LineaFid, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(CirCliRec::kFieldCount) == std::size(kCirCliFields) &&
              FieldsTile(CirCliRec::kLayout));

// ---- PLU.txt and Offerte.txt, sorted by code ----
inline constexpr FieldSpec kPLUFields[] = {
    {"code", 0, 13, layout_detail::K},
    {"A", 13, 9, layout_detail::N},
    {"B", 22, 3, layout_detail::N},
    {"C", 25, 30, layout_detail::T},
    {"D", 55, 4, layout_detail::N},
    {"E", 59, 5, layout_detail::N},
    {"F", 64, 9, layout_detail::N},
    {"G", 73, 1, layout_detail::N},
    {"H", 74, 3, layout_detail::N},
    {"Ea", 77, 5, layout_detail::N},
    {"Eb", 82, 5, layout_detail::N},
    {"lineEnd", 87, 2, layout_detail::E},
};
// GetPLU and GetOff search on the first field, which is why it has an alignment of its own: a code
// stored against the other edge of its 13 bytes would sort elsewhere and be missed by an untrimmed
// search. Ea and Eb stand at 77 and 82, after H and not beside E.
inline constexpr RecordLayout kPLULayout{"PLURec", 89, kPLUFields};
struct PLURec : TypedRecord<kPLULayout> {
    using TypedRecord::TypedRecord;
    // The indices up to H are those of PLURecOld. Index 9 is Ea here but lineEnd there, so a copy
    // between the two by index must stop at H.
    enum Field : int { code, A, B, C, D, E, F, G, H, Ea, Eb, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(PLURec::kFieldCount) == std::size(kPLUFields) &&
              FieldsTile(PLURec::kLayout));

// ---- The older 78-byte PLU and offer record (no Ea, Eb; E four digits) ----
inline constexpr FieldSpec kPLUOldFields[] = {
    {"code", 0, 13, layout_detail::K},
    {"A", 13, 9, layout_detail::N},
    {"B", 22, 3, layout_detail::N},
    {"C", 25, 30, layout_detail::T},
    {"D", 55, 4, layout_detail::N},
    {"E", 59, 4, layout_detail::N},
    {"F", 63, 9, layout_detail::N},
    {"G", 72, 1, layout_detail::N},
    {"H", 73, 3, layout_detail::N},
    {"lineEnd", 76, 2, layout_detail::E},
};
// The record is 11 bytes shorter than PLURec: one digit of E and the two five-digit fields Ea and
// Eb. Bytes 0 to 58 are laid out alike in both, but from F on the fields sit one byte earlier, so
// an old record has to be moved field by field.
inline constexpr RecordLayout kPLUOldLayout{"PLURecOld", 78, kPLUOldFields};
struct PLURecOld : TypedRecord<kPLUOldLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { code, A, B, C, D, E, F, G, H, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(PLURecOld::kFieldCount) == std::size(kPLUOldFields) &&
              FieldsTile(PLURecOld::kLayout));

// ---- DirPLU.txt, one record per direct PLU key ----
inline constexpr FieldSpec kDirPLUFields[] = {
    {"code", 0, 13, layout_detail::K},
    {"keyNumber", 13, 3, layout_detail::N},
    {"lineEnd", 16, 2, layout_detail::E},
};
// The code has the width and alignment of PLURec::code, so a change to one of them has to be made
// to the other as well.
inline constexpr RecordLayout kDirPLULayout{"DirPLURec", 18, kDirPLUFields};
struct DirPLURec : TypedRecord<kDirPLULayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { code, keyNumber, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(DirPLURec::kFieldCount) == std::size(kDirPLUFields) &&
              FieldsTile(DirPLURec::kLayout));

// ---- ModPag.txt, one record per payment mode ----
inline constexpr FieldSpec kModPagFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"P520", 2, 30, layout_detail::T},
    {"P521", 32, 3, layout_detail::N},
    {"P522", 35, 8, layout_detail::N},
    {"P523", 43, 8, layout_detail::N},
    {"P524", 51, 4, layout_detail::N},
    {"lineEnd", 55, 2, layout_detail::E},
};
// The length is 55 + 2 = 57, the same as that of the older operator record, so a length of 57
// means something only together with the file it came from.
inline constexpr RecordLayout kModPagLayout{"ModPagRec", 57, kModPagFields};
struct ModPagRec : TypedRecord<kModPagLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, P520, P521, P522, P523, P524, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(ModPagRec::kFieldCount) == std::size(kModPagFields) &&
              FieldsTile(ModPagRec::kLayout));

// ---- TicketAmount.txt, one record per payment mode and ticket denomination ----
inline constexpr FieldSpec kTicketAmountFields[] = {
    {"payment", 0, 2, layout_detail::N},
    {"ticket", 2, 2, layout_detail::N},
    {"amount", 4, 9, layout_detail::N},
    {"lineEnd", 13, 2, layout_detail::E},
};
// Payment and ticket together identify a record, and payment has the two digits of
// ModPagRec::number. The nine digits of amount reach 999999999, which still fits a signed 32-bit
// integer.
inline constexpr RecordLayout kTicketAmountLayout{"TicketAmountRec", 15, kTicketAmountFields};
struct TicketAmountRec : TypedRecord<kTicketAmountLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { payment, ticket, amount, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(TicketAmountRec::kFieldCount) == std::size(kTicketAmountFields) &&
              FieldsTile(TicketAmountRec::kLayout));

// ---- IconText.txt, one record per icon message ----
inline constexpr FieldSpec kTestoIconeFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"NIcona", 2, 2, layout_detail::N},
    {"Linea", 4, 20, layout_detail::T, 5},
    {"lineEnd", 104, 2, layout_detail::E},
};
// Five texts of 20 bytes run from 4 to 103, the third at 4 + 2 * 20 = 44. They share the index
// Linea, so a text is chosen by its element number and not by a field of its own.
inline constexpr RecordLayout kTestoIconeLayout{"TestoIconeRec", 106, kTestoIconeFields};
struct TestoIconeRec : TypedRecord<kTestoIconeLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, NIcona, Linea, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(TestoIconeRec::kFieldCount) == std::size(kTestoIconeFields) &&
              FieldsTile(TestoIconeRec::kLayout));

// ---- Valute.txt, one record per currency; P530 is "000000,00000000" ----
inline constexpr FieldSpec kValutaFields[] = {
    {"number", 0, 1, layout_detail::N},
    {"P530", 1, 15, layout_detail::T},
    {"P532", 16, 1, layout_detail::N},
    {"P531", 17, 8, layout_detail::T},
    {"lineEnd", 25, 2, layout_detail::E},
};
// P530 is declared as text because of its comma: six digits, the comma and eight digits make its
// 15 bytes. A number field would not describe that form.
inline constexpr RecordLayout kValutaLayout{"ValutaRec", 27, kValutaFields};
struct ValutaRec : TypedRecord<kValutaLayout> {
    using TypedRecord::TypedRecord;
    // P532 is stored before P531, so the enum has them in that order too.
    enum Field : int { number, P530, P532, P531, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(ValutaRec::kFieldCount) == std::size(kValutaFields) &&
              FieldsTile(ValutaRec::kLayout));

// ---- RResto.txt, one record per change-float denomination ----
inline constexpr FieldSpec kRRestoFields[] = {
    {"number", 0, 1, layout_detail::N},
    {"pieces", 1, 3, layout_detail::N},
    {"lineEnd", 4, 2, layout_detail::E},
};
// One digit for the number and three for the pieces: a count above 999 does not fit the field.
inline constexpr RecordLayout kRRestoLayout{"RRestoRec", 6, kRRestoFields};
struct RRestoRec : TypedRecord<kRRestoLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, pieces, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(RRestoRec::kFieldCount) == std::size(kRRestoFields) &&
              FieldsTile(RRestoRec::kLayout));

// ---- ScoMag.txt, one record per discount or surcharge ----
inline constexpr FieldSpec kScoMagFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"P421", 2, 3, layout_detail::N},
    {"P423", 5, 8, layout_detail::N},
    {"P422", 13, 8, layout_detail::N},
    {"P420", 21, 30, layout_detail::T},
    {"lineEnd", 51, 2, layout_detail::E},
};
// The 30-byte text comes last here, at 21, whereas in the department and payment records it
// follows the number directly.
inline constexpr RecordLayout kScoMagLayout{"ScoMagRec", 53, kScoMagFields};
struct ScoMagRec : TypedRecord<kScoMagLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, P421, P423, P422, P420, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(ScoMagRec::kFieldCount) == std::size(kScoMagFields) &&
              FieldsTile(ScoMagRec::kLayout));

// ---- Bollini.txt, one record per stamp ----
inline constexpr FieldSpec kBollinoFields[] = {
    {"number", 0, 1, layout_detail::N},
    {"P430", 1, 1, layout_detail::N},
    {"P431", 2, 6, layout_detail::N, 4},
    {"P432", 26, 3, layout_detail::N, 4},
    {"lineEnd", 38, 2, layout_detail::E},
};
// The two groups of four are stored one after the other, not as pairs: P431 takes 2 to 25 and P432
// takes 26 to 37. The third P431 is at 14 and the P432 of the same element at 32.
inline constexpr RecordLayout kBollinoLayout{"BollinoRec", 40, kBollinoFields};
struct BollinoRec : TypedRecord<kBollinoLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, P430, P431, P432, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(BollinoRec::kFieldCount) == std::size(kBollinoFields) &&
              FieldsTile(BollinoRec::kLayout));

// ---- Operatori.txt, one record per operator ----
inline constexpr FieldSpec kOpeFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"P320C", 2, 3, layout_detail::N},
    {"P320S", 5, 3, layout_detail::N},
    {"P321", 8, 30, layout_detail::T},
    {"P322", 38, 3, layout_detail::N, 6},
    {"lineEnd", 56, 2, layout_detail::E},
};
// P322 is six numbers of three digits from 38 to 55, the last at 38 + 5 * 3 = 53, which puts the
// line end at 56.
inline constexpr RecordLayout kOpeLayout{"OpeRec", 58, kOpeFields};
struct OpeRec : TypedRecord<kOpeLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, P320C, P320S, P321, P322, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(OpeRec::kFieldCount) == std::size(kOpeFields) &&
              FieldsTile(OpeRec::kLayout));

// ---- The older 57-byte operator record (two-digit operator code) ----
inline constexpr FieldSpec kOpeOldFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"code", 2, 2, layout_detail::N},
    {"P320S", 4, 3, layout_detail::N},
    {"P321", 7, 30, layout_detail::T},
    {"P322", 37, 3, layout_detail::N, 6},
    {"lineEnd", 55, 2, layout_detail::E},
};
// The code is one digit shorter than P320C, so what follows it sits one byte earlier than in
// OpeRec and the record is 57 bytes long instead of 58.
inline constexpr RecordLayout kOpeOldLayout{"OpeRecOld", 57, kOpeOldFields};
struct OpeRecOld : TypedRecord<kOpeOldLayout> {
    using TypedRecord::TypedRecord;
    // Unlike the two PLU records, this one has as many fields as its successor and in the same
    // order, so an index means the same field in both; code here corresponds to P320C there.
    enum Field : int { number, code, P320S, P321, P322, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(OpeRecOld::kFieldCount) == std::size(kOpeOldFields) &&
              FieldsTile(OpeRecOld::kLayout));

// ---- Camerieri.txt, GrpRep.txt and GrpSta.txt: a number and a name ----
inline constexpr FieldSpec kNumNomeFields[] = {
    {"number", 0, 2, layout_detail::N},
    {"name", 2, 30, layout_detail::T},
    {"lineEnd", 32, 2, layout_detail::E},
};
// Three files share this layout, so a new width for the name changes the record length of all of
// them at once.
inline constexpr RecordLayout kNumNomeLayout{"NumNomeRec", 34, kNumNomeFields};
struct NumNomeRec : TypedRecord<kNumNomeLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { number, name, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(NumNomeRec::kFieldCount) == std::size(kNumNomeFields) &&
              FieldsTile(NumNomeRec::kLayout));

// ---- One step of a multiple-function key (no line end) ----
inline constexpr FieldSpec kFMultStepFields[] = {
    {"stepNumber", 0, 2, layout_detail::N},
    {"function", 2, 3, layout_detail::N},
};
// The five bytes are two for the step number and three for the function. There is no line end,
// since steps are packed side by side inside FMultRec.
inline constexpr RecordLayout kFMultStepLayout{"FMultStep", 5, kFMultStepFields};
struct FMultStep : TypedRecord<kFMultStepLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { stepNumber, function, kFieldCount };
};
static_assert(static_cast<std::size_t>(FMultStep::kFieldCount) == std::size(kFMultStepFields) &&
              FieldsTile(FMultStep::kLayout));

// ---- FunMul.txt, one record per multiple-function key ----
inline constexpr int kFMultSteps = 60;
// The offset of the line end is written out as 18 + 60 * 5 = 318 and does not follow kFMultSteps.
// Another number of steps needs a new offset here and a new length in kFMultLayout.
inline constexpr FieldSpec kFMultFields[] = {
    {"number", 0, 3, layout_detail::N},
    {"Codice", 3, 12, layout_detail::T},
    {"FlagB", 15, 3, layout_detail::N},
    {"Steps", 18, 5, layout_detail::R, kFMultSteps, &kFMultStepLayout},
    {"lineEnd", 318, 2, layout_detail::E},
};
inline constexpr RecordLayout kFMultLayout{"FMultRec", 320, kFMultFields};
struct FMultRec : TypedRecord<kFMultLayout> {
    using TypedRecord::TypedRecord;
    // All sixty steps are reached through the one index Steps; the last of them starts at 18 + 59
    // * 5 = 313.
    enum Field : int { number, Codice, FlagB, Steps, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(FMultRec::kFieldCount) == std::size(kFMultFields) &&
              FieldsTile(FMultRec::kLayout));

// ---- PrezPeso.txt, the price/weight barcode prefixes ----
inline constexpr FieldSpec kPrzPesoFields[] = {
    {"slot", 0, 2, layout_detail::N},
    {"Codice", 2, 8, layout_detail::N},
    {"lineEnd", 10, 2, layout_detail::E},
};
// Codice takes all eight bytes that CirCliRec divides between Circolarita and LineaFid, and the
// line end stays at 10.
inline constexpr RecordLayout kPrzPesoLayout{"PrzPesoRec", 12, kPrzPesoFields};
struct PrzPesoRec : TypedRecord<kPrzPesoLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { slot, Codice, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(PrzPesoRec::kFieldCount) == std::size(kPrzPesoFields) &&
              FieldsTile(PrzPesoRec::kLayout));

// ---- ClientG.txt, one record per customer group (held in memory as
// ClientGroupRec of clientgroups.h, whose code may be longer than the field) ----
inline constexpr FieldSpec kClientGroupFields[] = {
    {"code", 0, 3, layout_detail::N},
    {"description", 3, 21, layout_detail::T},
    {"lineEnd", 24, 2, layout_detail::E},
};
// The layout carries the name ClientGroupRec although its struct is ClientGroupFileRec, because
// the shorter name belongs to the type held in memory. The code has three bytes here, so a longer
// one from memory cannot be stored whole.
inline constexpr RecordLayout kClientGroupLayout{"ClientGroupRec", 26, kClientGroupFields};
struct ClientGroupFileRec : TypedRecord<kClientGroupLayout> {
    using TypedRecord::TypedRecord;
    enum Field : int { code, description, lineEnd, kFieldCount };
};
static_assert(static_cast<std::size_t>(ClientGroupFileRec::kFieldCount) == std::size(kClientGroupFields) &&
              FieldsTile(ClientGroupFileRec::kLayout));

// Every layout above, for checks that run over all of them.
inline constexpr const RecordLayout* kAllLayouts[] = {
    &kRepartoLayout, &kFidLineLayout, &kRepFidLayout,    &kSubFidLayout,   &kCirCliLayout,
    &kPLULayout,     &kPLUOldLayout,  &kDirPLULayout,    &kModPagLayout,   &kTicketAmountLayout,
    &kTestoIconeLayout, &kValutaLayout, &kRRestoLayout,  &kScoMagLayout,   &kBollinoLayout,
    &kOpeLayout,     &kOpeOldLayout,  &kNumNomeLayout,   &kFMultStepLayout, &kFMultLayout,
    &kPrzPesoLayout, &kClientGroupLayout,
};

}  // namespace corvadet
