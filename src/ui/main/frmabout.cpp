/*
 * Builds a small modal dialog in code and answers its system information button with a message
 * box. The constructor makes the widgets and wires the buttons; Load then fills the title, version
 * and caption, so ShowAboutBox calls Load before it runs the box. The button goes through
 * StartSysInfo to GetKeyValue, whose answer decides whether the message appears.
 */
#include "ui/main/frmabout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/langtext.h"
#include "core/uihost.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

// The release batch runs hand to the capability model when no register told one.
constexpr const char* kRelease = "Z020036";
constexpr long kLocalMachine = 2;
constexpr const char* kSysInfoKey = "Shared Tools\\MSINFO";
constexpr const char* kSysInfoFolderKey = "Shared Tools Location";
constexpr const char* kNoSysInfo = "Informazioni di sistema non disponibili in questo momento";

std::string InfoText(const char* key) { return GetLangText("Info", key); }

}  // namespace

frmAbout::frmAbout(QWidget* mainWindow) : QDialog(mainWindow) {
    setModal(true);
    lblTitle = new QLabel(this);
    lblVersion = new QLabel(this);
    lblFixed = new QLabel(QStringLiteral("Settings, tables and reports of the registers of the shop."), this);
    lblFixed->setWordWrap(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    // Enter presses OK unless another button has the focus.
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(Px(240));
    texts->addWidget(lblFixed);
    texts->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The stretch of 1 gives the texts the width left over; the buttons keep their own.
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
    resize(Px(5700), Px(2400));
}

void frmAbout::Load() {
    SetAppearance(*this, 0);
    SetWindowCaption(*this, InfoText("caption") + " " + kProgramTitle);
    SetCaption(*lblVersion, InfoText("version") + " " + kRelease);
    SetCaption(*lblTitle, InfoText("title"));
}

void frmAbout::cmdOk_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

bool GetKeyValue(long /*root*/, const std::string& /*keyName*/, const std::string& /*valueName*/, std::string& value) {
    // Cleared first, so a caller cannot go on with text from an earlier look-up.
    value.clear();
    return false;
}

void StartSysInfo() {
    // The tool's path, else its folder, would come from the registry; this system
    // has none, so both look-ups answer nothing, nothing is started and the box
    // says so.
    std::string path;
    // The first look-up answers false, so the second runs too and found ends false. A first
    // look-up that succeeded would skip the second, and path would keep its answer.
    const bool found = GetKeyValue(kLocalMachine, kSysInfoKey, "PATH", path) ||
                       GetKeyValue(kLocalMachine, kSysInfoFolderKey, "MSINFO", path);
    if (!found) Ui().MessageBox(kNoSysInfo, kMbOkOnly, kProgramTitle);
}

void ShowAboutBox(QWidget* mainWindow) {
    // Lives on the stack: the box and its child widgets go when this function returns, although
    // the main window is its parent.
    frmAbout box(mainWindow);
    box.Load();
    RunModal(box);
}

}  // namespace corvadet::ui
