#include "ui/main/frmhello.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <string>
#include <utility>

#include "core/configlevel.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "ui/core/captions.h"
#include "ui/core/twips.h"
#include "ui/main/mainwindow.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "Hello";

// Where each shown bit of the status words sits: the page (the word it comes
// from), the text label beside it and that label's text. The operating state
// takes three bits beside one label; bit 7 of the error word has no place.
struct HelloBit {
    int page;
    int label;
    int bit;
    const char* key;
};

constexpr HelloBit kHelloBits[] = {
    {0, 0, 2, "tstato00"}, {0, 0, 1, "tstato00"}, {0, 0, 0, "tstato00"}, {0, 1, 3, "tstato01"},
    {0, 2, 4, "tstato02"}, {0, 3, 5, "tstato03"}, {0, 4, 6, "tstato04"}, {0, 5, 7, "tstato05"},

    {1, 0, 0, "tstato10"}, {1, 1, 1, "tstato11"}, {1, 2, 2, "tstato12"}, {1, 3, 3, "tstato13"},
    {1, 4, 4, "tstato14"}, {1, 5, 5, "tstato15"}, {1, 6, 6, "tstato16"},

    {2, 0, 0, "tstato20"}, {2, 1, 1, "tstato21"}, {2, 2, 2, "tstato22"}, {2, 3, 3, "tstato23"},
    {2, 4, 4, "tstato24"}, {2, 5, 5, "tstato25"}, {2, 6, 6, "tstato26"}, {2, 7, 7, "tstato27"},

    {3, 0, 0, "tstato30"}, {3, 1, 1, "tstato31"}, {3, 2, 2, "tstato32"}, {3, 3, 3, "tstato33"},
    {3, 4, 4, "tstato34"}, {3, 5, 5, "tstato35"}, {3, 6, 6, "tstato36"}, {3, 7, 7, "tstato37"},
};

// The operating state's bits stand in a row, highest first, in the columns
// before the text; a single bit takes the column next to the text.
constexpr int kTextColumn = 3;
constexpr int kStatePage = 0;
constexpr int kStateLabel = 0;
constexpr int kStateMask = 7;
constexpr int kLastNamedState = 4;

constexpr int kValueWidthTwips = 240;

std::int16_t StatusWord(int page) {
    switch (page) {
        case 0:
            return gnIdentLevel;
        case 1:
            return gnIdentErr;
        case 2:
            return gnIdentStatus;
        default:
            return gnIdentNum4;
    }
}

std::string Text(const std::string& key) { return GetLangText(kSection, key); }

std::string PageDigit(const char* prefix, int page) { return prefix + std::to_string(page); }

QPointer<frmHello> gWindow;

}  // namespace

frmHello::frmHello() {
    QGridLayout* grids[kPages] = {};
    for (int page = 0; page < kPages; ++page) {
        fmeStato[page] = new QGroupBox(this);
        auto* column = new QVBoxLayout(fmeStato[page]);
        grids[page] = new QGridLayout;
        grids[page]->setColumnStretch(kTextColumn, 1);
        column->addLayout(grids[page]);
        column->addStretch(1);
    }

    lblAssetto = new QLabel(fmeStato[kStatePage]);
    // The state's text stands under its label, in the text column.
    grids[kStatePage]->addWidget(lblAssetto, kStateLabel + 1, kTextColumn);

    int stateColumn = 0;
    for (const HelloBit& row : kHelloBits) {
        QGroupBox* page = fmeStato[row.page];
        // Page 0 gives the operating state's text a row of its own.
        const int gridRow = row.page == kStatePage && row.label > kStateLabel ? row.label + 1 : row.label;
        if (lblTStato[row.page][row.label] == nullptr) {
            lblTStato[row.page][row.label] = new QLabel(page);
            grids[row.page]->addWidget(lblTStato[row.page][row.label], gridRow, kTextColumn);
        }
        auto* value = new QLabel(QStringLiteral("0"), page);
        value->setMinimumWidth(Px(kValueWidthTwips));
        value->setAlignment(Qt::AlignCenter);
        lblStato[row.page][row.bit] = value;
        const bool state = row.page == kStatePage && row.label == kStateLabel;
        grids[row.page]->addWidget(value, gridRow, state ? stateColumn++ : kTextColumn - 1);
    }

    cmdSucc = new QPushButton(QStringLiteral(">>"), fmeStato[2]);
    cmdSucc->setEnabled(false);
    cmdPrec = new QPushButton(QStringLiteral("<<"), fmeStato[3]);
    for (auto [page, button] : {std::pair{2, cmdSucc}, std::pair{3, cmdPrec}}) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(button);
        static_cast<QVBoxLayout*>(fmeStato[page]->layout())->addLayout(row);
    }
    connect(cmdSucc, &QPushButton::clicked, this, [this] { cmdSucc_Click(); });
    connect(cmdPrec, &QPushButton::clicked, this, [this] { cmdPrec_Click(); });

    stkPages = new QStackedWidget(this);
    stkPages->addWidget(fmeStato[2]);
    stkPages->addWidget(fmeStato[3]);
    stkPages->setCurrentWidget(fmeStato[2]);

    cmdEnd = new QPushButton(this);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });

    // Pages 0 and 1 side by side, the place of pages 2 and 3 under page 0.
    auto* window = new QGridLayout(this);
    window->addWidget(fmeStato[0], 0, 0);
    window->addWidget(fmeStato[1], 0, 1);
    window->addWidget(stkPages, 1, 0);
    window->addWidget(cmdEnd, 1, 1, Qt::AlignRight | Qt::AlignBottom);
}

void frmHello::Load() {
    ChildWindow::Load();

    SetWindowCaption(*this, Text("caption"));
    SetCaption(*cmdEnd, Text("cfine"));
    for (int page = 0; page < kPages; ++page) SetCaption(*fmeStato[page], Text(PageDigit("stato", page)));

    const bool extended = ConfigLevel::Instance().GetProtoLevel(gLink.nCassaSel) > 0;
    if (extended) {
        SetCaption(*cmdSucc, Text("cnext"));
        SetCaption(*cmdPrec, Text("cpre"));
        cmdSucc->setEnabled(true);
    }
    for (const HelloBit& row : kHelloBits) {
        // Page 3's bits have texts only where they can be shown.
        if (row.page == 3 && !extended) continue;
        SetCaption(*lblTStato[row.page][row.label], Text(row.key));
    }

    // Its whole size: a window adjusted to the screen might cut the texts.
    resize(sizeHint());
    CentreOn(*this, ScreenArea());
    InitForm();
}

void frmHello::InitForm() {
    const int state = gnIdentLevel & kStateMask;
    // A state text missing from one greeting must not keep the label hidden
    // for the next one.
    lblAssetto->clear();
    lblAssetto->show();
    if (state <= kLastNamedState) SetCaption(*lblAssetto, Text("tassetto" + std::to_string(state)));

    for (const HelloBit& row : kHelloBits) {
        const bool set = (StatusWord(row.page) & (1 << row.bit)) != 0;
        lblStato[row.page][row.bit]->setText(set ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void frmHello::cmdSucc_Click() { stkPages->setCurrentWidget(fmeStato[3]); }

void frmHello::cmdPrec_Click() { stkPages->setCurrentWidget(fmeStato[2]); }

void frmHello::cmdEnd_Click() {
    gbHelloShown = false;
    bAllowUnload(true);
    Unload();
}

void frmHello::keyPressEvent(QKeyEvent* event) {
    // Escape is the end button, as in a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cmdEnd_Click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void frmHello::closeEvent(QCloseEvent* event) {
    // The window goes through Unload only; the frame's close is the end button.
    event->ignore();
    if (gWindow == this) cmdEnd_Click();
}

void frmHello::Form_Unload() {
    hide();
    if (gWindow == this) gWindow = nullptr;
}

frmHello* HelloWindow() { return gWindow; }

frmHello& ShowHelloWindow() {
    if (gWindow.isNull()) {
        // Over the main window, which takes it along when it goes.
        gWindow = new frmHello;
        if (gfrmMain != nullptr) gWindow->setParent(gfrmMain, Qt::Dialog);
        gWindow->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        gWindow->Load();
    }
    gWindow->show();
    return *gWindow;
}

void ResetHelloWindow() {
    delete gWindow.data();
    gWindow = nullptr;
}

}  // namespace corvadet::ui
