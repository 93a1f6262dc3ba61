/*
 * Edits a payment mode through the rows of kRows, which Data hands to the TableEditor base, and
 * keeps a second record beside it: the amount of one ticket denomination, held in TicketRec with
 * its number in nCurTicket. EntryChanged leaves no denomination shown, and cbxTagliTicket_Click
 * reads the one picked. SaveConf writes the mode first and the denomination second, with
 * editsDropped_ carrying the answer from TestChange to that second write. Loads and sends take
 * whole tables, the ticket table only when P517 has its bit.
 */
#include "ui/people/frmmodpag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdreport.h"
#include "link/cmdsend.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "18";
// The payment modes that stand for the meal-ticket kinds 1 to 34.
constexpr int kFirstTicketMode = 6;
constexpr int kLastTicketMode = 39;
// Asked of ConfigLevel for the denomination boxes and the delete button; the fields of the mode
// itself have their own capabilities in kRows.
constexpr int kTicketCapability = 29;
// P517's bit for a register that keeps meal-ticket denominations.
constexpr int kTicketsInP517 = 16;
// The amount field holds nine digits and no sign.
constexpr std::int64_t kMaxTicketAmount = 999999999;
constexpr std::int64_t kMaxMoney = 99999999;

using R = ModPagRec;

// Each row ties a control, by its object name, to a field, so BuildFrames must give the same
// names. The six check boxes share P521: chkP521A and chkP521H ticked alone make 128 + 1 = 129.
const FieldBinding kRows[] = {
    {.control = "txtP520", .field = R::P520, .kind = FieldKind::kText, .trim = true, .descrKind = 12},
    {.control = "chkP521A", .field = R::P521, .kind = FieldKind::kBit, .bit = 128, .captionKey = "6", .capability = 22},
    {.control = "chkP521D", .field = R::P521, .kind = FieldKind::kBit, .bit = 16, .captionKey = "7"},
    {.control = "chkP521E", .field = R::P521, .kind = FieldKind::kBit, .bit = 8, .captionKey = "8"},
    {.control = "chkP521F", .field = R::P521, .kind = FieldKind::kBit, .bit = 4, .captionKey = "9"},
    {.control = "chkP521G", .field = R::P521, .kind = FieldKind::kBit, .bit = 2, .captionKey = "10"},
    {.control = "chkP521H", .field = R::P521, .kind = FieldKind::kBit, .bit = 1, .captionKey = "11", .capability = 16},
    // An amount that is no number is refused, never stored as 0.
    {.control = "txtP522",
     .field = R::P522,
     .kind = FieldKind::kMoney,
     .lo = 0,
     .hi = kMaxMoney,
     .maxLength = 8,
     .numberOnly = true},
    {.control = "txtP523",
     .field = R::P523,
     .kind = FieldKind::kMoney,
     .lo = 0,
     .hi = kMaxMoney,
     .maxLength = 8,
     .numberOnly = true},
    {.control = "txtP524", .field = R::P524, .kind = FieldKind::kNumber, .lo = 0, .hi = 9999, .maxLength = 3},
};

// The chooser names each payment mode by its number as stored ("01").
std::string StoredNumber(const TableRecord& rec) { return rec.GetTrimmed(R::number); }

// The noun key "12" is also looked up directly in SaveConf; a change here has to be made there
// too.
TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumModPag},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxModPag",
                      .numberField = R::number,
                      .readOn = true,
                      .nounSection = kSection,
                      .nounKey = "12",
                      .tableFile = kFileModPag,
                      .read = ReadRecord(GetModPag),
                      .write = WriteRecord(SaveModPag),
                      .listRecords = true,
                      .itemText = StoredNumber},
            .dropEntryOnLoad = true};
}

// Tests the settings held in gCassaConf at the moment of the call: a P517 of 24 (16 + 8) has the
// bit, one of 8 has not.
bool TicketsInP517() { return (gCassaConf.gnP517 & kTicketsInP517) != 0; }

}  // namespace

frmModPag::frmModPag() : TableEditor(Data()) {
    // BuildFrames sets the widget pointers, so it comes before the connections and the tab order
    // that use them.
    SetBody(BuildFrames());
    // activated comes only from a pick by the user, even of the item already shown; the index
    // changes made by InitForm and ClearTicket do not run the handler.
    connect(cbxTagliTicket, &QComboBox::activated, this, [this] { cbxTagliTicket_Click(); });
    connect(cmdDelTicketData, &QPushButton::clicked, this, [this] { cmdDelTicketData_Click(); });
    const std::vector<QWidget*> order = {
        Chooser(), txtP520, chkP521A,       chkP521D,        chkP521E,         chkP521F, chkP521G, chkP521H, txtP522,
        txtP523,   txtP524, cbxTagliTicket, txtTicketAmount, cmdDelTicketData, cmdLoad,  cmdSave,  cmdSend};
    SetTabOrder(order);
}

QWidget* frmModPag::BuildFrames() {
    auto* frames = new QWidget;
    // All labels are made first because the layout takes them by index: 0 to 4 for the fields of
    // the mode, 5 and 6 for the denomination group.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    txtP520 = NamedBox(frames, "txtP520");
    chkP521A = NamedCheck(frames, "chkP521A");
    chkP521D = NamedCheck(frames, "chkP521D");
    chkP521E = NamedCheck(frames, "chkP521E");
    chkP521F = NamedCheck(frames, "chkP521F");
    chkP521G = NamedCheck(frames, "chkP521G");
    chkP521H = NamedCheck(frames, "chkP521H");
    txtP522 = NamedBox(frames, "txtP522", Px(1500));
    txtP523 = NamedBox(frames, "txtP523", Px(1500));
    txtP524 = NamedBox(frames, "txtP524", Px(900));

    // The option bits sit under the name, in the column of the boxes.
    auto* grid = new QGridLayout;
    AddLabelled(*grid, 0, 0, Label1[0], Chooser());
    AddLabelled(*grid, 1, 0, Label1[1], txtP520);
    int row = 2;
    for (QCheckBox* box : {chkP521A, chkP521D, chkP521E, chkP521F, chkP521G, chkP521H}) grid->addWidget(box, row++, 1);
    // The six check boxes took rows 2 to 7, so these three fields land on rows 8, 9 and 10.
    AddLabelled(*grid, row++, 0, Label1[2], txtP522);
    AddLabelled(*grid, row++, 0, Label1[3], txtP523);
    AddLabelled(*grid, row, 0, Label1[4], txtP524);
    for (QWidget* control : std::vector<QWidget*>{Chooser(), txtP522, txtP523, txtP524}) {
        // An aligned control keeps its own width instead of filling the cell; txtP520 is left out
        // so that the name takes the whole column.
        grid->setAlignment(control, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);

    // The denomination group: shown by InitForm, usable for the meal-ticket modes.
    frameTicket = new QGroupBox(frames);
    frameTicket->setObjectName(QStringLiteral("frameTicket"));
    cbxTagliTicket = new QComboBox(frameTicket);
    cbxTagliTicket->setObjectName(QStringLiteral("cbxTagliTicket"));
    cbxTagliTicket->setMinimumContentsLength(3);
    txtTicketAmount = NamedBox(frameTicket, "txtTicketAmount", Px(1800));
    cmdDelTicketData = NamedButton(frameTicket, "cmdDelTicketData");
    // Moved out of the outer frame, so that these two labels hide, show and are disabled with the
    // group.
    Label1[5]->setParent(frameTicket);
    Label1[6]->setParent(frameTicket);
    auto* tickets = new QGridLayout(frameTicket);
    AddLabelled(*tickets, 0, 0, Label1[5], cbxTagliTicket);
    AddLabelled(*tickets, 1, 0, Label1[6], txtTicketAmount);
    tickets->addWidget(cmdDelTicketData, 2, 0, 1, 2, Qt::AlignLeft);
    tickets->setAlignment(cbxTagliTicket, Qt::AlignLeft);
    tickets->setAlignment(txtTicketAmount, Qt::AlignLeft);
    tickets->setColumnStretch(2, 1);
    frameTicket->hide();

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(frameTicket);
    column->addStretch(1);
    return frames;
}

void frmModPag::InitForm() {
    TableEditor::InitForm();
    // Shown before their captions, so that an empty text still hides them.
    frameTicket->setVisible(true);
    Label1[5]->setVisible(true);
    Label1[6]->setVisible(true);
    cbxTagliTicket->setVisible(true);
    txtTicketAmount->setVisible(true);
    cmdDelTicketData->setVisible(true);
    SetCaption(*Label1[5], GetLangText(kSection, "ticketsz"));
    SetCaption(*Label1[6], GetLangText(kSection, "ticketamt"));
    SetCaption(*cmdDelTicketData, GetLangText(kSection, "ticketdel"));
    // This limits what is typed, not the value; the range itself is checked in SetOwnFields.
    SetTypingLimit(*txtTicketAmount, 9);
    cbxTagliTicket->clear();
    for (int t = 1; t <= gnNumTagliTicket; ++t) cbxTagliTicket->addItem(ToQt(Format(t, "0")));
    // Adding the first item to an empty combo box selects it, so the selection is cleared after
    // the fill; otherwise denomination 1 would look picked while nCurTicket is 0.
    ClearTicket();
    ApplyTicketGates();
}

// Turns the mode's number into a kind counted from 1: entry "06" gives 1, "09" gives 4 and "39"
// gives 34. No entry, or a mode outside 6 to 39, gives 0.
int frmModPag::TicketKind() const {
    const std::string& entry = CurrentEntry();
    if (entry.empty()) return 0;
    const int mode = static_cast<int>(Val(entry));
    return mode >= kFirstTicketMode && mode <= kLastTicketMode ? mode - (kFirstTicketMode - 1) : 0;
}

void frmModPag::ApplyTicketGates() {
    const ConfigLevel& level = ConfigLevel::Instance();
    const bool ticketMode = TicketKind() != 0;
    Label1[5]->setEnabled(ticketMode);
    Label1[6]->setEnabled(ticketMode);
    cbxTagliTicket->setEnabled(ticketMode && level.GetCapability(kTicketCapability));
    txtTicketAmount->setEnabled(ticketMode && level.GetCapability(kTicketCapability));
    // Does not depend on the mode shown, since the deletion covers modes 6 to 39 whichever one is
    // on screen.
    cmdDelTicketData->setEnabled(level.GetCapability(kTicketCapability));
    ApplyBoundGates(*this, kRows);
}

// Resets number, selection, box and remembered text together: with nCurTicket at 0 neither
// TestChange nor SaveConf looks at the amount box.
void frmModPag::ClearTicket() {
    nCurTicket = 0;
    cbxTagliTicket->setCurrentIndex(-1);
    ShowBoxText(*txtTicketAmount, "");
    strTicketAmountShown.clear();
}

void frmModPag::EntryChanged() {
    ClearTicket();
    ApplyTicketGates();
}

// Checks the amount box and fills TicketRec, not the record passed in, which belongs to the
// payment mode. With no denomination shown there is nothing to check.
bool frmModPag::SetOwnFields(TableRecord&) {
    if (nCurTicket == 0) return true;
    const std::string text = Trim(FromQt(txtTicketAmount->text()));
    bool valid = false;
    // valid stays false when the text is not numeric, so the 0 given here is refused below and
    // never stored as an amount.
    const std::int32_t amount = IsNumeric(text) ? StrToScaled(text, &valid) : 0;
    if (!valid || amount < 0 || amount > kMaxTicketAmount) return false;
    // The key holds the kind, not the mode: mode 6 with denomination 3 is stored as payment "01",
    // ticket "03".
    TicketRec.Set(TicketAmountRec::payment, Format(TicketKind(), "00"));
    TicketRec.Set(TicketAmountRec::ticket, Format(nCurTicket, "00"));
    return TicketRec.SetNumber(TicketAmountRec::amount, amount);
}

// Asks once for the mode and the denomination together. The result is true even after a No, so a
// caller learns of the refusal from editsDropped_ alone.
bool frmModPag::TestChange() {
    editsDropped_ = false;
    // Compares text, not value: the same amount typed in another form counts as an edit.
    const bool amountEdited = nCurTicket != 0 && FromQt(txtTicketAmount->text()) != strTicketAmountShown;
    if ((EntryDiffers() || amountEdited) && !AskSaveChanges()) {
        DropEntryEdits();
        editsDropped_ = true;
    }
    return true;
}

bool frmModPag::SaveConf(bool bAsk, const std::string& entry) {
    if (entry.empty()) return true;
    TakeSnapshot();
    // The entry's noun runs into its number here.
    const std::string noun = GetLangText(kSection, "12") + entry;
    if (!SetConf(entry)) {
        const std::string ticket = Trim(FromQt(txtTicketAmount->text()));
        // Tells an amount that is no number from the other refusals, among them an amount out of
        // range, to choose the message.
        const bool ticketUnread = nCurTicket != 0 && !IsNumeric(ticket);
        ShowStatusText(noun, ticketUnread ? RefusedValueText(true) : RefusedText());
        return false;
    }
    // Cleared here because TestChange, which also clears it, is not run when bAsk is false; an old
    // No would otherwise block the denomination write.
    editsDropped_ = false;
    if (bAsk) TestChange();
    if (!WriteEntry(entry)) return false;
    // After a No, TicketRec can already hold the refused amount from SetOwnFields, so the flag is
    // what keeps it out of the file. The mode has been written by now: if this second write fails,
    // the function returns false with the mode saved.
    if (nCurTicket != 0 && !editsDropped_) {
        if (!SaveTicketAmount(static_cast<std::int16_t>(TicketKind()), static_cast<std::int16_t>(nCurTicket),
                              TicketRec)) {
            ShowStatusText(noun, GetLangText("Errori", "filewrite") + " " + std::string(kFileTicketAmount));
            return false;
        }
        // Only a successful write moves the comparison text, so after a failed one the amount
        // still counts as edited.
        strTicketAmountShown = FromQt(txtTicketAmount->text());
    }
    ShowStatusMsg("", "");
    return true;
}

void frmModPag::cbxTagliTicket_Click() {
    // The denomination left is saved (asking) before the one picked is shown;
    // a refused save does not hold the pick back: the status bar says so.
    if (nCurTicket != 0) (void)SaveConf(true, CurrentEntry());
    const int kind = TicketKind();
    // The combo box already shows the new pick while SaveConf works from nCurTicket, the
    // denomination being left. The index counts from 0, so index 2 is denomination 3.
    const int index = cbxTagliTicket->currentIndex();
    if (Chooser()->currentIndex() < 0 || kind == 0 || index < 0) {
        nCurTicket = 0;
        strTicketAmountShown.clear();
        return;
    }
    TicketAmountRec read;
    if (!GetTicketAmount(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index + 1), read)) {
        ClearTicket();  // the accessor has said why; nothing is left to write over
        return;
    }
    // Set only after a successful read, together with its record, so that a later save cannot
    // write one denomination's record under another's number.
    nCurTicket = index + 1;
    TicketRec = read;
    const std::string shown = ScaledToPriceStr(TicketRec.Value(TicketAmountRec::amount));
    ShowBoxText(*txtTicketAmount, shown);
    // The same text as in the box, so that an untouched amount is no edit.
    strTicketAmountShown = shown;
}

void frmModPag::cmdDelTicketData_Click() {
    if (!CheckCassaAttiva()) return;
    // The clear takes the next register of a run: a fresh run, whatever ended before.
    // Nothing queued (queue full, no register to take) leaves nothing to undo.
    (void)CmdClearTicketData(kFirstTicketMode, kLastTicketMode, RegisterStep::kStartRun);
}

// P517 is read before the first builder: it makes the first register of the
// run current, and the settings record with it.
bool frmModPag::QueueLoad(std::int16_t, std::int16_t) {
    const bool tickets = TicketsInP517();
    // The ticket command is queued only if the first one was accepted, and a refusal of either
    // gives false. The range is ignored: the tables go whole.
    return CmdLoadModPag() && (!tickets || CmdLoadTicketAmount());
}

bool frmModPag::QueueSend(std::int16_t, std::int16_t) {
    const bool tickets = TicketsInP517();
    return CmdSendModPag() && (!tickets || CmdSendTicketAmount());
}

}  // namespace corvadet::ui
