/*
 * Builds the waiters window on top of TableEditor, which does the reading, writing and showing.
 * Data() hands the base class a description of the two halves: the waiter record, bound by record
 * fields, and the card, bound by global variables. BuildFrames then lays out the controls those
 * bindings name, so the names in the tables and in the layout must agree. The two Queue methods
 * start the transfers and clear the flag that marks a card as received.
 */
#include "ui/people/frmcamerieri.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>
#include <vector>

#include "core/langtext.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/textlimit.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "25";

using R = NumNomeRec;

const FieldBinding kRows[] = {
    {.control = "txtP330", .field = R::name, .kind = FieldKind::kText, .trim = true, .descrKind = 6},
};

// These rows point to global variables instead of record fields, so the card's values outlast the
// window.
const FieldBinding kCardRows[] = {
    {.control = "txtNumero", .kind = FieldKind::kText, .stored = WholeNumberText, .variable = &gsCardCamNumero},
    {.control = "txtChiave", .kind = FieldKind::kText, .trim = true, .variable = &gsCardCamChiave},
    {.control = "txtClienti", .kind = FieldKind::kNumber, .accept = AnyNumber, .variable = &glCardCamClienti},
    {.control = "txtArticoli", .kind = FieldKind::kNumber, .accept = AnyNumber, .variable = &glCardCamArticoli},
    {.control = "txtVendite", .kind = FieldKind::kNumber, .accept = AnyNumber, .variable = &glCardCamVendite},
};

// The control names given here must match the objects made in BuildFrames. The zeroed span covers
// elements 1 to 3 of gnCardCamValori and leaves element 0 out.
TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumCamerieri},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxCam",
                      .numberField = R::number,
                      .nounSection = kSection,
                      .nounKey = "3",
                      .tableFile = kFileCamerieri,
                      .read = ReadRecord(GetCam),
                      .write = WriteRecord(SaveCam),
                      .listRecords = true},
            .card = {.fields = {.rows = kCardRows,
                                .dateControl = "mskData",
                                .date = &gsCardCamData,
                                .zeroed = std::span(gnCardCamValori).subspan(1, 3)},
                     .received = &gbCardCamRx,
                     .read = CmdReadCardCam,
                     .write = CmdWriteCardCam}};
}

}  // namespace

frmCamerieri::frmCamerieri() : TableEditor(Data()) {
    // BuildFrames must run before the list below is filled, since the list copies the box
    // pointers, which are null until then. The chooser and the command buttons already exist, made
    // by the base class.
    SetBody(BuildFrames());
    const std::vector<QWidget*> order = {Chooser(), txtP330,  txtNumero, txtChiave, txtClienti, txtArticoli, txtVendite,
                                         mskData,   cmdWrite, cmdRead,   cmdClear,  cmdLoad,    cmdSave,     cmdSend};
    SetTabOrder(order);
}

QWidget* frmCamerieri::BuildFrames() {
    auto* frames = new QWidget;
    // Labels 0 and 1 belong to the waiter, 2 to 7 to the card; the latter move into Frame3 further
    // down.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    txtP330 = NamedBox(frames, "txtP330");

    auto* waiter = new QGridLayout;
    AddLabelled(*waiter, 0, 0, Label1[0], Chooser());
    AddLabelled(*waiter, 1, 0, Label1[1], txtP330);
    // Column 1 takes all the spare width, so the name box grows with the window, while this
    // alignment keeps the chooser at its own size.
    waiter->setAlignment(Chooser(), Qt::AlignLeft);
    waiter->setColumnStretch(1, 1);

    Frame3 = new QGroupBox(frames);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    txtNumero = NamedBox(Frame3, "txtNumero", Px(600));
    txtChiave = NamedBox(Frame3, "txtChiave", Px(600));
    txtClienti = NamedBox(Frame3, "txtClienti", Px(1500));
    txtArticoli = NamedBox(Frame3, "txtArticoli", Px(1500));
    txtVendite = NamedBox(Frame3, "txtVendite", Px(1500));
    mskData = NamedBox(Frame3, "mskData", Px(1200));
    SetCardDateMask(*mskData);
    // Typing limits that showing a card keeps (a longer value from the
    // register is still shown whole).
    SetTypingLimit(*txtNumero, 2);
    SetTypingLimit(*txtChiave, 3);
    for (QLineEdit* counter : {txtClienti, txtArticoli, txtVendite}) SetTypingLimit(*counter, 8);
    for (int i = 2; i < kLabels; ++i) Label1[static_cast<std::size_t>(i)]->setParent(Frame3);

    auto* card = new QGridLayout;
    QLineEdit* const cardBoxes[] = {txtNumero, txtChiave, txtClienti, txtArticoli, txtVendite, mskData};
    for (int i = 0; i < 6; ++i) {
        // Offset by the two waiter labels: txtNumero gets label 2 and mskData gets label 7, so
        // cardBoxes must stay in the order of the captions.
        AddLabelled(*card, i, 0, Label1[static_cast<std::size_t>(i + 2)], cardBoxes[i]);
        card->setAlignment(cardBoxes[i], Qt::AlignLeft);
    }
    // Labels and boxes fill columns 0 and 1; the empty column 2 soaks up the spare width and keeps
    // them to the left.
    card->setColumnStretch(2, 1);
    // The base class made these buttons. As children of Frame3 they are hidden or disabled along
    // with it.
    cmdWrite->setParent(Frame3);
    cmdRead->setParent(Frame3);
    cmdClear->setParent(Frame3);
    auto* cardButtons = new QHBoxLayout;
    for (QPushButton* button : {cmdWrite, cmdRead, cmdClear}) cardButtons->addWidget(button);
    cardButtons->addStretch(1);
    auto* cardColumn = new QVBoxLayout(Frame3);
    cardColumn->addLayout(card);
    cardColumn->addLayout(cardButtons);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(waiter);
    column->addWidget(Frame3);
    // Takes up the spare height, so both frames stay at the top.
    column->addStretch(1);
    return frames;
}

void frmCamerieri::InitForm() {
    // The base class goes first, so the captions set below are the ones that remain.
    TableEditor::InitForm();
    // The card's number is named as the waiter's.
    SetCaption(*Label1[2], GetLangText(kSection, "1"));
    SetCaption(*Frame3, GetLangText("Caption", "29"));
}

// The range is ignored, as the command loads the whole table. If it cannot be queued, the card
// flag stays as it was.
bool frmCamerieri::QueueLoad(std::int16_t, std::int16_t) {
    if (!CmdLoadCamerieri()) return false;
    // The refresh after the table shows the table, not a card read before.
    gbCardCamRx = false;
    return true;
}

bool frmCamerieri::QueueSend(std::int16_t, std::int16_t) {
    if (!CmdSendCamerieri()) return false;
    // As after a load, the refresh that follows must show the table and not an earlier card. The
    // flag is dropped only once the send has been accepted.
    gbCardCamRx = false;
    return true;
}

}  // namespace corvadet::ui
