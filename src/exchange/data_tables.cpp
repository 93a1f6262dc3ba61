// The rows of the table files that delivered records are stored into. Wire
// fields in wire order: width:mask and integer type of a number, the width of a
// text, and the record field each fills where the wire order is not the
// record's.
#include "exchange/data_tables.h"

#include <array>
#include <string>

#include "core/cassalist.h"
#include "core/globals.h"
#include "core/configlevel.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/clientgroups.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

// ---- Reading and writing a record of each table through the store's accessors ----

std::int16_t N16(std::int32_t n) { return static_cast<std::int16_t>(n); }

// Get and Save are template arguments, so the lambdas capture nothing and convert to the plain
// function pointers that DeliveredIo holds; each table gets its own pair. The store functions must
// have exactly these signatures. The second index is ignored, as these tables have one record per
// number.
template <typename Rec, bool (*Get)(std::int16_t, Rec&), bool (*Save)(std::int16_t, Rec&)>
constexpr DeliveredIo ByNumber() {
    // N16 keeps the low 16 bits, so 65537 would address record 1. The record numbers of the tables
    // using this pair are parsed as kI2, which already refuses anything beyond 16 bits.
    return {[](std::int32_t n, std::int32_t, std::string& bytes) {
                Rec rec;
                // On a failed read `bytes` keeps what the caller had in it, so it is usable only
                // after true.
                if (!Get(N16(n), rec)) return false;
                bytes = rec.Bytes();
                return true;
            },
            [](std::int32_t n, std::int32_t, std::string_view bytes) {
                // `bytes` is the whole record in its layout, not the wire text. `rec` cannot be
                // const, because Save takes a mutable reference.
                Rec rec(bytes);
                return Save(N16(n), rec);
            }};
}

// Departments and their loyalty lines: the record number goes as text.
template <typename Rec, bool (*Get)(std::string_view, Rec&), bool (*Save)(std::string_view, Rec&)>
constexpr DeliveredIo ByText() {
    return {[](std::int32_t n, std::int32_t, std::string& bytes) {
                Rec rec;
                // The mask "0" gives no leading zeros: department 7 is looked up as "7", although
                // the number field of its record is filled as "0007".
                if (!Get(Format(n, "0"), rec)) return false;
                bytes = rec.Bytes();
                return true;
            },
            [](std::int32_t n, std::int32_t, std::string_view bytes) {
                Rec rec(bytes);
                // Must form the key exactly as the read does, or a record read and changed would
                // be written back under another key.
                return Save(Format(n, "0"), rec);
            }};
}

// This table is a single record, so both indexes are ignored. Its row has no firstBound for the
// same reason, and the n of a parsed frame stays 0.
constexpr DeliveredIo kSubFidIo{[](std::int32_t, std::int32_t, std::string& bytes) {
                                    SubFidRec rec;
                                    if (!GetSubFid(rec)) return false;
                                    bytes = rec.Bytes();
                                    return true;
                                },
                                [](std::int32_t, std::int32_t, std::string_view bytes) {
                                    SubFidRec rec(bytes);
                                    return SaveSubFid(rec);
                                }};

// Payment n, ticket `second`.
constexpr DeliveredIo kTicketIo{nullptr, [](std::int32_t n, std::int32_t second, std::string_view bytes) {
                                    // `n` is already the payment number, since the wire field's -5
                                    // was added while parsing. Both numbers are parsed as 32-bit
                                    // values, so the row's two bounds have to hold before the
                                    // narrowing here keeps the meaning of n and second.
                                    TicketAmountRec rec(bytes);
                                    return SaveTicketAmount(N16(n), N16(second), rec);
                                }};

// The group file manager writes the group under its code.
constexpr DeliveredIo kClientGIo{nullptr, [](std::int32_t, std::int32_t, std::string_view bytes) {
                                     // The group is identified by the code inside the record, not
                                     // by n. The code field must therefore stay a stored field of
                                     // kClientGIn; with a target of -1 the group would be written
                                     // without its code.
                                     const ClientGroupFileRec rec(bytes);
                                     ClientGroupsM groups;
                                     // The manager is a fresh local object, so it has to be given
                                     // its file before SetGroup is called.
                                     groups.SetFile(TableFilePath(kFileClientG), gbInteractive);
                                     return groups.SetGroup({Trim(rec.Get(ClientGroupFileRec::code)),
                                                             std::string(rec.Get(ClientGroupFileRec::description))});
                                 }};

// The direct key takes the PLU code alone.
constexpr DeliveredIo kDirPLUIo{nullptr, [](std::int32_t n, std::int32_t, std::string_view bytes) {
                                    // The key number reaches the store only through n: the wire
                                    // table gives it no target, so the record built from the frame
                                    // holds just the code.
                                    const DirPLURec rec(bytes);
                                    return SaveDirPLU(N16(n), rec.Get(DirPLURec::code));
                                }};

// ---- Wire fields ----

using IK = InKind;
using IT = IntType;
using IR = InRole;

// The mask gives the least number of digits and the width the most. With width 3 and mask "000", 7
// becomes "007", while 1234 stays "1234" and makes the record too wide instead of being cut.
constexpr InField Num(std::uint16_t width, std::string_view mask, IntType type, int target, int element = 0) {
    return {IK::kNumber, width, mask, type, target, element, IR::kValue, 0};
}
// Mask and type are fillers that the text branch of ParseDelivered does not read. A text is padded
// or cut to its width, so it cannot make a record too wide.
constexpr InField Text(std::uint16_t width, int target, int element = 0) {
    return {IK::kText, width, "", IT::kI2, target, element, IR::kValue, 0};
}
// The record number, placed into `target` unless it is -1.
constexpr InField RecNo(std::uint16_t width, std::string_view mask, int target, IntType type = IT::kI2) {
    // With target -1 the number still sets n, but it is neither stored nor checked against the
    // width. That is why the direct key table can give a width of 0.
    return {IK::kNumber, width, mask, type, target, 0, IR::kRecordNumber, 0};
}
// The line number is checked against the row's LineRange and kept in DeliveredRecord::line only.
// It has to come before every field using kElementOfLine, because the element is worked out from
// the line already read.
constexpr InField Line() { return {IK::kNumber, 0, "0", IT::kI2, -1, 0, IR::kLine, 0}; }

// The order is the wire's and must not be sorted to match the record: P123 comes before P122, and
// P121B is last, far from P121A. The 8-digit values need kI4, as a 16-bit type would refuse
// anything above 32767.
constexpr InField kRepartiIn[] = {
    RecNo(4, "0000", RepartoRec::number),
    Text(30, RepartoRec::P120),
    Num(3, "000", IT::kI4, RepartoRec::P121A),
    Num(8, "00000000", IT::kI4, RepartoRec::P123),
    Num(8, "00000000", IT::kI4, RepartoRec::P122),
    Num(8, "00000000", IT::kI4, RepartoRec::P124),
    Num(1, "0", IT::kI4, RepartoRec::P125),
    Num(2, "00", IT::kI4, RepartoRec::P130),
    Num(4, "0000", IT::kI4, RepartoRec::P126),
    Num(2, "00", IT::kI4, RepartoRec::P132),
    Num(3, "000", IT::kI4, RepartoRec::P127),
    Num(3, "000", IT::kI4, RepartoRec::P128),
    Num(8, "00000000", IT::kI4, RepartoRec::P129),
    Num(3, "000", IT::kI4, RepartoRec::P121B),
};

// The record number selects the record but is not stored in it. With kNone, a value beyond 32 bits
// marks the record too wide, where kI4 would make the whole frame malformed.
constexpr InField kPrezPesoIn[] = {
    RecNo(2, "00", -1),
    Num(8, "00000000", IT::kNone, PrzPesoRec::Codice),
};

// Shared by kCamerieri, kGrpRep and kGrpSta, so a change here alters how three tables are read.
constexpr InField kNumNomeIn[] = {
    RecNo(2, "00", NumNomeRec::number),
    Text(30, NumNomeRec::name),
};

// The six P322 values fill elements 0 to 5 of one array field. As these are kI2 fields of width 3,
// 1000 is too wide for the record, while 40000 makes the frame malformed.
constexpr InField kOperatoriIn[] = {
    RecNo(2, "00", OpeRec::number),
    Num(3, "000", IT::kI2, OpeRec::P320C),
    Num(3, "000", IT::kI2, OpeRec::P320S),
    Text(30, OpeRec::P321),
    Num(3, "000", IT::kI2, OpeRec::P322, 0),
    Num(3, "000", IT::kI2, OpeRec::P322, 1),
    Num(3, "000", IT::kI2, OpeRec::P322, 2),
    Num(3, "000", IT::kI2, OpeRec::P322, 3),
    Num(3, "000", IT::kI2, OpeRec::P322, 4),
    Num(3, "000", IT::kI2, OpeRec::P322, 5),
};

// P522 and P523 unfilled: "150" and five blanks.
constexpr InField kModPagIn[] = {
    RecNo(2, "00", ModPagRec::number),
    Num(3, "000", IT::kI4, ModPagRec::P521),
    Num(8, "0", IT::kI4, ModPagRec::P522),
    Num(8, "0", IT::kI4, ModPagRec::P523),
    Text(30, ModPagRec::P520),
    Num(4, "0000", IT::kI4, ModPagRec::P524),
};

// The first field is the payment number plus 5.
constexpr InField kTicketAmountIn[] = {
    {IK::kNumber, 2, "00", IT::kI4, TicketAmountRec::payment, 0, IR::kRecordNumber, -5},
    {IK::kNumber, 2, "00", IT::kI4, TicketAmountRec::ticket, 0, IR::kSecondNumber, 0},
    Num(9, "000000000", IT::kI4, TicketAmountRec::amount),
};

// The PLU code comes before the key number.
constexpr InField kDirPLUIn[] = {
    {IK::kCode, 13, "", IT::kI2, DirPLURec::code, 0, IR::kValue, 0},
    RecNo(0, "0", -1),
};

// One line of an icon message: the number written plainly ("7" and a blank).
constexpr InField kIconTextIn[] = {
    RecNo(2, "0", TestoIconeRec::number),
    Line(),
    Text(20, TestoIconeRec::Linea, kElementOfLine),
    Text(2, TestoIconeRec::NIcona),
};

// The group code is written again with three digits by the group file manager.
constexpr InField kClientGIn[] = {
    RecNo(3, "0", ClientGroupFileRec::code),
    Text(21, ClientGroupFileRec::description),
};

// The two 8-wide values unfilled.
constexpr InField kScoMagIn[] = {
    RecNo(2, "00", ScoMagRec::number),
    Num(3, "000", IT::kI4, ScoMagRec::P421),
    Num(8, "0", IT::kI4, ScoMagRec::P423),
    Num(8, "0", IT::kI4, ScoMagRec::P422),
    Text(30, ScoMagRec::P420),
};

// Four pairs on the wire; the record keeps the four 6-wide values first.
constexpr InField kBolliniIn[] = {
    RecNo(1, "0", BollinoRec::number),
    Num(1, "0", IT::kI4, BollinoRec::P430),
    Num(6, "000000", IT::kI4, BollinoRec::P431, 0), Num(3, "000", IT::kI4, BollinoRec::P432, 0),
    Num(6, "000000", IT::kI4, BollinoRec::P431, 1), Num(3, "000", IT::kI4, BollinoRec::P432, 1),
    Num(6, "000000", IT::kI4, BollinoRec::P431, 2), Num(3, "000", IT::kI4, BollinoRec::P432, 2),
    Num(6, "000000", IT::kI4, BollinoRec::P431, 3), Num(3, "000", IT::kI4, BollinoRec::P432, 3),
};

// The rate's width of 15 is six integer digits, the separator and eight decimals: 1936,27 fills it
// as "001936.27000000" when the separator is a point. A minus sign makes 16 characters, so a
// negative rate is too wide.
constexpr InField kValuteIn[] = {
    RecNo(1, "0", ValutaRec::number),
    {IK::kRate, 15, "", IT::kI2, ValutaRec::P530, 0, IR::kValue, 0},
    Num(1, "0", IT::kI2, ValutaRec::P532),
    Text(8, ValutaRec::P531),
};

// One loyalty line, into the nested line record.
constexpr InField kFidLineIn[] = {
    Num(1, "0", IT::kI4, FidLineRec::Tipo),
    Num(1, "0", IT::kI4, FidLineRec::Calcolo),
    Num(8, "00000000", IT::kI4, FidLineRec::Step, 0),
    Num(8, "00000000", IT::kI4, FidLineRec::Step, 1),
    Num(8, "00000000", IT::kI4, FidLineRec::Soglia, 0),
    Num(8, "00000000", IT::kI4, FidLineRec::Soglia, 1),
    Num(8, "00000000", IT::kI4, FidLineRec::Valore, 0),
    Num(8, "00000000", IT::kI4, FidLineRec::Valore, 1),
};

// The fields of `head`, then those of `tail`.
template <std::size_t N, std::size_t M>
constexpr std::array<InField, N + M> Join(const InField (&head)[N], const InField (&tail)[M]) {
    // Filled at compile time. The order of the parts matters: the head carries the line number,
    // and the wire has it ahead of the line's values.
    std::array<InField, N + M> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = head[i];
    for (std::size_t i = 0; i < M; ++i) all[N + i] = tail[i];
    return all;
}

// The department number selects the record without being stored in it, and the line number selects
// one of its nested lines.
constexpr InField kRepFidHead[] = {RecNo(4, "0000", -1), Line()};
// No record number comes on the wire here, only the line, which is the one difference from the
// department lines.
constexpr InField kSubFidHead[] = {Line()};
// The joined arrays are namespace constants because the rows keep only a span over them; a
// temporary would leave that span dangling.
constexpr auto kRepFidIn = Join(kRepFidHead, kFidLineIn);
constexpr auto kSubFidIn = Join(kSubFidHead, kFidLineIn);

// The circuit number selects the record and is not stored. In the code field "123" becomes
// "0000123", while an 8-digit code exceeds the width of 7 and makes the record too wide.
constexpr InField kCirCliIn[] = {
    RecNo(2, "00", -1),
    // A code of digits comes as a number; one holding "*" (or none) as it stands.
    {IK::kMaskedCode, 7, "0000000", IT::kNone, CirCliRec::Circolarita, 0, IR::kValue, 0},
    Num(1, "0", IT::kI4, CirCliRec::LineaFid),
};

// ---- The rows ----

constexpr LineRange kNoLines{};
constexpr LineRange kIconLines{1, 5};
// Three lines counted from 0. They are nested records, so their rows also name the field holding
// them and the layout of one line.
constexpr LineRange kFidLines{0, 2};

using C = CmdRunState;
using P = Progress;

// Stops at 32767, where adding 1 and narrowing would otherwise give -32768 as the end of a
// progress range.
std::int16_t Plus1(std::int16_t n) { return n < INT16_MAX ? static_cast<std::int16_t>(n + 1) : n; }

// clang-format off
const DataTable kReparti{"07", &C::gbCmdRepartiReq, kFileReparti, &kRepartoLayout, P::kRange, "44", nullptr,
    kRepartiIn, kNoLines, -1, nullptr, [] { return gnNumReparti; }, nullptr, false, true, false,
    ByText<RepartoRec, GetReparto, SaveReparto>()};
// The bound is a function and not a number, so the table size is read at each call and follows a
// change of gnNumOperatori. The same holds for the other rows that return a global.
const DataTable kOperatori{"09", &C::gbRxOperatori, kFileOperatori, &kOpeLayout, P::kValue, "", nullptr,
    kOperatoriIn, kNoLines, -1, nullptr, [] { return gnNumOperatori; }, nullptr, false, true, false,
    ByNumber<OpeRec, GetOpe, SaveOpe>()};
const DataTable kModPag{"11", &C::gbRxModPag, kFileModPag, &kModPagLayout, P::kValue, "", nullptr,
    kModPagIn, kNoLines, -1, nullptr, [] { return gnNumModPag; }, nullptr, false, true, false,
    ByNumber<ModPagRec, GetModPag, SaveModPag>()};
const DataTable kScoMag{"13", &C::gbRxScoMag, kFileScoMag, &kScoMagLayout, P::kValue, "", nullptr,
    kScoMagIn, kNoLines, -1, nullptr, [] { return gnNumScoMag; }, nullptr, false, true, false,
    ByNumber<ScoMagRec, GetScoMag, SaveScoMag>()};
// kFirst needs both a status key and a progressMax. Here the range ends at the number of records,
// the same value that bounds the record number.
const DataTable kCamerieri{"15", &C::gbRxCamerieri, kFileCamerieri, &kNumNomeLayout, P::kFirst, "79",
    [] { return gnNumCamerieri; }, kNumNomeIn, kNoLines, -1, nullptr, [] { return gnNumCamerieri; }, nullptr,
    false, true, false, ByNumber<NumNomeRec, GetCam, SaveCam>()};
// kDirPLUIo has no read function, so readModifyWrite must stay false; kTicketAmount and kClientG
// are bound in the same way.
const DataTable kDirPLU{"23", &C::gbRxDirPLU, kFileDirPLU, &kDirPLULayout, P::kValue, "", nullptr,
    kDirPLUIn, kNoLines, -1, nullptr, [] { return gnNumDirPLU; }, nullptr, false, true, false, kDirPLUIo};
const DataTable kGrpRep{"51", &C::gbRxGrpRep, kFileGrpRep, &kNumNomeLayout, P::kValue, "", nullptr,
    kNumNomeIn, kNoLines, -1, nullptr, [] { return gnNumGrpRep; }, nullptr, false, true, false,
    ByNumber<NumNomeRec, GetGrpRep, SaveGrpRep>()};
// The progress range ends one past the record count, but the record bound remains the count
// itself. This is the only row with savesEachLine set.
const DataTable kBollini{"52", &C::gbRxBollini, kFileBollini, &kBollinoLayout, P::kFirst, "3",
    [] { return Plus1(gnNumBollini); }, kBolliniIn, kNoLines, -1, nullptr, [] { return gnNumBollini; }, nullptr,
    false, true, true, ByNumber<BollinoRec, GetBollino, SaveBollino>()};
const DataTable kValute{"53", &C::gbRxValute, kFileValute, &kValutaLayout, P::kValue, "", nullptr,
    kValuteIn, kNoLines, -1, nullptr, [] { return gnNumValute; }, nullptr, false, true, false,
    ByNumber<ValutaRec, GetValuta, SaveValuta>()};
const DataTable kIconText{"54", &C::gbRxTestoIcone, kFileIconText, &kTestoIconeLayout, P::kValue, "", nullptr,
    kIconTextIn, kIconLines, -1, nullptr,
    [] { return ConfigLevel::Instance().GetNMessaggiIcone(gnCassaAttiva); }, nullptr, true, true, false,
    ByNumber<TestoIconeRec, GetTestoIcone, SaveTestoIcone>()};
// The only row with a second bound, as a record is addressed by payment and ticket. The first
// bound applies after the -5: wire number 6 is payment 1.
const DataTable kTicketAmount{"58", &C::gbRxTicketAmount, kFileTicketAmount, &kTicketAmountLayout, P::kValue, "",
    nullptr, kTicketAmountIn, kNoLines, -1, nullptr, [] { return std::int16_t{kTicketPayments}; },
    [] { return gnNumTagliTicket; }, false, true, false, kTicketIo};
const DataTable kClientG{"59", &C::gbCmdClientGReq, kFileClientG, &kClientGroupLayout, P::kValue, "", nullptr,
    kClientGIn, kNoLines, -1, nullptr, [] { return gnNumClientGroups; }, nullptr, false, true, false, kClientGIo};
const DataTable kGrpSta{"62", &C::gbRxGrpSta, kFileGrpSta, &kNumNomeLayout, P::kValue, "", nullptr,
    kNumNomeIn, kNoLines, -1, nullptr, [] { return gnNumGrpSta; }, nullptr, false, true, false,
    ByNumber<NumNomeRec, GetGrpSta, SaveGrpSta>()};
// lineField and lineLayout belong together: the values are laid out as a line record, which goes
// into one element of Fid. Reading first keeps the two lines the frame does not carry.
const DataTable kSubFid{"64", &C::gbCmdSubFidReq, kFileSubFid, &kSubFidLayout, P::kRange, "fidsub", nullptr,
    kSubFidIn, kFidLines, SubFidRec::Fid, &kFidLineLayout, nullptr, nullptr, true, true, false, kSubFidIo};
// Bounded by the department count, like kReparti, since each of these records belongs to a
// department. It also shares the text key of ByText.
const DataTable kRepFid{"67", &C::gbCmdRepFidReq, kFileRepFid, &kRepFidLayout, P::kRange, "fidrep", nullptr,
    kRepFidIn, kFidLines, RepFidRec::Fid, &kFidLineLayout, [] { return gnNumReparti; }, nullptr, true, true, false,
    ByText<RepFidRec, GetRepFid, SaveRepFid>()};
// The bound is fixed at 11 and does not follow a configured count. The record is read first, so a
// field the frame does not deliver keeps its stored value.
const DataTable kPrezPeso{"68", &C::gbRxPrezPeso, kFilePrezPeso, &kPrzPesoLayout, P::kRange, "przpeso", nullptr,
    kPrezPesoIn, kNoLines, -1, nullptr, [] { return std::int16_t{11}; }, nullptr, true, true, false,
    ByNumber<PrzPesoRec, GetPrzPeso, SavePrzPeso>()};
// Numbers go up to a fixed 10. Both the code and LineaFid are replaced by each frame, and the rest
// of the record is kept.
const DataTable kCirCli{"71", &C::gbRxCirCli, kFileCirCli, &kCirCliLayout, P::kRange, "circli", nullptr,
    kCirCliIn, kNoLines, -1, nullptr, [] { return std::int16_t{10}; }, nullptr, true, true, false,
    ByNumber<CirCliRec, GetCirCli, SaveCirCli>()};
// clang-format on

const std::array<const DataTable*, 17> kTables = {
    &kReparti, &kOperatori, &kModPag, &kScoMag,  &kCamerieri, &kDirPLU, &kGrpRep,  &kBollini, &kValute,
    &kIconText, &kTicketAmount, &kClientG, &kGrpSta, &kSubFid, &kRepFid, &kPrezPeso, &kCirCli,
};

}  // namespace

// The codes are those of class C, the delivered data, not of the requests: direct keys are "23"
// here, although the register asks for them with "71".
const DataTable* FindDataTable(std::string_view code) {
    // Every entry is dereferenced without a test. The array size has to match its initialisers,
    // because a larger size would fill the rest with null pointers.
    for (const DataTable* t : kTables) {
        if (t->code == code) return t;
    }
    // A normal outcome for codes handled elsewhere, such as "08", so callers have to test the
    // result.
    return nullptr;
}

// The span views a namespace constant and stays valid for the rest of the run.
std::span<const DataTable* const> DataTables() { return kTables; }

}  // namespace corvadet
