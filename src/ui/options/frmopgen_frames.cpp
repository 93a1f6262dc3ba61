// The general options page's controls and frames: two tabs, each a column of
// frames on the left and one on the right.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "ui/core/named.h"
#include "ui/core/twips.h"
#include "ui/options/frmopgen.h"

namespace corvadet::ui {

namespace {

// One label for each Label1 index the two tabs use: 0 to 2 beside the dates, 3 in p110Frame, 4 to
// 6 in choicesFrame, 7 to 9 in fraVarie and 10 beside the step buttons.
constexpr int kLabels = 11;
// Indexed together with chkP042, so entry 0 is the box ending in D, not A. The loop that reads it
// runs to chkP042.size(): a longer array there needs names added here, or the read runs past the
// end.
constexpr const char* kP042Names[] = {"chkP042D", "chkP042E", "chkP042F", "chkP042G", "chkP042H"};

QVBoxLayout* Column(QWidget* frame) {
    auto* column = new QVBoxLayout(frame);
    return column;
}

// The length is deduced from the member, so resizing it needs no change here. The boxes are
// created but not placed: AddChecks does that, which lets two arrays share one frame with a gap
// between them.
template <std::size_t n>
void MakeChecks(QWidget* parent, std::array<QCheckBox*, n>& checks, std::string_view array) {
    for (std::size_t i = 0; i < n; ++i) checks[i] = NamedCheck(parent, ElementName(array, static_cast<int>(i)));
}

template <std::size_t n>
void AddChecks(QVBoxLayout& column, const std::array<QCheckBox*, n>& checks) {
    for (QCheckBox* check : checks) column.addWidget(check);
}

// The column has no parent yet: TwoColumns adopts it, and with it the frames, which were made
// without a parent. The closing stretch takes the spare height, so the frames stay at the top when
// the other column is taller.
QVBoxLayout* Stacked(std::initializer_list<QWidget*> frames) {
    auto* column = new QVBoxLayout;
    for (QWidget* frame : frames) column->addWidget(frame);
    column->addStretch(1);
    return column;
}

// A tab's page scrolls within the tab, so the tab bar stays in view and the
// page shrinks to the window rather than running below it.
QScrollArea* Scrolled(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls, which it scrolls into view
    // Lets the page follow the viewport's size; without it the two columns would not widen with
    // the window.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

QWidget* TwoColumns(QVBoxLayout* left, QVBoxLayout* right) {
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    return tab;
}

}  // namespace

// The order of the steps matters. The labels come first because both tabs take them from Label1 by
// index; the first tab precedes the second because it creates the whole Frame array, of which the
// second places one; the Tab order comes last, when the controls of both tabs exist.
QWidget* frmOpGen::BuildFrames() {
    auto* frames = new QWidget;
    // Made as children of the outer widget; the layout that later takes a label moves it into its
    // own frame. Index and name number agree as long as Label1 starts empty.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(NamedLabel(frames, ElementName("Label1", i)));
    sstOpGen = new QTabWidget(frames);
    sstOpGen->setObjectName(QStringLiteral("sstOpGen"));
    sstOpGen->addTab(Scrolled(BuildFirstTab()), QString());
    sstOpGen->addTab(Scrolled(BuildSecondTab()), QString());
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sstOpGen);

    // Focus runs down the left column of the first tab, then its right one, then the second tab
    // the same way, and ends on the load, save and send buttons.
    std::vector<QWidget*> order = {sstOpGen, mskData, mskOra, chkTxDataOra, mskP601};
    order.insert(order.end(), chkP042.begin(), chkP042.end());
    order.insert(order.end(), std::initializer_list<QWidget*>{chkP040, chkP041});
    order.insert(order.end(), chkP312.begin(), chkP312.end());
    order.insert(order.end(), txtP016.begin(), txtP016.end());
    order.insert(order.end(), std::initializer_list<QWidget*>{chkEnaIVATab, chkP110D, chkP110E, cbxP110F, chkP110G,
                                                              chkP110H, cbxP213, chkP214, cbxP215, txtP216});
    order.insert(order.end(), chkP019.begin(), chkP019.end());
    order.insert(order.end(), chkP019_1.begin(), chkP019_1.end());
    order.insert(order.end(), chkP019_2.begin(), chkP019_2.end());
    order.insert(order.end(), std::initializer_list<QWidget*>{txtP630, txtP348_0, txtP348_1, chkP012, chkP015,
                                                              cmdDecP017, cmdIncP017, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
    return frames;
}

QWidget* frmOpGen::BuildFirstTab() {
    fraDataOra = NamedFrame(nullptr, "fraDataOra");
    mskData = NamedBox(fraDataOra, "mskData", Px(1100));
    // In a Qt mask 0 allows a digit but does not demand one, and _ stands for a blank. The
    // separators remain in text(), so an empty date box reads "//" rather than an empty string.
    mskData->setInputMask(QStringLiteral("00/00/00;_"));
    mskOra = NamedBox(fraDataOra, "mskOra", Px(800));
    mskOra->setInputMask(QStringLiteral("00:00;_"));
    mskP601 = NamedBox(fraDataOra, "mskP601", Px(1100));
    mskP601->setInputMask(QStringLiteral("00/00/00;_"));
    chkTxDataOra = NamedCheck(fraDataOra, "chkTxDataOra");
    auto* dates = new QGridLayout(fraDataOra);
    AddLabelled(*dates, 0, 0, Label1[0], mskData, Qt::AlignLeft);
    AddLabelled(*dates, 1, 0, Label1[1], mskOra, Qt::AlignLeft);
    dates->addWidget(chkTxDataOra, 2, 0, 1, 2);
    AddLabelled(*dates, 3, 0, Label1[2], mskP601, Qt::AlignLeft);

    // The names run from 3: Frame[0] is "Frame3" and Frame[5] is "Frame8". Frame[3] is created
    // here too but left out of this tab's columns, to be filled and placed by BuildSecondTab.
    for (std::size_t i = 0; i < Frame.size(); ++i) Frame[i] = NamedFrame(nullptr, "Frame" + std::to_string(i + 3));
    QGroupBox* vatFrame = Frame[0];
    QGroupBox* p110Frame = Frame[1];
    QGroupBox* p042Frame = Frame[2];
    QGroupBox* choicesFrame = Frame[4];
    QGroupBox* p312Frame = Frame[5];

    for (std::size_t i = 0; i < chkP042.size(); ++i) chkP042[i] = NamedCheck(p042Frame, kP042Names[i]);
    chkP040 = NamedCheck(p042Frame, "chkP040");
    chkP041 = NamedCheck(p042Frame, "chkP041");
    QVBoxLayout* p042 = Column(p042Frame);
    AddChecks(*p042, chkP042);
    p042->addWidget(chkP040);
    p042->addWidget(chkP041);

    MakeChecks(p312Frame, chkP312, "chkP312");
    AddChecks(*Column(p312Frame), chkP312);

    Label3 = NamedLabel(vatFrame, "Label3");
    chkEnaIVATab = NamedCheck(vatFrame, "chkEnaIVATab");
    auto* vat = new QGridLayout(vatFrame);
    // Label3 and the check box in row 3 span five grid columns; between them box i takes column i,
    // with its number above it, counted from 0.
    vat->addWidget(Label3, 0, 0, 1, 5);
    for (std::size_t i = 0; i < txtP016.size(); ++i) {
        Label2[i] = NamedLabel(vatFrame, ElementName("Label2", static_cast<int>(i)));
        Label2[i]->setText(QString::number(i));
        txtP016[i] = NamedBox(vatFrame, ElementName("txtP016", static_cast<int>(i)), Px(500));
        Label2[i]->setBuddy(txtP016[i]);
        vat->addWidget(Label2[i], 1, static_cast<int>(i));
        vat->addWidget(txtP016[i], 2, static_cast<int>(i));
    }
    vat->addWidget(chkEnaIVATab, 3, 0, 1, 5);

    chkP110D = NamedCheck(p110Frame, "chkP110D");
    chkP110E = NamedCheck(p110Frame, "chkP110E");
    cbxP110F = NamedList(p110Frame, "cbxP110F");
    chkP110G = NamedCheck(p110Frame, "chkP110G");
    chkP110H = NamedCheck(p110Frame, "chkP110H");
    auto* p110 = new QGridLayout(p110Frame);
    p110->addWidget(chkP110D, 0, 0, 1, 2);
    p110->addWidget(chkP110E, 1, 0, 1, 2);
    AddLabelled(*p110, 2, 0, Label1[3], cbxP110F, Qt::AlignLeft);
    p110->addWidget(chkP110G, 3, 0, 1, 2);
    p110->addWidget(chkP110H, 4, 0, 1, 2);

    cbxP213 = NamedList(choicesFrame, "cbxP213");
    chkP214 = NamedCheck(choicesFrame, "chkP214");
    cbxP215 = NamedList(choicesFrame, "cbxP215");
    txtP216 = NamedBox(choicesFrame, "txtP216", Px(500));
    auto* choices = new QGridLayout(choicesFrame);
    AddLabelled(*choices, 0, 0, Label1[4], cbxP213, Qt::AlignLeft);
    choices->addWidget(chkP214, 1, 0, 1, 2);
    AddLabelled(*choices, 2, 0, Label1[5], cbxP215, Qt::AlignLeft);
    AddLabelled(*choices, 3, 0, Label1[6], txtP216, Qt::AlignLeft);

    return TwoColumns(Stacked({fraDataOra, p042Frame, p312Frame}), Stacked({vatFrame, p110Frame, choicesFrame}));
}

// Must run after BuildFirstTab, since it fills and places Frame[3], which is made there.
QWidget* frmOpGen::BuildSecondTab() {
    fraFlagGen = NamedFrame(nullptr, "fraFlagGen");
    MakeChecks(fraFlagGen, chkP019, "chkP019");
    MakeChecks(fraFlagGen, chkP019_1, "chkP019_1");
    QVBoxLayout* flags = Column(fraFlagGen);
    AddChecks(*flags, chkP019);
    // Both arrays share this frame; a gap of 120 twips, a twelfth of an inch, sets them apart.
    flags->addSpacing(Px(120));
    AddChecks(*flags, chkP019_1);

    fraFlagGen_1 = NamedFrame(nullptr, "fraFlagGen_1");
    MakeChecks(fraFlagGen_1, chkP019_2, "chkP019_2");
    AddChecks(*Column(fraFlagGen_1), chkP019_2);

    fraVarie = NamedFrame(nullptr, "fraVarie");
    txtP630 = NamedBox(fraVarie, "txtP630", Px(500));
    txtP348_0 = NamedBox(fraVarie, "txtP348_0", Px(500));
    txtP348_1 = NamedBox(fraVarie, "txtP348_1", Px(800));
    auto* various = new QGridLayout(fraVarie);
    AddLabelled(*various, 0, 0, Label1[7], txtP630, Qt::AlignLeft);
    AddLabelled(*various, 1, 0, Label1[8], txtP348_0, Qt::AlignLeft);
    AddLabelled(*various, 2, 0, Label1[9], txtP348_1, Qt::AlignLeft);

    QGroupBox* switchesFrame = Frame[3];  // Frame6
    chkP012 = NamedCheck(switchesFrame, "chkP012");
    chkP015 = NamedCheck(switchesFrame, "chkP015");
    lblP017 = NamedLabel(switchesFrame, "lblP017");
    // Reserves room for the value, so cmdIncP017 does not move as short texts of different widths
    // are shown.
    lblP017->setMinimumWidth(Px(400));
    lblP017->setAlignment(Qt::AlignCenter);
    cmdDecP017 = NamedButton(switchesFrame, "cmdDecP017");
    cmdDecP017->setText(QStringLiteral("-"));
    cmdIncP017 = NamedButton(switchesFrame, "cmdIncP017");
    cmdIncP017->setText(QStringLiteral("+"));
    for (QPushButton* step : {cmdDecP017, cmdIncP017}) step->setFixedWidth(Px(450));
    auto* switches = new QGridLayout(switchesFrame);
    switches->addWidget(chkP012, 0, 0, 1, 4);
    switches->addWidget(chkP015, 1, 0, 1, 4);
    switches->addWidget(Label1[10], 2, 0);
    switches->addWidget(cmdDecP017, 2, 1);
    switches->addWidget(lblP017, 2, 2);
    switches->addWidget(cmdIncP017, 2, 3);
    // Row 2 fills columns 0 to 3 with label, minus, value and plus. The empty fifth column takes
    // the spare width and keeps them together.
    switches->setColumnStretch(4, 1);
    // The label names the value; its access key reaches the step down.
    Label1[10]->setBuddy(cmdDecP017);

    return TwoColumns(Stacked({fraFlagGen}), Stacked({fraFlagGen_1, fraVarie, switchesFrame}));
}

}  // namespace corvadet::ui
