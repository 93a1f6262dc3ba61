/*
 * Edits one operator record through binding rows built from a single table of check boxes,
 * kRights, which also drives the widgets made in BuildFrames. The same controls have a second set
 * of rows, TheCardRows, that ties them to the gsCardOpe and gnCardOpeValori globals for reading
 * and writing an operator card. The TableEditor base receives both sets from Data. EntryChanged
 * then adjusts, for the operator shown, which flag frames, boxes and card buttons can be used, and
 * WriteOpe completes the record before it is saved.
 */
#include "ui/people/frmoperatori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "24";
constexpr int kFlags = 3;        // the flags with check boxes
// Flags 0 to 2 have boxes; 3 to 5 exist in the record and on the card side but are written as 0.
constexpr int kStoredFlags = 6;  // the flags of a record

using R = OpeRec;

// A code is shown as its value ("005" as "5"; no number as "0") and stored
// with three digits when it is a number, else as typed, cut to its width.
std::string ShownCode(std::string_view stored) {
    return Format(static_cast<std::int64_t>(RoundHalfEven(Val(stored))), "0");
}
// Examples for a width of 3: "7" is stored as "007", "7.5" is rounded to 8 and stored as "008",
// and "AB12", being no number, is cut to "AB1".
std::optional<std::string> StoredCode(std::string_view typed, std::size_t width) {
    const std::string text = Trim(typed);
    bool numeric = false;
    const double value = StrToDbl(text, &numeric);
    // The bound keeps the conversion to a 64-bit integer defined and the whole number exact in a
    // double.
    if (numeric && std::abs(value) < 1e15) {
        if (auto placed =
                PlaceField(Format(static_cast<std::int64_t>(RoundHalfEven(value)), "0"), width, FieldAlign::kNumber)) {
            return placed;
        }
    }
    // Reached for text that is no number and for a number that PlaceField could not place.
    return text.substr(0, std::min(width, text.size()));
}

// A row has room for one capability, and chkP322CB needs two, so its row has -1 there and this
// function as its test.
bool CustomerRights() {
    const ConfigLevel& level = ConfigLevel::Instance();
    return level.GetCapability(16) && level.GetCapability(22);
}

// One check box: its name's last two letters are the flag (A, B, C) and the bit (A = 128 ... H = 1).
struct FlagBox {
    // Also the widget's object name, by which the binding rows refer to the box.
    const char* name;
    const char* key;
    // A value of -1 stands for a box that depends on no capability.
    int capability = -1;
    // An extra condition for the box; null when there is none.
    bool (*enabled)() = nullptr;
};
// The index here is also the index in chkP322, and the order is that of the boxes in each frame
// and of the tab key. Letters may be skipped: AB, AC, BE, CG and CH have no box.
constexpr FlagBox kRights[frmOperatori::kFlagBoxes] = {
    {"chkP322AA", "5"},      {"chkP322AD", "24"},     {"chkP322AE", "6"},
    {"chkP322AF", "7"},      {"chkP322AG", "8"},      {"chkP322AH", "9"},
    {"chkP322BA", "10"},     {"chkP322BB", "11"},     {"chkP322BC", "12", 10},
    {"chkP322BD", "13", 13}, {"chkP322BF", "14", 4},  {"chkP322BG", "15", 13},
    {"chkP322BH", "16"},     {"chkP322CA", "17", 16}, {"chkP322CB", "18", -1, CustomerRights},
    {"chkP322CC", "19"},     {"chkP322CD", "20"},     {"chkP322CE", "21"},
    {"chkP322CF", "22", 26},
};

// Counts on names of exactly this shape, with the flag letter at index 7: chkP322BC gives 'B' -
// 'A' = 1.
int FlagOf(const FlagBox& box) { return box.name[7] - 'A'; }
// The letter at index 8 is the shift: chkP322BC gives 128 >> 2 = 32, and a last letter H gives 128
// >> 7 = 1. A letter past H would give 0.
int BitOf(const FlagBox& box) { return 128 >> (box.name[8] - 'A'); }

std::vector<FieldBinding> Rows() {
    std::vector<FieldBinding> rows = {
        {.control = "txtP320C",
         .field = R::P320C,
         .kind = FieldKind::kText,
         .maxLength = 2,
         .shown = ShownCode,
         .stored = StoredCode},
        {.control = "txtP320S",
         .field = R::P320S,
         .kind = FieldKind::kText,
         .maxLength = 3,
         .shown = ShownCode,
         .stored = StoredCode},
        {.control = "txtP321", .field = R::P321, .kind = FieldKind::kText, .trim = true, .descrKind = 13},
    };
    // All boxes go to the one field P322; element picks the flag inside it and bit the box inside
    // the flag.
    for (const FlagBox& box : kRights) {
        rows.push_back({.control = box.name,
                        .field = R::P322,
                        .kind = FieldKind::kBit,
                        .bit = BitOf(box),
                        .captionKey = box.key,
                        .capability = box.capability,
                        .element = FlagOf(box),
                        .enabled = box.enabled});
    }
    return rows;
}

// Built at the first call and kept until the program ends, so the reference stays good for the
// editor data and for the later ApplyBoundGates calls.
const std::vector<FieldBinding>& TheRows() {
    static const std::vector<FieldBinding> rows = Rows();
    return rows;
}

// Ties the controls to global variables instead of record fields. The codes pass trimmed, without
// the ShownCode and StoredCode conversions of the record rows.
std::vector<FieldBinding> CardRows() {
    std::vector<FieldBinding> rows = {
        {.control = "txtP320C", .kind = FieldKind::kText, .trim = true, .variable = &gsCardOpeNumero},
        {.control = "txtP320S", .kind = FieldKind::kText, .trim = true, .variable = &gsCardOpeChiave},
        // The card write keeps the name; reading a card leaves the name shown.
        {.control = "txtP321", .kind = FieldKind::kText, .trim = true, .variable = &gsCardOpeTesto, .setOnly = true},
    };
    // gnCardOpeValori keeps flag A at index 1, hence the + 1: chkP322CA, flag 2, uses element 3.
    for (const FlagBox& box : kRights) {
        rows.push_back({.control = box.name,
                        .kind = FieldKind::kBit,
                        .bit = BitOf(box),
                        .variable = &gnCardOpeValori[static_cast<std::size_t>(FlagOf(box) + 1)]});
    }
    return rows;
}

const std::vector<FieldBinding>& TheCardRows() {
    static const std::vector<FieldBinding> rows = CardRows();
    return rows;
}

// Clears flags 3, 4 and 5 in the caller's own record, then saves it, so whatever they held before
// is gone after any save from this window.
bool WriteOpe(std::string_view entry, TableRecord& rec) {
    // The flags without check boxes are not the window's to keep.
    for (int flag = kFlags; flag < kStoredFlags; ++flag) (void)rec.SetNumber(R::P322, 0, flag);
    return WriteRecord(SaveOpe)(entry, rec);
}

// The zeroed span starts at element 3 + 1 = 4 and has 6 - 3 = 3 elements: 4, 5 and 6, the card's
// places for the flags without boxes, given the shift of one in CardRows.
TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumOperatori},
            .entry = {.layout = &R::kLayout,
                      .rows = TheRows(),
                      .chooserName = "cbxOpe",
                      .numberField = R::number,
                      .nounSection = kSection,
                      .nounKey = "23",
                      .tableFile = kFileOperatori,
                      .read = ReadRecord(GetOpe),
                      .write = WriteOpe,
                      .listRecords = true,
                      .bitsUnderMask = true},
            .dropEntryOnLoad = true,
            .card = {.fields = {.rows = TheCardRows(),
                                .dateControl = "mskData",
                                .date = &gsCardOpeData,
                                .zeroed = std::span(gnCardOpeValori).subspan(kFlags + 1, kStoredFlags - kFlags)},
                     .received = &gbCardOpeRx,
                     .read = CmdReadCardOpe,
                     .write = CmdWriteCardOpe,
                     .needsEntry = true}};
}

}  // namespace

frmOperatori::frmOperatori() : TableEditor(Data()) {
    // Fills the widget pointers and the chkP322 array, which the tab order below copies.
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {Chooser(), txtP320C, txtP320S, txtP321};
    order.insert(order.end(), chkP322.begin(), chkP322.end());
    order.insert(order.end(), {mskData, cmdWrite, cmdRead, cmdClear, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmOperatori::BuildFrames() {
    auto* frames = new QWidget;
    // Labels 0 to 3 go to the operator's fields in the order of the array below; label 4 is for
    // the card date.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    txtP320C = NamedBox(frames, "txtP320C", Px(700));
    txtP320S = NamedBox(frames, "txtP320S", Px(700));
    txtP321 = NamedBox(frames, "txtP321");

    auto* operatorGrid = new QGridLayout;
    QWidget* const fields[] = {Chooser(), txtP320C, txtP320S, txtP321};
    for (int i = 0; i < 4; ++i) AddLabelled(*operatorGrid, i, 0, Label1[static_cast<std::size_t>(i)], fields[i]);
    for (QWidget* narrow :
         {static_cast<QWidget*>(Chooser()), static_cast<QWidget*>(txtP320C), static_cast<QWidget*>(txtP320S)}) {
        // These three keep their own width; the name, txtP321, stretches over the column.
        operatorGrid->setAlignment(narrow, Qt::AlignLeft);
    }
    operatorGrid->setColumnStretch(1, 1);

    auto* flagRow = new QHBoxLayout;
    // Holds the addresses of the members, since the frames are made in the loop below. The index
    // is the flag, and the numbers in the names run backwards: flag 0 is in Frame5, flag 2 in
    // Frame3.
    QGroupBox** flagFrames[kFlags] = {&Frame5, &Frame4, &Frame3};
    const char* frameNames[kFlags] = {"Frame5", "Frame4", "Frame3"};
    std::vector<QVBoxLayout*> flagColumns;
    for (int f = 0; f < kFlags; ++f) {
        auto* frame = new QGroupBox(QString::number(f + 1), frames);
        frame->setObjectName(QString::fromLatin1(frameNames[f]));
        *flagFrames[f] = frame;
        flagColumns.push_back(new QVBoxLayout(frame));
        flagRow->addWidget(frame, 1);
    }
    for (std::size_t i = 0; i < chkP322.size(); ++i) {
        const int flag = FlagOf(kRights[i]);
        QGroupBox* frame = *flagFrames[flag];
        chkP322[i] = NamedCheck(frame, kRights[i].name);
        flagColumns[static_cast<std::size_t>(flag)]->addWidget(chkP322[i]);
    }
    // The stretch comes after the last box, so that columns of six and seven boxes both start at
    // the top.
    for (QVBoxLayout* flagColumn : flagColumns) flagColumn->addStretch(1);

    Frame6 = new QGroupBox(frames);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    mskData = NamedBox(Frame6, "mskData", Px(1200));
    SetCardDateMask(*mskData);
    Label1[4]->setParent(Frame6);
    Label1[4]->setBuddy(mskData);
    // The card buttons are not created here; they are moved into the card frame beside the date
    // they work with.
    for (QPushButton* button : {cmdWrite, cmdRead, cmdClear}) button->setParent(Frame6);
    auto* card = new QHBoxLayout(Frame6);
    card->addWidget(Label1[4]);
    card->addWidget(mskData);
    card->addSpacing(Px(300));
    for (QPushButton* button : {cmdWrite, cmdRead, cmdClear}) card->addWidget(button);
    card->addStretch(1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(operatorGrid);
    column->addLayout(flagRow);
    column->addWidget(Frame6);
    column->addStretch(1);
    return frames;
}

void frmOperatori::InitForm() {
    TableEditor::InitForm();
    SetCaption(*Label1[4], GetLangText(kSection, "25"));
    SetCaption(*Frame6, GetLangText("Caption", "29"));
    // With no operator shown, the three card buttons start disabled.
    EnableCardButtons();
}

void frmOperatori::EntryChanged() {
    if (!CurrentEntry().empty()) {
        // Operator 1's first two flags are shown, not changed.
        const bool first = CurrentRecord().Value(R::number) == 1;
        // Disabling a frame disables the boxes in it, and Qt does not let a child be enabled
        // inside a disabled parent, so ApplyBoundGates below cannot reopen them. Frame3, the third
        // flag, stays usable for operator 1.
        Frame5->setEnabled(!first);
        Frame4->setEnabled(!first);
    }
    ApplyBoundGates(*this, TheRows());
    EnableCardButtons();
}

// Needs an operator on screen as well as OneCassaEnabled. It is worked out again at each change of
// entry, not when a register's state changes.
void frmOperatori::EnableCardButtons() {
    const bool enabled = !CurrentEntry().empty() && OneCassaEnabled();
    for (QPushButton* button : {cmdRead, cmdWrite, cmdClear}) button->setEnabled(enabled);
}

// Both ignore the range they are given: the operators are loaded and sent as a whole table.
bool frmOperatori::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadOperatori(); }
bool frmOperatori::QueueSend(std::int16_t, std::int16_t) { return CmdSendOperatori(); }

}  // namespace corvadet::ui
