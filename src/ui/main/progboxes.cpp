/*
 * Maps each box number to its gate, its copy actions and the builders that queue its load and send
 * commands. The table is built once, at first use, and a row's position is its box number. CopyBox
 * runs a row's fixed steps and then its optional function, for copies whose extent is known only
 * at that moment. The builders are functions too, so they read counts and configuration bits when
 * called, and they receive all ticks because one box can alter what another sends.
 */
#include "ui/main/progboxes.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/linkrec.h"
#include "core/tablesizes.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "ui/main/cashcopy.h"

namespace corvadet::ui {

namespace {

constexpr const char* kCassaTxt = "Cassa.txt";

CopyStep File(const char* name) { return {CopyStep::kFile, "", "", name}; }
CopyStep Section(const char* section) { return {CopyStep::kSection, section, "", kCassaTxt}; }
// Gives one step per key, in the order listed, all from the same section of Cassa.txt.
std::vector<CopyStep> Keys(const char* section, std::initializer_list<const char*> keys) {
    std::vector<CopyStep> steps;
    for (const char* key : keys) steps.push_back({CopyStep::kKey, section, key, kCassaTxt});
    return steps;
}
// Flattens the lists in order. Box 0, for example, becomes four steps: section P9, then key 13 of
// P0, then keys 81S and 81C of P6.
std::vector<CopyStep> Join(std::initializer_list<std::vector<CopyStep>> parts) {
    std::vector<CopyStep> steps;
    for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

const std::string& SelectedRelease() {
    // A selection outside 0 to kMaxCasse - 1 falls back to register 0, so the index below stays
    // within the array. With nCassaSel at -1 the release of entry 0 is returned.
    const int selected = gLink.nCassaSel >= 0 && gLink.nCassaSel < kMaxCasse ? gLink.nCassaSel : 0;
    return gaCasse[static_cast<std::size_t>(selected)].strVersion;
}

// Decides whether the GrpRep box also loads and sends GrpSta; its copy takes both files in either
// case.
bool IsVortena() { return ConfigLevel::Instance().CashType() == "VORTENA"; }

// With the VAT table box the general options take the VAT keys along.
void CopyVatKeys(CashCopier& copier, const ProgTicks& ticks) {
    // Box 23 has no copy steps of its own. These keys travel with box 1, so copying box 23 by
    // itself copies nothing.
    if (!ticks[kBoxVatTable]) return;
    for (const char* key : {"161", "162", "163", "164", "165"}) copier.CashCopyKey("P0", key, kCassaTxt);
}

void CopyKeyboards(CashCopier& copier, const ProgTicks&) {
    const ConfigLevel& level = ConfigLevel::Instance();
    // File numbers start at 0: a count of 2 copies the files ending in _0.txt and _1.txt.
    for (int k = 0; k < level.GetNKeybConf(); ++k) {
        copier.CashCopy(level.GetKeybConfFileBase() + "_" + std::to_string(k) + ".txt");
    }
}

// The source register's own count of icon periods.
void CopyIconPeriods(CashCopier& copier, const ProgTicks&) {
    // The copier numbers its source from 1 and this lookup from 0, so source 1 asks for index 0.
    const int periods = ConfigLevel::Instance().GetNIconePeriodo(copier.Source() - 1);
    for (int k = 1; k <= periods; ++k) {
        // The period number is appended as text, not added. Two periods give the keys 241, 251,
        // 261, 242, 252 and 262.
        for (const char* key : {"24", "25", "26"}) copier.CashCopyKey("P0", key + std::to_string(k), kCassaTxt);
    }
}

// Tests one bit and ignores the others: 0x41 turns the second department table on, 0x3F does not.
bool ExtendedDepartments() { return (gCassaConf.gnP019_1 & 0x40) != 0; }
// Same kind of test for the ticket amounts in the ModPag box: 24 contains bit 16, 15 does not.
bool TicketAmounts() { return (gCassaConf.gnP517 & 16) != 0; }

// Row order is fixed by kBoxHeaderLines (4), kBoxHeaderFromLine0 (22) and kBoxVatTable (23), so a
// row inserted before them shifts their meaning. The lambdas capture nothing, as plain function
// pointers require; whatever varies comes from the ticks or from globals. Rows 22 and 23 have
// neither builder and row 25 has no load, so a caller must test the pointer before calling it.
std::array<ProgBox, kProgBoxes> MakeBoxes() {
    using T = const ProgTicks&;
    return {{
        {{},
         Join({{Section("P9")}, Keys("P0", {"13"}), Keys("P6", {"81S", "81C"})}),
         nullptr,
         [](T) { return CmdLoadCommConf(); },
         [](T) { return CmdSendCommConf(); }},
        {{},
         Join({Keys("P0", {"42"}), Keys("P1", {"10"}), Keys("P0", {"19", "15", "40", "12", "17"}),
               Keys("P2", {"13", "X2"}), Keys("P9", {"15"}), Keys("P2", {"16"}), Keys("P0", {"41"}),
               Keys("P6", {"01G", "01M", "01A"}), Keys("P3", {"12"})}),
         CopyVatKeys,
         [](T) { return CmdLoadOpGen(); },
         [](T t) { return CmdSendOpGen(t[kBoxVatTable]); }},
        {0, {}, CopyKeyboards, [](T) { return CmdLoadTastiera(); }, [](T) { return CmdSendTastiera(); }},
        {{},
         Keys("P0", {"20A", "20B", "20C", "30", "31", "32", "33"}),
         nullptr,
         [](T) { return CmdLoadScontrino(); },
         [](T) { return CmdSendScontrino(); }},
        {1, Keys("P0", {"211", "212", "213", "214", "215", "216", "231", "232"}), nullptr,
         [](T) {
             // Comes before the builder, so that a header count of six is already in place when
             // the load is built.
             PrepareHeaderLines();
             return CmdLoadIntScontrino();
         },
         [](T t) {
             PrepareHeaderLines();
             // Box 22 takes effect here and not in its own row: when it is ticked the builder gets
             // 0, otherwise 2.
             return CmdSendIntScontrino(t[kBoxHeaderFromLine0] ? 0 : 2);
         }},
        {2,
         {File("IconText.txt")},
         nullptr,
         [](T) { return CmdLoadTestoIcone(); },
         [](T) { return CmdSendTestoIcone(); }},
        {2, {}, CopyIconPeriods, [](T) { return CmdLoadIconePeriodo(); }, [](T) { return CmdSendIconePeriodoEntry(); }},
        {4,
         {File("Reparti.txt"), File("RepFid.txt")},
         nullptr,
         [](T) {
             // The second table is queued only if the first was and the configuration bit is set.
             // With the bit clear, the first builder's result alone is the answer; with it set,
             // both must succeed.
             return CmdLoadRepartiL(1, gnNumReparti) && (!ExtendedDepartments() || CmdLoadRepartiE(1, gnNumReparti));
         },
         [](T) {
             return CmdSendReparti(1, gnNumReparti) && (!ExtendedDepartments() || CmdSendRepartiE(1, gnNumReparti));
         }},
        {6, Join({Keys("P2", {"10", "11", "12"}), {File("PLU.txt")}}), nullptr, [](T) { return CmdLoadPLUAll(); },
         [](T) { return CmdSendPLU(1, -1); }},
        {7,
         {File("Offerte.txt")},
         nullptr,
         [](T) { return CmdLoadOfferteAll(); },
         [](T) { return CmdSendOfferte(1, -1); }},
        {8, {File("DirPLU.txt")}, nullptr, [](T) { return CmdLoadDirPLU(); }, [](T) { return CmdSendDirPLU(); }},
        {{},
         Keys("P5", {"10", "11", "12", "13", "14", "15", "16", "17", "18"}),
         nullptr,
         [](T) { return CmdLoadGlbCassa(); },
         [](T) { return CmdSendGlbCassa(); }},
        {10,
         {File("ModPag.txt"), File("TicketAmount.txt")},
         nullptr,
         [](T) { return CmdLoadModPag() && (!TicketAmounts() || CmdLoadTicketAmount()); },
         [](T) { return CmdSendModPag() && (!TicketAmounts() || CmdSendTicketAmount()); }},
        {11, {File("Valute.txt")}, nullptr, [](T) { return CmdLoadValute(); }, [](T) { return CmdSendValute(); }},
        {13,
         {File("ScoMag.txt"), Section("P4")},
         nullptr,
         [](T) { return CmdLoadScoMag(); },
         [](T) { return CmdSendScoMag(); }},
        {14, {File("Bollini.txt")}, nullptr, [](T) { return CmdLoadBollini(); }, [](T) { return CmdSendBollini(); }},
        {16,
         {File("Operatori.txt")},
         nullptr,
         [](T) { return CmdLoadOperatori(); },
         [](T) { return CmdSendOperatori(); }},
        {{},
         Join({Keys("P3", {"10", "11"}), Keys("P0", {"50", "50P", "50C"})}),
         nullptr,
         [](T) { return CmdLoadOpeCamCli(); },
         [](T) { return CmdSendOpeCamCli(); }},
        {17,
         {File("Camerieri.txt")},
         nullptr,
         [](T) { return CmdLoadCamerieri(); },
         [](T) { return CmdSendCamerieri(); }},
        {18,
         {File("Clienti.txt")},
         nullptr,
         [](T) { return CmdLoadClienti("1", "999999999999"); },
         [](T) { return CmdSendClienti(1, -1); }},
        {5,
         {File("GrpRep.txt"), File("GrpSta.txt")},
         nullptr,
         [](T) { return CmdLoadGrpRep() && (!IsVortena() || CmdLoadGrpSta()); },
         [](T) { return CmdSendGrpRep() && (!IsVortena() || CmdSendGrpSta()); }},
        {26,
         {File("FunMul.txt")},
         nullptr,
         [](T) { return CmdLoadFunMul(); },
         [](T) { return CmdSendFunMul(1, gnNumFMult); }},
        {1, {}, nullptr, nullptr, nullptr},   // header lines from line 0: changes the header box
        {{}, {}, nullptr, nullptr, nullptr},  // VAT table: changes the general options and the run's start
        {19, {File("ClientG.txt")}, nullptr, [](T) { return CmdLoadClientG(); }, [](T) { return CmdSendClientG(); }},
        {12, {File("RResto.txt")}, nullptr, nullptr, [](T) { return CmdSendResto(); }},
        {15,
         {File("SubFid.txt"), File("CirCli.txt")},
         nullptr,
         [](T) { return CmdLoadFid(RegisterStep::kResetRun) && CmdLoadFidF(RegisterStep::kResetRun); },
         [](T) { return CmdSendFid(RegisterStep::kStartRun) && CmdSendCirCli(RegisterStep::kStartRun); }},
        {9, {File("PrezPeso.txt")}, nullptr, [](T) { return CmdLoadPrezPeso(); }, [](T) { return CmdSendPrezPeso(); }},
        {30,
         {File("VEKAdvertise.txt")},
         nullptr,
         [](T) { return !AdvertisingAllowed() || CmdLoadAdvertise(); },
         [](T) { return !AdvertisingAllowed() || CmdSendAdvertise(); }},
    }};
}

}  // namespace

const std::array<ProgBox, kProgBoxes>& ProgBoxes() {
    // Built on the first call and kept until the program ends, so references to rows stay valid.
    // Since it is never rebuilt, nothing that depends on the selected register may be fixed in a
    // row's step list.
    static const std::array<ProgBox, kProgBoxes> boxes = MakeBoxes();
    return boxes;
}

// The box must lie within 0 to kProgBoxes - 1, as the index is not checked. Whether the box itself
// is ticked is not tested either; that choice is the caller's.
void CopyBox(int box, CashCopier& copier, const ProgTicks& ticks) {
    const ProgBox& row = ProgBoxes()[static_cast<std::size_t>(box)];
    // Called before the first action, and also for rows that copy nothing.
    copier.NextBox();
    for (const CopyStep& step : row.copy) {
        switch (step.kind) {
            case CopyStep::kFile:
                copier.CashCopy(step.file);
                break;
            case CopyStep::kSection:
                copier.CashCopySection(step.section, step.file);
                break;
            case CopyStep::kKey:
                copier.CashCopyKey(step.section, step.key, step.file);
                break;
        }
    }
    // Set for boxes 1, 2 and 6. Box 1 adds to its fixed keys here, while for 2 and 6 this is the
    // whole copy.
    if (row.copyMore != nullptr) row.copyMore(copier, ticks);
}

// Registers of the VEK family before release R05038007 hold six header lines.
void PrepareHeaderLines() {
    // Releases are compared as text, which gives the right order because the digits are
    // zero-padded to one length: R05038006 sets six lines, R05038007 leaves the count as it was.
    if (IsVekFamily() && SelectedRelease() < "R05038007") gnNumRigheInt = 6;
}

// The limit itself qualifies. When this is false, the advertising box's load and send return true
// without queueing anything, so the box does not count as failed.
bool AdvertisingAllowed() { return IsVekFamily() && SelectedRelease() >= "R05038500"; }

}  // namespace corvadet::ui
