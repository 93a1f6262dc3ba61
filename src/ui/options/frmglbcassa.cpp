/*
 * Describes each control by a row of kRows, builds the widgets those rows name, and hands the
 * table to ParameterPage, which does the general work of the page. A row and its widget go by the
 * same name, so a control renamed in BuildFrames has to be renamed in kRows too. InitForm fills
 * the list of rounding steps before the base prepares the page. QueueLoad and QueueSend supply the
 * page's own commands, and P517Shown answers for the bits that depend on the register.
 */
#include "ui/options/frmglbcassa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "17";
constexpr double kTopAmount = 99999999;  // minor units
constexpr int kAmountLength = 8;
constexpr int kTextKind = 9;  // GetMaxDescrLen's kind for the three texts
// Both numbers go into the capability field of kRows: this one for bits D, E and F, which also
// have a visible check, the next one for txtP519.
constexpr int kTicketOptions = 29;
constexpr int kFourthAmount = 12;
// Used twice, as the codes of the P513 row and as the entries InitForm adds, so position and code
// stay in step: index 2 is the step 10. A step added here reaches both.
constexpr int kRoundingSteps[] = {0, 5, 10, 50, 100};
// In the order of the chkP517 array: index 0 is bit A, index 6 is bit G.
constexpr const char* kP517Names[] = {"chkP517A", "chkP517B", "chkP517C", "chkP517D",
                                      "chkP517E", "chkP517F", "chkP517G"};

// The letter is a template argument because a row holds a check that takes no arguments; each bit
// thus gets a function of its own whose address can stand in the constexpr table.
template <char letter>
bool P517Shown() {
    // Makes a terminated string of the single letter: 'C' becomes "C".
    const char name[2] = {letter, '\0'};
    return ConfigLevel::Instance().GetP517Enable(name);
}

using K = FieldKind;

// clang-format off
constexpr ParamRow kRows[] = {
    {.control = "chkP510A", .param = "P510", .kind = K::kBit, .captionKey = "8"},
    {.control = "chkP510B", .param = "P510", .kind = K::kBit, .captionKey = "9"},
    {.control = "txtP511", .param = "P511", .kind = K::kMoney, .lo = 0, .hi = kTopAmount, .trim = true, .maxLength = kAmountLength},
    {.control = "txtP512", .param = "P512", .kind = K::kMoney, .lo = 0, .hi = kTopAmount, .trim = true, .maxLength = kAmountLength},
    {.control = "cbxP513", .param = "P513", .kind = K::kListIndex, .codes = kRoundingSteps},
    {.control = "txtP514", .param = "P514", .kind = K::kText, .descrKind = kTextKind},
    {.control = "txtP515", .param = "P515", .kind = K::kText, .descrKind = kTextKind},
    {.control = "txtP516", .param = "P516", .kind = K::kText, .descrKind = kTextKind},
    {.control = "chkP517A", .param = "P517", .kind = K::kBit, .captionKey = "10", .visible = P517Shown<'A'>},
    {.control = "chkP517B", .param = "P517", .kind = K::kBit, .captionKey = "11", .visible = P517Shown<'B'>},
    {.control = "chkP517C", .param = "P517", .kind = K::kBit, .captionKey = "12", .visible = P517Shown<'C'>},
    {.control = "chkP517D", .param = "P517", .kind = K::kBit, .captionKey = "gesticket",
     .capability = kTicketOptions, .visible = P517Shown<'D'>},
    {.control = "chkP517E", .param = "P517", .kind = K::kBit, .captionKey = "ticketround",
     .capability = kTicketOptions, .visible = P517Shown<'E'>},
    {.control = "chkP517F", .param = "P517", .kind = K::kBit, .captionKey = "ticketnonri",
     .capability = kTicketOptions, .visible = P517Shown<'F'>},
    {.control = "chkP517G", .param = "P517", .kind = K::kBit, .captionKey = "autodecimal", .visible = P517Shown<'G'>},
    {.control = "txtP518", .param = "P518", .kind = K::kMoney, .lo = 0, .hi = kTopAmount, .trim = true, .maxLength = kAmountLength},
    {.control = "txtP519", .param = "P519", .kind = K::kMoney, .lo = 0, .hi = kTopAmount, .trim = true, .maxLength = kAmountLength,
     .capability = kFourthAmount},
};
// clang-format on

}  // namespace

std::span<const ParamRow> frmGlbCassa::PageRows() { return kRows; }

// The base gets the section and the rows first. BuildFrames must run before the tab order is put
// together, since the control pointers are null until then.
frmGlbCassa::frmGlbCassa() : ParameterPage({.window = {.section = kSection}, .rows = kRows}) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {chkP510A, chkP510B, txtP511, txtP512, cbxP513, txtP514, txtP515, txtP516};
    // The P517 boxes go between the texts and the last two amounts, so the Tab key follows the
    // column on screen.
    order.insert(order.end(), std::begin(chkP517), std::end(chkP517));
    order.insert(order.end(), std::initializer_list<QWidget*>{txtP518, txtP519, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmGlbCassa::BuildFrames() {
    auto* frames = new QWidget;
    chkP510A = NamedCheck(frames, "chkP510A");
    chkP510B = NamedCheck(frames, "chkP510B");
    txtP511 = NamedBox(frames, "txtP511", Px(1500));
    txtP512 = NamedBox(frames, "txtP512", Px(1500));
    cbxP513 = NamedList(frames, "cbxP513");
    txtP514 = NamedBox(frames, "txtP514", Px(4200));
    txtP515 = NamedBox(frames, "txtP515", Px(4200));
    txtP516 = NamedBox(frames, "txtP516", Px(4200));
    for (int i = 0; i < 7; ++i) chkP517[i] = NamedCheck(frames, kP517Names[i]);
    txtP518 = NamedBox(frames, "txtP518", Px(1500));
    txtP519 = NamedBox(frames, "txtP519", Px(1500));
    // Label i belongs to entry i of boxes below: 0 is for txtP511, 7 for txtP519. The labels are
    // appended, so a second call would break this pairing.
    for (int i = 0; i < 8; ++i) Label1.push_back(NamedLabel(frames, ElementName("Label1", i)));

    // Read as the values are stored: the amounts and texts, the option bits,
    // then the last two amounts.
    auto* grid = new QGridLayout;
    // A second grid, because the P517 check boxes stand between the sixth and the seventh box.
    auto* lastAmounts = new QGridLayout;
    const std::vector<QWidget*> boxes = {txtP511, txtP512, cbxP513, txtP514, txtP515, txtP516, txtP518, txtP519};
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        // Entries 0 to 5 go to the upper grid, 6 and 7 (P518, P519) to the lower one, where they
        // keep their index as row number.
        QGridLayout& into = i < 6 ? *grid : *lastAmounts;
        const auto at = static_cast<std::size_t>(i);
        AddLabelled(into, i, 0, Label1[at], boxes[at], Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
    lastAmounts->setColumnStretch(2, 1);

    // The two grids were made without a parent; adding them to this column gives them one.
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chkP510A);
    column->addWidget(chkP510B);
    column->addLayout(grid);
    for (QCheckBox* check : chkP517) column->addWidget(check);
    column->addLayout(lastAmounts);
    column->addStretch(1);
    return frames;
}

void frmGlbCassa::InitForm() {
    // Emptied first, so that a repeated InitForm does not double the steps.
    cbxP513->clear();
    // Qt makes the first entry added to an empty list the current one, hence the reset that
    // follows.
    for (int step : kRoundingSteps) cbxP513->addItem(QString::number(step));
    // Nothing chosen until a value is shown: a value without an entry is kept.
    cbxP513->setCurrentIndex(-1);
    ParameterPage::InitForm();
    // Label 7 is the one beside txtP519, by the order of boxes in BuildFrames; inserting a box
    // there moves this index.
    SetCaption(*Label1[7], GetLangText(kSection, "13"));
}

bool frmGlbCassa::QueueLoad() { return CmdLoadGlbCassa(); }

bool frmGlbCassa::QueueSend() { return CmdSendGlbCassa(); }

}  // namespace corvadet::ui
