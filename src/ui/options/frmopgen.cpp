/*
 * Runs an options page whose values are mostly moved by ParameterPage through the table kRows, and
 * adds what the table cannot express. InitForm fills the lists and captions, and ApplyGates
 * settles in a fixed order which controls the model may change. The clock has no row: SetConf
 * gathers it from its two boxes into gstrDataOra, ShowConf puts it back, and QueueSend passes it
 * on only when its box is ticked. P017 lives in a label that two buttons step within the family's
 * range.
 */
#include "ui/options/frmopgen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>
#include <string_view>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "4";
// Element 0 of a flag array is bit A, so element i has the weight 128 >> i: element 2 is 32 and
// element 7 is 1.
constexpr int kTopBit = 128;
constexpr int kFlagBits = 8;
constexpr int kVatEntries = 5;
constexpr int kP312Shown = 5;         // elements 0 to 4 are shown whatever their text
constexpr int kSecondFlagCCheck = 2;  // chkP019_1(2): never the user's
constexpr int kTwoEntriesCapability = 5;
// Matched by position with the entries of cbxP215: entry 3 goes with 4, entry 4 with 8. Outside
// the VEK family the list has two entries, so only codes 0 and 1 can be chosen there.
constexpr int kP215Codes[] = {0, 1, 2, 4, 8};
// The table's range for lblP017 is a whole signed 16-bit word; the narrower limits of the family
// are kept in SetP017.
constexpr std::int16_t kWordMin = -32768;
constexpr std::int16_t kWordMax = 32767;

using K = FieldKind;

// clang-format off
constexpr ParamRow kRows[] = {
    {.control = "chkP015", .param = "P015", .kind = K::kNumber, .captionKey = "29", .capability = 0},
    ParamBit("chkP042D", "P042", "15"), ParamBit("chkP042E", "P042", "16"), ParamBit("chkP042F", "P042", "17"),
    ParamBit("chkP042G", "P042", "18", 16), ParamBit("chkP042H", "P042", "19", 4),
    ParamBit("chkP110D", "P110", "39", 4), ParamBit("chkP110E", "P110", "40", 4), ParamBit("cbxP110F", "P110", ""),
    ParamBit("chkP110G", "P110", "22", 4), ParamBit("chkP110H", "P110", "23", 4),
    {.control = "chkP040", .param = "P040", .kind = K::kNumber, .captionKey = "20"},
    {.control = "chkP012", .param = "P012", .kind = K::kNumber, .captionKey = "28"},
    {.control = "txtP016(0)", .param = kVatParam, .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2},
    {.control = "txtP016(1)", .param = kVatParam, .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2},
    {.control = "txtP016(2)", .param = kVatParam, .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2},
    {.control = "txtP016(3)", .param = kVatParam, .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2},
    {.control = "txtP016(4)", .param = kVatParam, .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2},
    // The buttons hold it within the family's range.
    {.control = "lblP017", .param = "P017", .kind = K::kNumber, .lo = kWordMin, .hi = kWordMax},
    {.control = "cbxP213", .param = "P213", .kind = K::kListIndex, .capability = 6},
    {.control = "chkP214", .param = "P214", .kind = K::kNumber, .captionKey = "25", .capability = 6},
    {.control = "cbxP215", .param = "P215", .kind = K::kListIndex, .codes = kP215Codes, .capability = 6},
    {.control = "txtP216", .param = "P216", .kind = K::kNumber, .lo = 0, .hi = 30, .maxLength = 2, .capability = 7},
    {.control = "chkP041", .param = "P041", .kind = K::kNumber, .captionKey = "21", .capability = 28},
    // Stored as typed, without a test of the date.
    {.control = "mskP601", .param = "P601G", .kind = K::kNumber, .lo = 0, .hi = 99, .part = 0},
    {.control = "mskP601", .param = "P601M", .kind = K::kNumber, .lo = 0, .hi = 99, .part = 1},
    {.control = "mskP601", .param = "P601A", .kind = K::kNumber, .lo = 0, .hi = 99, .part = 2},
    {.control = "chkP312(0)", .param = "P312", .kind = K::kBit, .captionKey = "3120", .capability = 18, .capability2 = 21, .keep = 3},
    {.control = "chkP312(1)", .param = "P312", .kind = K::kBit, .captionKey = "3121", .capability = 18, .capability2 = 26, .keep = 3},
    {.control = "chkP312(2)", .param = "P312", .kind = K::kBit, .captionKey = "3122", .capability = 18, .capability2 = 27, .keep = 3},
    {.control = "chkP312(3)", .param = "P312", .kind = K::kBit, .captionKey = "3123", .capability = 18, .capability2 = 21, .keep = 3},
    {.control = "chkP312(4)", .param = "P312", .kind = K::kBit, .captionKey = "3124", .capability = 18, .capability2 = 21, .keep = 3},
    {.control = "chkP312(5)", .param = "P312", .kind = K::kBit, .captionKey = "3125", .capability = 18, .keep = 3},
    ParamBit("chkP019(0)", "P019", "P019_A"), ParamBit("chkP019(1)", "P019", "P019_B"),
    ParamBit("chkP019(2)", "P019", "P019_C"), ParamBit("chkP019(3)", "P019", "P019_D", 25),
    ParamBit("chkP019(4)", "P019", "P019_E", 12), ParamBit("chkP019(5)", "P019", "P019_F"),
    ParamBit("chkP019(6)", "P019", "P019_G"), ParamBit("chkP019(7)", "P019", "P019_H"),
    ParamBit("chkP019_1(0)", "P019_1", "P019_1_A"), ParamBit("chkP019_1(1)", "P019_1", "P019_1_B", 15),
    ParamBit("chkP019_1(2)", "P019_1", "P019_1_C"), ParamBit("chkP019_1(3)", "P019_1", "P019_1_D"),
    ParamBit("chkP019_1(4)", "P019_1", "P019_1_E"), ParamBit("chkP019_1(5)", "P019_1", "P019_1_F"),
    ParamBit("chkP019_1(6)", "P019_1", "P019_1_G"), ParamBit("chkP019_1(7)", "P019_1", "P019_1_H"),
    ParamBit("chkP019_2(0)", "P019_2", "P019_2_A"), ParamBit("chkP019_2(1)", "P019_2", "P019_2_B"),
    ParamBit("chkP019_2(2)", "P019_2", "P019_2_C"), ParamBit("chkP019_2(3)", "P019_2", "P019_2_D"),
    ParamBit("chkP019_2(4)", "P019_2", "P019_2_E"), ParamBit("chkP019_2(5)", "P019_2", "P019_2_F"),
    ParamBit("chkP019_2(6)", "P019_2", "P019_2_G"), ParamBit("chkP019_2(7)", "P019_2", "P019_2_H"),
    {.control = "txtP630", .param = "P630", .kind = K::kNumber, .lo = 0, .hi = 10, .maxLength = 2},
    {.control = "txtP348_0", .param = "P348(0)", .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = 2, .capability = 29},
    {.control = "txtP348_1", .param = "P348(1)", .kind = K::kNumber, .lo = 0, .hi = 9999, .maxLength = 4, .capability = 29},
};
// clang-format on

// The bits of the three flag bytes a model may change (A = 128 ... H = 1), and
// whether it has the other options of the second tab.
struct FlagMask {
    // Zero locks a whole byte, so a branch of MaskOfModel names only the bits it opens.
    int p019 = 0, p019_1 = 0, p019_2 = 0;
    bool secondTabOptions = true;
};

// The whole model name must match, case included.
bool ModelIn(std::initializer_list<std::string_view> models) {
    const std::string& model = ConfigLevel::Instance().CashType();
    for (std::string_view m : models) {
        if (model == m) return true;
    }
    return false;
}

// The VEK family is settled first and returns at once. For the others two separate choices follow:
// PELVA31 gets 0x3F and 0xE0 from the first and loses the second tab's options in the second,
// while VUREZAREVEZ gets 0x34 from the first and 0x20 for P019_2 from the second.
FlagMask MaskOfModel() {
    FlagMask mask;
    if (IsVekFamily()) {
        mask.p019 = 0x1E;    // D, E, F, G
        mask.p019_1 = 0xF8;  // A to E
        mask.p019_2 = 0x01;  // H
        return mask;
    }
    if (ModelIn({"PELVA31", "VORTENA", "BRANDOLET"})) {
        mask.p019 = 0x3F;    // C to H
        mask.p019_1 = 0xE0;  // A, B, C
    } else {
        mask.p019 = 0x34;  // C, D, F
    }
    // Not an else of the test above: it runs for every model outside the VEK family, whichever
    // masks that test has set.
    if (ModelIn({"VUREZAREVEZ"})) {
        mask.p019_2 = 0x20;  // C
    } else {
        mask.secondTabOptions = false;
    }
    return mask;
}

// Adds the weights of the ticked boxes: elements 0 and 3 give 128 + 16 = 144. A disabled box
// counts as well, so bits the user may not change stay in the byte.
int ByteOf(const std::array<QCheckBox*, 8>& flags) {
    int value = 0;
    for (int i = 0; i < kFlagBits; ++i) {
        if (flags[static_cast<std::size_t>(i)]->isChecked()) value += kTopBit >> i;
    }
    return value;
}

// Sets both states, so nothing is left over from an earlier model. Mask 0x34 (32 + 16 + 4) enables
// elements 2, 3 and 5 and disables the other five.
void EnableByMask(const std::array<QCheckBox*, 8>& flags, int mask) {
    for (int i = 0; i < kFlagBits; ++i) flags[static_cast<std::size_t>(i)]->setEnabled((mask & (kTopBit >> i)) != 0);
}

// Characters `from` (from 1) and the next of the box's text as it shows it.
std::string Chars(const QLineEdit& box, std::size_t from) {
    // displayText keeps the mask's blanks and separators, so the positions stay fixed while the
    // box is half filled; text() would drop the blanks and shift what follows.
    const std::string shown = FromQt(box.displayText());
    // A start past the end gives an empty string, where substr alone would throw.
    return from - 1 < shown.size() ? shown.substr(from - 1, 2) : std::string();
}

}  // namespace

std::span<const ParamRow> frmOpGen::PageRows() { return kRows; }

// The buttons are null until the frames are built, so the body is set before the clicks are
// connected.
frmOpGen::frmOpGen() : ParameterPage({.window = {.section = kSection}, .rows = kRows}) {
    SetBody(BuildFrames());
    connect(cmdDecP017, &QPushButton::clicked, this, [this] { cmdDecP017_Click(); });
    connect(cmdIncP017, &QPushButton::clicked, this, [this] { cmdIncP017_Click(); });
}

// Clears each list before filling it, so that a second run does not double the entries. It also
// brings back the entry of cbxP110F that ApplyGates may have removed.
void frmOpGen::FillLists() {
    cbxP215->clear();
    const int p215Entries = IsVekFamily() ? 5 : 2;
    for (int i = 0; i < p215Entries; ++i) cbxP215->addItem(ToQt(GetLangText(kSection, "P215_" + std::to_string(i))));
    cbxP110F->clear();
    for (const char* key : {"33", "34"}) cbxP110F->addItem(ToQt(GetLangText(kSection, key)));
    cbxP213->clear();
    // The last key is included: 35 to 39 makes five entries, 35 to 38 four.
    const int p213Last = ModelIn({"BRANDOLET", "VORTENA"}) ? 39 : 38;
    for (int key = 35; key <= p213Last; ++key) cbxP213->addItem(ToQt(GetLangText(kSection, std::to_string(key))));
    // Nothing chosen until a value is shown: a value without an entry is kept.
    for (QComboBox* list : {cbxP215, cbxP110F, cbxP213}) list->setCurrentIndex(-1);
}

// FillLists leaves the lists with nothing chosen, so it must run before values are shown, or it
// would blank them.
void frmOpGen::InitForm() {
    FillLists();
    ParameterPage::InitForm();
    SetCaption(*chkTxDataOra, GetLangText("7", "7"));
    // The text keys count from 1: Label1[7] takes the key "8_1".
    for (std::size_t i = 7; i < Label1.size(); ++i) {
        SetCaption(*Label1[i], GetLangText(kSection, std::to_string(i + 1) + "_1"));
    }
    SetCaption(*Label3, GetLangText(kSection, "14"));
    // Matched with Frame by position, so Frame[0] takes the text "12"; a frame added to the array
    // needs a key here too.
    const char* frameKeys[] = {"12", "9", "8", "13", "10", "11"};  // Frame3 to Frame8
    for (std::size_t i = 0; i < Frame.size(); ++i) SetCaption(*Frame[i], GetLangText(kSection, frameKeys[i]));
    SetCaption(*chkEnaIVATab, GetLangText(kSection, "27"));
    for (int i = 0; i < kP312Shown; ++i) chkP312[static_cast<std::size_t>(i)]->setVisible(true);
    // Never shown: they carry bits D and E of P110 as the register gave them.
    chkP110D->setVisible(false);
    chkP110E->setVisible(false);
    // The number of VAT rates the model has. With 3, rows 0 to 2 show and rows 3 and 4 are hidden;
    // with 5 or more all five show.
    const int vat = ConfigLevel::Instance().GetMaxTabIva();
    for (int i = 0; i < kVatEntries; ++i) {
        Label2[static_cast<std::size_t>(i)]->setVisible(i < vat);
        txtP016[static_cast<std::size_t>(i)]->setVisible(i < vat);
    }
    for (int i = 0; i < sstOpGen->count(); ++i) {
        sstOpGen->setTabText(i, ToQt(GetLangText(kSection, "sstOpGen(" + std::to_string(i) + ")")));
    }
    sstOpGen->setCurrentIndex(0);
    for (QGroupBox* frame : {fraDataOra, fraFlagGen, fraFlagGen_1, fraVarie}) {
        // The frame's object name is its text key, so renaming a frame loses its caption.
        SetCaption(*frame, GetLangText(kSection, FromQt(frame->objectName())));
    }
    // Both ticks start cleared even when gstrDataOra still holds a time, so a send sets the clock
    // or includes the VAT table only after the user asks for it again.
    chkTxDataOra->setChecked(false);
    chkEnaIVATab->setChecked(false);
}

// Lays down the model's starting state. ApplyGates must go on from here, since the capability
// gates may change single controls afterwards.
void frmOpGen::ApplyModelMasks() {
    const FlagMask mask = MaskOfModel();
    EnableByMask(chkP019, mask.p019);
    EnableByMask(chkP019_1, mask.p019_1);
    EnableByMask(chkP019_2, mask.p019_2);
    if (mask.secondTabOptions) return;
    // Qt keeps whatever sits in a disabled group box disabled too, even if a later gate enables
    // the control itself.
    fraFlagGen_1->setEnabled(false);
    fraVarie->setEnabled(false);
    for (std::size_t i = 7; i <= 9; ++i) Label1[i]->setEnabled(false);
    for (QLineEdit* box : {txtP630, txtP348_0, txtP348_1}) box->setEnabled(false);
}

// The order matters: the masks first, then the table's gates that override them, and last the two
// rules that must hold whatever came before.
void frmOpGen::ApplyGates() {
    ApplyModelMasks();
    ParameterPage::ApplyGates();
    // Without capability 5 only the first entry stays. The count is tested because the gates may
    // be applied again before the list is refilled.
    if (!ConfigLevel::Instance().GetCapability(kTwoEntriesCapability) && cbxP110F->count() > 1) {
        cbxP110F->removeItem(1);
    }
    // Must stay last: the VEK mask 0xF8 contains this bit (32) and would leave the box enabled.
    chkP019_1[kSecondFlagCCheck]->setEnabled(false);
}

// The clock boxes have no row in kRows, so they are filled here and not by the base class.
void frmOpGen::ShowConf() {
    SetDataOra();
    ParameterPage::ShowConf();
}

bool frmOpGen::SetConf() {
    // Picks the pairs around the separators: "05/11/24" and "09:30" become "0511240930". This is
    // stored before the base class takes its values, so it is kept even if that call returns
    // false.
    gstrDataOra = Chars(*mskData, 1) + Chars(*mskData, 4) + Chars(*mskData, 7) + Chars(*mskOra, 1) + Chars(*mskOra, 4);
    return ParameterPage::SetConf();
}

void frmOpGen::SetDataOra() {
    // Nothing has been taken from the boxes in this run yet, so they stay as they are.
    if (gstrDataOra.empty()) return;
    const std::string& d = gstrDataOra;
    if (d.size() < 10) return;  // only SetConf writes it, always ten characters
    // The reverse of the join in SetConf: "0511240930" shows as "05/11/24" and "09:30".
    mskData->setText(ToQt(d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2)));
    mskOra->setText(ToQt(d.substr(6, 2) + ":" + d.substr(d.size() - 2)));
}

// An index outside 0 to 2 gives 0, the same as a byte with no box ticked.
int frmOpGen::GetConfP019(int nIndex) const {
    switch (nIndex) {
        case 0:
            return ByteOf(chkP019);
        case 1:
            return ByteOf(chkP019_1);
        case 2:
            return ByteOf(chkP019_2);
        default:
            return 0;
    }
}

// A value outside the range is dropped and the label keeps its old one, which is what stops the
// buttons at the ends: for the VEK family 12 + 1 = 13 changes nothing. The other models run from
// -6 to 6.
void frmOpGen::SetP017(int n) {
    const bool vek = IsVekFamily();
    const int lo = vek ? 0 : -6;
    const int hi = vek ? 12 : 6;
    if (n < lo || n > hi) return;
    lblP017->setText(ToQt(Format(n, "0")));
}

// The label's text is the only store of the value, so a step reads it back, moves it by one and
// leaves the range check to SetP017.
void frmOpGen::cmdDecP017_Click() { SetP017(static_cast<int>(Val(FromQt(lblP017->text()))) - 1); }

void frmOpGen::cmdIncP017_Click() { SetP017(static_cast<int>(Val(FromQt(lblP017->text()))) + 1); }

bool frmOpGen::QueueLoad() { return CmdLoadOpGen(); }

// The clock comes from gstrDataOra and not from the boxes, so a time just typed is sent only once
// SetConf has taken it. Unticked, the command gets nullopt, which differs from an empty string.
bool frmOpGen::QueueSend() {
    return CmdSendOpGen(chkEnaIVATab->isChecked(),
                        chkTxDataOra->isChecked() ? std::optional(gstrDataOra) : std::nullopt);
}

}  // namespace corvadet::ui
