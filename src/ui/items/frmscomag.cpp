/*
 * Edits two things in one window: a numbered record with a description, type flags and two values,
 * and a few settings held in the global gCassaConf. The record runs through the TableEditor base;
 * P423 and P422 are handled by the own-field methods here, because their meaning depends on the
 * first flag. ShowWide shows the settings and SetConf() reads them back. SaveConf joins both
 * sides: it takes copies, reads the boxes, lets TestChange ask, then writes the record and after
 * it the settings.
 */
#include "ui/items/frmscomag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/childwindow.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "21";
constexpr double kMaxAmount = 99999999;  // the eight digits of the field
constexpr double kMaxPercent = 10000;    // 100.00 %, in hundredths
constexpr int kPercentDecimals = 2;
// The upper limit for P4101B and for the boxes of P4111 alike.
constexpr double kMaxP4101B = 20;
constexpr int kBitAmount = 128;  // bit A of P421: the values are amounts
constexpr int kVisibleLabels = 7;

using S = ScoMagRec;
using K = FieldKind;

bool VekFamily() { return ConfigLevel::Instance().CashFamily() == "VEK"; }

// The flags share the one field P421 and differ in their mask, so 128 and 16 set together are
// stored as 144.
FieldBinding Bit(std::string_view control, int bit, std::string_view key, bool (*visible)() = nullptr) {
    return {.control = control, .field = S::P421, .kind = K::kBit, .bit = bit, .captionKey = key, .visible = visible};
}

// The description and the type flags; the two values follow the flags, by hand.
const FieldBinding kRows[] = {
    Bit("chkP421A", 128, "11"),
    Bit("chkP421B", 64, "12"),
    Bit("chkP421C", 32, "13"),
    Bit("chkP421D", 16, "14"),
    Bit("chkP421E", 8, "19", VekFamily),
    {.control = "txtP420", .field = S::P420, .kind = K::kText, .trim = true, .descrKind = 2},
};

TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumScoMag},
            .entry = {.layout = &ScoMagRec::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxScoMag",
                      .numberField = S::number,
                      .tableFile = kFileScoMag,
                      .read = ReadRecord(GetScoMag),
                      .write = WriteRecord(SaveScoMag)},
            .dropEntryOnLoad = true};
}

// A value of the settings record typed as a whole number within 0 to `hi`.
std::optional<std::int16_t> TypedCount(const QLineEdit& box, double hi) {
    // Rounding, half to even, comes before the range test. With a limit of 20, 20.5 becomes 20 and
    // passes, while 20.6 becomes 21 and is refused.
    const double value = RoundHalfEven(Val(Trim(FromQt(box.text()))));
    if (value < 0 || value > hi) return std::nullopt;
    // The callers pass a limit of 20, so the value fits in 16 bits.
    return static_cast<std::int16_t>(value);
}

}  // namespace

frmScoMag::frmScoMag() : TableEditor(Data()) {
    SetBody(BuildFrames());
    connect(cmdConfForm, &QPushButton::clicked, this, [this] { cmdConfForm_Click(); });
    std::vector<QWidget*> order = {Chooser(), cmdConfForm, txtP420};
    for (QCheckBox* check : chkP421) order.push_back(check);
    order.insert(order.end(), {txtP423, txtP422, txtP4101A, txtP4101B});
    for (QLineEdit* box : txtP4111) order.push_back(box);
    order.insert(order.end(), {cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmScoMag::BuildFrames() {
    auto* frames = new QWidget;
    auto* entry = new QGroupBox(frames);
    auto* wide = new QGroupBox(frames);
    // The first four labels belong to the record's frame, the rest to the settings frame;
    // `labelled` below follows the same order.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(i < 4 ? entry : wide));

    Chooser()->setParent(entry);
    Chooser()->setMinimumContentsLength(3);
    cmdConfForm = new QPushButton(entry);
    cmdConfForm->setObjectName(QStringLiteral("cmdConfForm"));
    // In a dialog, Qt lets an auto-default button take the Enter key; this one is kept out of
    // that.
    cmdConfForm->setAutoDefault(false);
    txtP420 = NamedBox(entry, "txtP420");
    const char* const letters = "ABCDE";
    for (std::size_t i = 0; i < chkP421.size(); ++i) {
        chkP421[i] = new QCheckBox(entry);
        chkP421[i]->setObjectName(QStringLiteral("chkP421") + QLatin1Char(letters[i]));
    }
    txtP423 = NamedBox(entry, "txtP423", 120);
    txtP422 = NamedBox(entry, "txtP422", 120);
    txtP4101A = NamedBox(wide, "txtP4101A", 120);
    txtP4101B = NamedBox(wide, "txtP4101B", 50);
    for (int i = 0; i < kP4111Boxes; ++i) txtP4111[i] = NamedBox(wide, "txtP4111(" + std::to_string(i) + ")", 50);
    // These three are built and laid out, but InitForm hides them together with their labels, so
    // the tab order leaves them out.
    txtP4102 = NamedBox(wide, "txtP4102");
    txtP4112 = NamedBox(wide, "txtP4112");
    txtP4122 = NamedBox(wide, "txtP4122");

    QWidget* const labelled[kLabels] = {Chooser(), txtP420,     txtP423,  txtP422,  txtP4101A,
                                        txtP4101B, txtP4111[0], txtP4102, txtP4112, txtP4122};
    for (int i = 0; i < kLabels; ++i) Label1[static_cast<std::size_t>(i)]->setBuddy(labelled[i]);

    auto* grid = new QGridLayout(entry);
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(Chooser());
    chooserRow->addStretch(1);
    chooserRow->addWidget(cmdConfForm);
    grid->addWidget(Label1[0], 0, 0);
    grid->addLayout(chooserRow, 0, 1, 1, 2);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(txtP420, 1, 1, 1, 2);
    auto* flags = new QGridLayout;
    // Three flags to a row: i = 3 opens row 1, and i = 4 stands beside it.
    for (std::size_t i = 0; i < chkP421.size(); ++i)
        flags->addWidget(chkP421[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    grid->addLayout(flags, 2, 0, 1, 3);
    grid->addWidget(Label1[2], 3, 0);
    grid->addWidget(txtP423, 3, 1);
    grid->addWidget(Label1[3], 4, 0);
    grid->addWidget(txtP422, 4, 1);
    grid->setColumnStretch(2, 1);

    auto* wideGrid = new QGridLayout(wide);
    wideGrid->addWidget(Label1[4], 0, 0);
    wideGrid->addWidget(txtP4101A, 0, 1);
    wideGrid->addWidget(Label1[5], 1, 0);
    wideGrid->addWidget(txtP4101B, 1, 1);
    wideGrid->addWidget(Label1[6], 2, 0);
    auto* values = new QHBoxLayout;
    for (QLineEdit* box : txtP4111) values->addWidget(box);
    values->addStretch(1);
    wideGrid->addLayout(values, 2, 1, 1, 2);
    // These labels follow the row of P4111 values: i = 7 goes to row 3, with its control from
    // `labelled` beside it.
    for (int i = 7; i < kLabels; ++i) {
        wideGrid->addWidget(Label1[static_cast<std::size_t>(i)], i - 4, 0);
        wideGrid->addWidget(labelled[i], i - 4, 1);
    }
    wideGrid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(frames);
    column->addWidget(entry);
    column->addWidget(wide);
    column->addStretch(1);
    return frames;
}

void frmScoMag::InitForm() {
    TableEditor::InitForm();
    // The labels take their texts as they stand, an empty one too.
    for (int i = 0; i < kLabels; ++i) {
        QLabel& label = *Label1[static_cast<std::size_t>(i)];
        ShowCaption(label, GetLangText(kSection, std::to_string(i + 1)));
        // Set after the caption, so that the index alone decides: the first seven labels stay
        // visible even without a text, the others are hidden.
        label.setVisible(i < kVisibleLabels);
    }
    for (QLineEdit* box : {txtP4102, txtP4112, txtP4122}) box->hide();
    // Boxes 2 to 6 of P4111 are named after their label and their place.
    for (int i = 1; i < kP4111Boxes; ++i) {
        // i = 1 gives the text of label 6 followed by 2. Box 0 is left out because the label is
        // its buddy and names it already.
        txtP4111[i]->setAccessibleName(LabelText(Label1[6]->text()) + QStringLiteral(" %1").arg(i + 1));
    }
    // No text of its own in the language file's window section.
    SetCaption(*cmdConfForm, GetLangText("Comandi", "confform"));
}

void frmScoMag::ShowConf() {
    // The settings are shown at once, while the record's half stays empty until one is picked.
    ShowWide();
    FillChooser([](const TableRecord& rec) { return rec.GetTrimmed(S::number); });
    ShowNone();
}

void frmScoMag::ShowWide() {
    // The setting is a string holding a scaled whole number. It is turned into a price for the
    // box, and SetConf() turns it back.
    ShowBoxText(*txtP4101A, ScaledToPriceStr(Val(Trim(gCassaConf.gstrP4101A))));
    ShowBoxText(*txtP4101B, Format(gCassaConf.gnP4101B, "0"));
    for (int i = 0; i < kP4111Boxes; ++i) {
        // Box i shows element i + 1, so the first box shows element 1; element 0 is neither shown
        // nor changed in this window.
        ShowBoxText(*txtP4111[i], Format(gCassaConf.gnP4111[static_cast<std::size_t>(i + 1)], "0"));
    }
}

// Goes on after a refused box, so on false gCassaConf can hold new values beside old ones.
// SaveConf then puts the saved copy back.
bool frmScoMag::SetConf() {
    bool ok = true;
    const std::optional<std::int32_t> amount = TypedAmount(FromQt(txtP4101A->text()));
    if (amount && *amount >= 0 && *amount <= kMaxAmount) {
        gCassaConf.gstrP4101A = Format(*amount, "0");
    } else {
        ok = false;
    }
    if (const auto value = TypedCount(*txtP4101B, kMaxP4101B)) {
        gCassaConf.gnP4101B = *value;
    } else {
        ok = false;
    }
    for (int i = 0; i < kP4111Boxes; ++i) {
        if (const auto value = TypedCount(*txtP4111[i], kMaxP4101B)) {
            gCassaConf.gnP4111[static_cast<std::size_t>(i + 1)] = *value;
        } else {
            ok = false;
        }
    }
    return ok;
}

bool frmScoMag::SaveConf(bool bAsk, const std::string& entry) {
    // Both copies are taken before a box is read: a change is judged against them, and
    // gCassaConfSaved is also what a refusal returns to.
    TakeSnapshot();
    gCassaConfSaved = gCassaConf;
    // The qualified call takes the record's fields, SetConf() below the settings. An empty entry
    // skips the record here and at the write, and the settings are still saved.
    if (!entry.empty() && !TableEditor::SetConf(entry)) {
        ShowStatusText(RefusedText(), "");
        return false;
    }
    if (!SetConf()) {
        // The values that passed are not kept either: the record stays as its file.
        gCassaConf = gCassaConfSaved;
        ShowStatusMsg("9", "3");
        return false;
    }
    // An answer of no does not end the save. TestChange puts the old values back, and the writes
    // below store those.
    if (bAsk) TestChange();
    // A failed record write ends the save before the settings are written.
    if (!entry.empty() && !WriteEntry(entry)) return false;
    if (!SaveCassaConf()) {
        ShowStatusMsg("SettingsNotSaved", "");
        return false;
    }
    ShowStatusMsg("", "");
    return true;
}

bool frmScoMag::TestChange() {
    // The record counts when one is current. The settings are tested if it shows no difference;
    // one change is enough, and a single question covers both sides.
    const bool changed = (!CurrentEntry().empty() && EntryDiffers()) || TestGlbChange();
    if (changed && !AskSaveChanges()) {
        DropEntryEdits();
        gCassaConf = gCassaConfSaved;
    }
    // The user's answer is carried by the restored data, not by the result, which is true either
    // way.
    return true;
}

void frmScoMag::cmdConfForm_Click() { GiveNavigatorFocus(); }

// The range is not used: the builder takes no limits.
bool frmScoMag::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadScoMag(); }

bool frmScoMag::QueueSend(std::int16_t, std::int16_t) { return CmdSendScoMag(); }

void frmScoMag::ShowOwnFields(const TableRecord& rec) {
    // The fifth flag belongs to the VEK family: elsewhere its box is hidden
    // and its bit goes back as 0.
    if (!VekFamily()) chkP421[4]->setChecked(false);
    // The stored flag decides how both values read. P421 = 144 (128 + 16) shows amounts; P421 = 16
    // shows percentages, where a stored 1250 appears as 12.50.
    const bool amounts = (static_cast<std::int64_t>(rec.Value(S::P421)) & kBitAmount) != 0;
    for (auto [box, field] : {std::pair{txtP423, S::P423}, std::pair{txtP422, S::P422}}) {
        const double value = Val(rec.GetTrimmed(field));
        ShowBoxText(*box, amounts ? ScaledToPriceStr(value) : ScaledToStr(value, kPercentDecimals));
    }
}

void frmScoMag::ClearOwnFields() {
    ShowBoxText(*txtP423, "");
    ShowBoxText(*txtP422, "");
}

bool frmScoMag::SetOwnFields(TableRecord& rec) {
    const std::string first = Trim(FromQt(txtP423->text()));
    const std::string second = Trim(FromQt(txtP422->text()));
    if (!IsNumeric(first) || !IsNumeric(second)) return false;
    // The check box decides, not the bit in `rec`, so both values are judged by the type now on
    // the screen. As a percentage, 150.00 becomes 15000 hundredths and is refused, the limit being
    // 10000.
    const bool amounts = chkP421[0]->isChecked();
    for (auto [text, field] : {std::pair{&first, S::P423}, std::pair{&second, S::P422}}) {
        const std::optional<std::int32_t> value =
            amounts ? TypedScaled(*text) : TypedScaledDec(*text, kPercentDecimals);
        // When the second value is refused here, `rec` already holds the first one.
        if (!value || *value < 0 || *value > (amounts ? kMaxAmount : kMaxPercent)) return false;
        if (!rec.SetNumber(field, *value)) return false;
    }
    return true;
}

// P423 and P422 have no row in kRows, so a change in them has to be found here.
bool frmScoMag::OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const {
    return a.Value(S::P423) != b.Value(S::P423) || a.Value(S::P422) != b.Value(S::P422);
}

}  // namespace corvadet::ui
