/*
 * Binds the receipt options to their controls through one table, kRows, which the base page
 * receives, and builds the two tabs that hold the controls. The object name ties the parts
 * together: a row names its control, the tab builders create it under that name, and Check finds
 * it again. The order of the rows matters as well, because the leading P020 rows also decide which
 * boxes the first tab creates, in which column, and how focus moves through them. InitForm fills
 * the tab captions and the two lists before it hands over to the base page.
 */
#include "ui/options/frmscontrino.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "6";
constexpr int kLabels = 5;
constexpr int kNumberLength = 2;
// Capabilities of the options: receipt header, PLU, stamps, operators,
// customers, the second set of options, and the one of chkP030G.
constexpr int kHeader = 1;
constexpr int kPlu = 6;
constexpr int kStamps = 14;
constexpr int kOperators = 16;
constexpr int kCustomers = 18;
constexpr int kSecondSet = 27;
constexpr int kP030G = 21;

// Whether the option of bit `letter` of P020 byte `byte` (1 = A ... 4 = D) exists.
template <int byte, char letter>
bool P020Shown() {
    // GetP020Enable takes the letter as text, so it is wrapped in a terminated string:
    // P020Shown<3, 'G'> asks for byte 3 and "G". Byte and letter are template parameters so that
    // each combination is a function without arguments, which a constexpr row can hold; the
    // capability model is read when it is called.
    const char name[2] = {letter, '\0'};
    return ConfigLevel::Instance().GetP020Enable(byte, name);
}

using K = FieldKind;

// clang-format off
constexpr ParamRow kRows[] = {
    ParamBit("chkP020AA", "P020A", "32", -1, P020Shown<1, 'A'>),
    ParamBit("chkP020AC", "P020A", "6", kHeader, P020Shown<1, 'C'>),
    ParamBit("chkP020AD", "P020A", "7", kHeader, P020Shown<1, 'D'>),
    ParamBit("chkP020AE", "P020A", "8", kPlu, P020Shown<1, 'E'>),
    ParamBit("chkP020AF", "P020A", "9", -1, P020Shown<1, 'F'>),
    ParamBit("chkP020AG", "P020A", "10", -1, P020Shown<1, 'G'>),
    ParamBit("chkP020AH", "P020A", "11", -1, P020Shown<1, 'H'>),
    ParamBit("chkP020BA", "P020B", "12", -1, P020Shown<2, 'A'>),
    ParamBit("chkP020BB", "P020B", "13", -1, P020Shown<2, 'B'>),
    ParamBit("chkP020BC", "P020B", "14", kStamps, P020Shown<2, 'C'>),
    ParamBit("chkP020BD", "P020B", "15", kHeader, P020Shown<2, 'D'>),
    ParamBit("chkP020BE", "P020B", "P020BE", kCustomers, P020Shown<2, 'E'>),
    ParamBit("chkP020BF", "P020B", "16", -1, P020Shown<2, 'F'>),
    ParamBit("chkP020BG", "P020B", "17", -1, P020Shown<2, 'G'>),
    ParamBit("chkP020BH", "P020B", "18", -1, P020Shown<2, 'H'>),
    ParamBit("chkP020CA", "P020C", "19", -1, P020Shown<3, 'A'>),
    ParamBit("chkP020CB", "P020C", "20", -1, P020Shown<3, 'B'>),
    ParamBit("chkP020CC", "P020C", "21", -1, P020Shown<3, 'C'>),
    ParamBit("chkP020CE", "P020C", "P020CE", -1, P020Shown<3, 'E'>),
    ParamBit("chkP020CF", "P020C", "P020CF", -1, P020Shown<3, 'F'>),
    ParamBit("chkP020CG", "P020C", "P020CG", kOperators, P020Shown<3, 'G'>),
    ParamBit("chkP020CH", "P020C", "P020CH", -1, P020Shown<3, 'H'>),
    ParamBit("chkP020DB", "P020D", "P020DB", -1, P020Shown<4, 'B'>),
    ParamBit("chkP030A", "P030", "22", kSecondSet),
    ParamBit("cbxP030B", "P030", ""),
    ParamBit("cbxP030C", "P030", ""),
    ParamBit("chkP030D", "P030", "23"),
    ParamBit("chkP030E", "P030", "24", kOperators),
    ParamBit("chkP030F", "P030", "25"),
    ParamBit("chkP030G", "P030", "26", kP030G),
    ParamBit("chkP030H", "P030", "27"),
    ParamBit("chkP030_1A", "P030_1", "P030_1A"),
    {.control = "txtP031", .param = "P031", .kind = K::kNumber, .lo = 1, .hi = 99, .maxLength = kNumberLength, .capability = kSecondSet},
    {.control = "txtP032", .param = "P032", .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = kNumberLength, .capability = kSecondSet},
    {.control = "txtP033", .param = "P033", .kind = K::kNumber, .lo = 0, .hi = 99, .maxLength = kNumberLength, .capability = kSecondSet},
};
// clang-format on

constexpr std::size_t kP020Rows = 23;  // the first rows: the P020 boxes, A and B bytes then C and D
// Rows 0 to 14 are the 7 boxes of byte A and the 8 of byte B; the other 8 of the 23 are 7 of byte
// C and 1 of byte D. A P020 row added or removed changes kP020Rows, and this too if it belongs to
// A or B.
constexpr std::size_t kP020LeftColumn = 15;

std::string_view ControlName(std::size_t row) { return kRows[row].control; }

}  // namespace

std::span<const ParamRow> frmScontrino::PageRows() { return kRows; }

// SetBody comes first: Check searches the page's children, so it finds the boxes only once the
// frames are in place. Focus then follows the layout, through the first tab's left and right
// columns and down the second tab.
frmScontrino::frmScontrino() : ParameterPage({.window = {.section = kSection}, .rows = kRows}) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {sstOpSco};
    for (std::size_t i = 0; i < kP020Rows; ++i) order.push_back(Check(ControlName(i)));
    order.push_back(Check("chkP030A"));
    order.insert(order.end(), {cbxP030B, cbxP030C});
    for (const char* name : {"chkP030D", "chkP030E", "chkP030F", "chkP030G", "chkP030H", "chkP030_1A"}) {
        order.push_back(Check(name));
    }
    order.insert(order.end(), {txtP031, txtP032, txtP033, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

// The length is passed along because a string_view need not end in a null. The search goes through
// nested children and wants the exact name.
QCheckBox* frmScontrino::Check(std::string_view name) const {
    return findChild<QCheckBox*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QWidget* frmScontrino::BuildFrames() {
    auto* frames = new QWidget;
    // Created ahead of the tabs, since BuildP030Tab takes all five by index and its layout moves
    // them under the tab.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(NamedLabel(frames, ElementName("Label1", i)));
    sstOpSco = new QTabWidget(frames);
    sstOpSco->setObjectName(QStringLiteral("sstOpSco"));
    sstOpSco->addTab(BuildP020Tab(), QString());
    sstOpSco->addTab(BuildP030Tab(), QString());
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sstOpSco);
    return frames;
}

QWidget* frmScontrino::BuildP020Tab() {
    auto* tab = new QWidget;
    // Two columns of their own, so that a hidden box leaves no gap.
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (std::size_t i = 0; i < kP020Rows; ++i)
        (i < kP020LeftColumn ? left : right)->addWidget(NamedCheck(tab, ControlName(i)));
    // The stretches gather the spare height below the boxes, so both columns stay packed at the
    // top when their counts differ or boxes are hidden.
    left->addStretch(1);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(tab);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    return tab;
}

QWidget* frmScontrino::BuildP030Tab() {
    auto* tab = new QWidget;
    cbxP030B = NamedList(tab, "cbxP030B");
    cbxP030C = NamedList(tab, "cbxP030C");
    txtP031 = NamedBox(tab, "txtP031", Px(600));
    txtP032 = NamedBox(tab, "txtP032", Px(600));
    txtP033 = NamedBox(tab, "txtP033", Px(600));

    auto* grid = new QGridLayout(tab);
    // Counts the grid rows as they are filled: chkP030A takes 0, the lists 1 and 2, the six boxes
    // 3 to 8 and the numbers 9 to 11. It ends at 12, an empty row that receives the stretch.
    int row = 0;
    grid->addWidget(NamedCheck(tab, "chkP030A"), row++, 0, 1, 2);
    AddLabelled(*grid, row++, 0, Label1[0], cbxP030B, Qt::AlignLeft);
    AddLabelled(*grid, row++, 0, Label1[1], cbxP030C, Qt::AlignLeft);
    for (const char* name : {"chkP030D", "chkP030E", "chkP030F", "chkP030G", "chkP030H", "chkP030_1A"}) {
        grid->addWidget(NamedCheck(tab, name), row++, 0, 1, 2);
    }
    // Label1(3) names P031, Label1(2) P032: the design's numbering.
    AddLabelled(*grid, row++, 0, Label1[3], txtP031, Qt::AlignLeft);
    AddLabelled(*grid, row++, 0, Label1[2], txtP032, Qt::AlignLeft);
    AddLabelled(*grid, row++, 0, Label1[4], txtP033, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return tab;
}

void frmScontrino::InitForm() {
    // Tab captions are set even when empty; the page opens on the first tab.
    for (int i = 0; i < sstOpSco->count(); ++i) {
        // The key carries the tab's index, as in "sstOpSco(0)", so the order of the addTab calls
        // decides which caption a tab gets.
        sstOpSco->setTabText(i, ToQt(GetLangText(kSection, "sstOpSco(" + std::to_string(i) + ")")));
    }
    sstOpSco->setCurrentIndex(0);
    // Two entries each, added even when their text is empty: the index is the bit.
    cbxP030B->clear();
    for (const char* key : {"28", "29"}) cbxP030B->addItem(ToQt(GetLangText(kSection, key)));
    cbxP030C->clear();
    for (const char* key : {"30", "31"}) cbxP030C->addItem(ToQt(GetLangText(kSection, key)));
    // Captions (an empty one hides its box), then the P020 rule, which shows a
    // box of an existing option even without a caption, then the capabilities.
    ParameterPage::InitForm();
    // Comes after the base call so that txtP033 is shown whatever that pass did to its visibility.
    txtP033->setVisible(true);
}

bool frmScontrino::QueueLoad() { return CmdLoadScontrino(); }

bool frmScontrino::QueueSend() { return CmdSendScontrino(); }

}  // namespace corvadet::ui
