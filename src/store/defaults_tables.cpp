// Creators of the numbered tables whose defaults are constants, the record's
// own number and the register's family and model.
#include <algorithm>
#include <array>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/defaults.h"
#include "store/defaults_detail.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

using defaults_detail::WriteDefaults;

namespace {


// n as plain digits ("0" mask) or zero-filled to a mask.
std::string Num(std::int32_t n, std::string_view mask = "0") { return Format(n, mask); }

}  // namespace

// Builds one line record and copies its bytes into occurrences 0 to 2 of the nested field, so the
// three lines start identical. No other field of the record changes, and the caller's layout must
// have room for three lines in that field.
void SetZeroLoyaltyLines(TableRecord& rec, int fidField) {
    FidLineRec line;
    line.Set(FidLineRec::Tipo, "0");
    line.Set(FidLineRec::Calcolo, "0");
    for (int i = 0; i < 2; ++i) {
        line.Set(FidLineRec::Step, "00000000", i);
        line.Set(FidLineRec::Soglia, "00000000", i);
        line.Set(FidLineRec::Valore, "00000000", i);
    }
    for (int k = 0; k < 3; ++k) rec.Set(fidField, line.Bytes(), k);
}

namespace {

// P421 of the first eight discounts and surcharges: for the models of
// kScoMagModelSet, for the other VEK models, for the older family.
struct ScoMagTypes {
    // The three columns match the order of the tests in ScoMagType: model in the set, other VEK
    // model, older family.
    std::string_view inSet;
    std::string_view vekOther;
    std::string_view older;
};
// Indexed by n - 1, so the first row belongs to record 1. Rows 5 to 8 hold "000" for the older
// family, the same value that numbers past the table get.
constexpr std::array<ScoMagTypes, 8> kScoMagTypes{{
    {"024", "016", "016"},
    {"048", "048", "048"},
    {"152", "144", "144"},
    {"176", "176", "176"},
    {"80", "80", "000"},
    {"112", "112", "000"},
    {"208", "208", "000"},
    {"240", "240", "000"},
}};
// Matched against the whole model name, so VEK_Q7400 and VEK_Q7400BT each need their own entry.
constexpr std::array<std::string_view, 8> kScoMagModelSet{"VEK_ISKO",  "VEK_DATOMERK", "VEK_Q7400BT", "VEK_Q7400",
                                                          "VEK_TRAXO", "VEK_KP730",    "VEK_PM50",    "VEK_ZIRPO"};

// The range test comes first because n - 1 is used as an index. The family is tested before the
// model, so the model set matters only within the VEK family. For n = 3 a VEK_TRAXO gives "152",
// another VEK model "144" and the older family "144"; n = 9 gives "000" for all of them. The
// returned views point at constants and stay valid after the call.
std::string_view ScoMagType(std::int32_t n) {
    if (n < 1 || n > static_cast<std::int32_t>(kScoMagTypes.size())) return "000";
    const ScoMagTypes& t = kScoMagTypes[static_cast<std::size_t>(n - 1)];
    if (!IsVekFamily()) return t.older;
    const std::string& model = ConfigLevel::Instance().CashType();
    for (std::string_view m : kScoMagModelSet)
        if (m == model) return t.inSet;
    return t.vekOther;
}

// A table of a number ("00") and a blank name.
void CreateNumNome(std::string_view file, std::int16_t count) {
    // The name is never set, so it keeps what a new NumNomeRec holds; record 7 gets the number
    // "07".
    WriteDefaults(file, NumNomeRec(), count,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(NumNomeRec::number, Num(n, "00")); });
}

}  // namespace

// Everything but the number is the same for all departments, so it is set once in the base record
// and the fill writes only the number.
void CreateReparti() {
    RepartoRec base;
    base.Set(RepartoRec::P121A, "31");
    base.Set(RepartoRec::P121B, "0");
    base.Set(RepartoRec::P123, "00000000");
    base.Set(RepartoRec::P122, "00000000");
    base.Set(RepartoRec::P124, "00000000");
    // Read from the configuration once, before the writing starts, and written as plain digits
    // without zero-filling.
    base.Set(RepartoRec::P125, Num(ConfigLevel::Instance().GetDeptVATDefault()));
    base.Set(RepartoRec::P130, "00");
    base.Set(RepartoRec::P126, "0000");
    base.Set(RepartoRec::P132, "00");
    base.Set(RepartoRec::P127, "001");
    base.Set(RepartoRec::P128, "000");
    base.Set(RepartoRec::P129, "00000000");
    WriteDefaults(kFileReparti, base, gnNumReparti,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(RepartoRec::number, Num(n, "0000")); });
}

void CreateRepFid() {
    RepFidRec base;
    SetZeroLoyaltyLines(base, RepFidRec::Fid);
    // Uses the count and number mask of CreateReparti, so record n here carries the same number as
    // department n.
    WriteDefaults(kFileRepFid, base, gnNumReparti,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(RepFidRec::number, Num(n, "0000")); });
}

void CreateSubFid() {
    SubFidRec base;
    SetZeroLoyaltyLines(base, SubFidRec::Fid);
    // A single record without a number: the base is already complete, so the fill has nothing to
    // do.
    WriteDefaults(kFileSubFid, base, 1, [](std::int32_t, TableRecord&) {});
}

void CreateCirCli() {
    CirCliRec base;
    base.Set(CirCliRec::Circolarita, "0000000");
    base.Set(CirCliRec::LineaFid, "0");
    WriteDefaults(kFileCirCli, base, kNumCirCli,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(CirCliRec::slot, Num(n, "00")); });
}

void CreateDirPLU() {
    WriteDefaults(kFileDirPLU, DirPLURec(), gnNumDirPLU,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(DirPLURec::keyNumber, Num(n)); });
}

void CreateTicketAmount() {
    TicketAmountRec base;
    base.Set(TicketAmountRec::amount, "000000000");
    const std::int32_t perPayment = gnNumTagliTicket;
    // A negative size is raised to 0. With a count of 0 the fill never runs, so its divisions by
    // perPayment never meet a zero.
    WriteDefaults(kFileTicketAmount, base, kTicketPayments * std::max(perPayment, 0),
                  [perPayment](std::int32_t n, TableRecord& rec) {
                      // Records run through all tickets of one payment before the next payment.
                      // With 10 tickets per payment, record 10 is payment "01" ticket "10", and
                      // record 11 is payment "02" ticket "01".
                      rec.Set(TicketAmountRec::payment, Num((n - 1) / perPayment + 1, "00"));
                      rec.Set(TicketAmountRec::ticket, Num((n - 1) % perPayment + 1, "00"));
                  });
}

void CreateIconText() {
    // Every line of a new message is blank, whatever number of lines the model shows.
    WriteDefaults(kFileIconText, TestoIconeRec(), ConfigLevel::Instance().GetNMessaggiIcone(gnCassaAttiva),
                  [](std::int32_t n, TableRecord& rec) { rec.Set(TestoIconeRec::number, Num(n)); });
}

void CreateValute() {
    ValutaRec base;
    base.Set(ValutaRec::P532, "0");
    const bool vek = IsVekFamily();
    WriteDefaults(kFileValute, base, gnNumValute, [vek](std::int32_t n, TableRecord& rec) {
        rec.Set(ValutaRec::number, Num(n));
        // Both cases must be written: WriteDefaults passes the same record object for every n, so
        // a value set only for record 1 would carry over into record 2 and beyond.
        rec.Set(ValutaRec::P530, vek && n == 1 ? "001936,27000000" : "000000,00000000");
    });
}

void CreateRResto() {
    RRestoRec base;
    base.Set(RRestoRec::pieces, "000");
    WriteDefaults(kFileRResto, base, gnNumRResto,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(RRestoRec::number, Num(n)); });
}

void CreateScoMag() {
    ScoMagRec base;
    base.Set(ScoMagRec::P423, "00000000");
    base.Set(ScoMagRec::P422, "00000000");
    WriteDefaults(kFileScoMag, base, gnNumScoMag, [](std::int32_t n, TableRecord& rec) {
        rec.Set(ScoMagRec::number, Num(n, "00"));
        // Set for every n, including those past the eight typed rows, because the record still
        // holds the previous number's value.
        rec.Set(ScoMagRec::P421, ScoMagType(n));
    });
}

void CreateBollini() {
    BollinoRec base;
    base.Set(BollinoRec::P430, "0");
    for (int i = 0; i < 4; ++i) {
        base.Set(BollinoRec::P431, "000000", i);
        base.Set(BollinoRec::P432, "000", i);
    }
    WriteDefaults(kFileBollini, base, gnNumBollini,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(BollinoRec::number, Num(n)); });
}

void CreateOperatori() {
    OpeRec base;
    base.Set(OpeRec::P320S, "000");
    // The entry at index 2 is only a starting value; the fill below sets that occurrence again for
    // each operator.
    const std::array<std::string_view, 6> flags{"015", "255", "000", "000", "000", "000"};
    for (int i = 0; i < 6; ++i) base.Set(OpeRec::P322, flags[static_cast<std::size_t>(i)], i);
    const bool vek = IsVekFamily();
    WriteDefaults(kFileOperatori, base, gnNumOperatori, [vek](std::int32_t n, TableRecord& rec) {
        rec.Set(OpeRec::number, Num(n, "00"));
        // Outside the VEK family the code repeats the operator's number, so operator 7 gets "007".
        rec.Set(OpeRec::P320C, vek ? "000" : Num(n, "000"));
        // Only operator 1 of the VEK family gets "060". The explicit "000" clears it again for
        // operator 2, since the record is reused.
        rec.Set(OpeRec::P322, vek && n == 1 ? "060" : "000", 2);
    });
}

void CreateCamerieri() { CreateNumNome(kFileCamerieri, gnNumCamerieri); }
void CreateGrpRep() { CreateNumNome(kFileGrpRep, gnNumGrpRep); }
void CreateGrpSta() { CreateNumNome(kFileGrpSta, gnNumGrpSta); }

void CreateFunMul() {
    FMultRec base;
    base.Set(FMultRec::FlagB, "000");
    // The index j counts from 0 but the stored step number from 1, so occurrence 0 holds step
    // "01". The steps are the same in all records and therefore belong in the base.
    for (int j = 0; j < kFMultSteps; ++j) {
        FMultStep step;
        step.Set(FMultStep::stepNumber, Num(j + 1, "00"));
        step.Set(FMultStep::function, "000");
        base.Set(FMultRec::Steps, step.Bytes(), j);
    }
    WriteDefaults(kFileFunMul, base, gnNumFMult, [](std::int32_t n, TableRecord& rec) {
        rec.Set(FMultRec::number, Num(n, "000"));
        // The fixed prefix and the three-digit number form the code: record 7 gets "100007".
        rec.Set(FMultRec::Codice, "100" + Num(n, "000"));
    });
}

void CreatePrezPeso() {
    PrzPesoRec base;
    base.Set(PrzPesoRec::Codice, "00000000");
    // The count is fixed at 11 whatever the register's table sizes, giving slots "01" to "11".
    WriteDefaults(kFilePrezPeso, base, 11,
                  [](std::int32_t n, TableRecord& rec) { rec.Set(PrzPesoRec::slot, Num(n, "00")); });
}

}  // namespace corvadet
