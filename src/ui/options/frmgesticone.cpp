/*
 * Sends a bitmap to one of the registers' icon places, or deletes the icon there. The user gives
 * an icon number and a file; SetConf checks them, leaves the slot in gnIconIndex and the path in
 * gstrIconBmpFile, and converts the picture. Both commands depend on those globals, so SetConf has
 * to succeed before either is started. Choosing a file fills only the path box and the preview;
 * the conversion, with its checks of the bitmap, waits until Send.
 */
#include "ui/options/frmgesticone.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <string_view>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmddelete.h"
#include "link/runstart.h"
#include "platform/numparse.h"
#include "store/logo.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "10";
// The user's numbers 21 to 26 stand for the slots 1 to 6.
constexpr int kFirstIcon = 21;
constexpr int kIconSlots = 6;

struct SizeRule {
    // Sized for the longest row. Shorter rows leave empty entries at the end, which the search has
    // to skip.
    std::array<std::string_view, 14> models;
    std::string_view caption;
};

const SizeRule kSizeRules[] = {
    {{"PELVA31", "KORVANE"}, "(Black&&White BMP File  288   X   144 pixels)"},
    {{"TALURI80"}, "(Black&&White BMP File  576   X   187 pixels)"},
    {{"VEK_TRIVALDEJ", "VEK_TALURIPLUS", "VEK_MONDALINEPLUS", "VEK_PM60", "VEK_PM80", "VEK_VORTENAPLUS"},
     "(Black&&White BMP File  432   X   187 pixels)"},
    {{"VEK_TALURILITE", "VEK_MONDALINE", "VEK_NEXA", "VEK_VORTENABASIC", "VEK_PM58", "VEK_BRUSTEN", "VEK_ZIRPO",
      "VEK_PM50", "VEK_GALVO", "VEK_KP730", "VEK_Q7400", "VEK_Q7400BT", "VEK_DATOMERK", "VEK_ISKO"},
     "(Black&&White BMP File  384   X   187 pixels)"},
};

// Why the picture was refused, as the user can mend it: the language text of
// the reason and the value at fault.
std::string RefusalText(const LogoRefusalInfo& why) {
    // Begins with a space so that the number can follow the language text directly.
    const auto value = [&why] { return " " + std::to_string(why.value); };
    switch (why.reason) {
        case LogoRefusal::kNone:
            return {};
        case LogoRefusal::kUnreadable:
            return GetLangText("Errori", "LogoBmpUnread");
        case LogoRefusal::kNotBmp:
            return GetLangText("Errori", "LogoBmpNotBmp");
        case LogoRefusal::kHeaderSize:
            return GetLangText("Errori", "LogoBmpHeader") + value();
        case LogoRefusal::kBitsPerPixel:
            return GetLangText("Errori", "LogoBmpBits") + value();
        case LogoRefusal::kCompression:
            return GetLangText("Errori", "LogoBmpCompr") + value();
        case LogoRefusal::kSize:
            // The size is the one reason with two values: 300 and 200 are shown as "300 x 200"
            // after the text.
            return GetLangText("Errori", "LogoBmpSize") + value() + " x " + std::to_string(why.value2);
        case LogoRefusal::kPalette:
            return GetLangText("Errori", "LogoBmpPalette") + value();
        case LogoRefusal::kPixelOffset:
            return GetLangText("Errori", "LogoBmpOffset") + value();
        case LogoRefusal::kTooShort:
            return GetLangText("Errori", "LogoBmpShort") + value();
    }
    // Reached only for a value outside the enumeration, since all the cases above return.
    return {};
}

QLabel* Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// The model must match an entry exactly. One that is in no rule gives an empty caption, so the
// window shows no size hint for it.
std::string frmGestIconeSizeCaption(const std::string& model) {
    for (const SizeRule& rule : kSizeRules) {
        for (std::string_view m : rule.models) {
            // Without the test for an empty entry, an empty model would match the unused places of
            // the first rule.
            if (!m.empty() && m == model) return std::string(rule.caption);
        }
    }
    return {};
}

frmGestIcone::frmGestIcone() : EditorWindow({.section = kSection, .showConfOnLoad = false}) {
    SetBody(BuildFrames());
    connect(cmdFileIco, &QPushButton::clicked, this, [this] { cmdFileIco_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdConfForm, &QPushButton::clicked, this, [this] { cmdConfForm_Click(); });
    // Load and Save are left out because InitForm hides them.
    SetTabOrder({txtNumIco, cmdConfForm, txtFileIco, cmdFileIco, cmdDel, cmdSend});
}

QWidget* frmGestIcone::BuildFrames() {
    auto* frames = new QWidget;
    Label1.push_back(new QLabel(frames));
    txtNumIco = NamedBox(frames, "txtNumIco");
    txtNumIco->setMaximumWidth(60);
    // Two characters are enough for 21 to 26; SetConf refuses the other numbers.
    SetTypingLimit(*txtNumIco, 2);
    txtFileIco = NamedBox(frames, "txtFileIco");
    cmdFileIco = NamedButton(frames, "cmdFileIco");
    cmdDel = NamedButton(frames, "cmdDel");
    cmdConfForm = NamedButton(frames, "cmdConfForm");
    lblBmpFormat = Label(frames, "lblBmpFormat");
    lblBmpFormat1 = Label(frames, "lblBmpFormat1");
    lblBmpFormat2 = Label(frames, "lblBmpFormat2");
    imgReceiptHead = Label(frames, "imgReceiptHead");
    imgReceiptHead->setFrameShape(QFrame::StyledPanel);
    imgReceiptHead->setMinimumSize(288, 144);
    imgReceiptHead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[0]->setBuddy(txtNumIco);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtNumIco, 0, 1, Qt::AlignLeft);
    grid->addWidget(cmdConfForm, 0, 3, Qt::AlignRight);
    grid->addWidget(txtFileIco, 1, 0, 1, 2);
    grid->addWidget(cmdFileIco, 1, 2);
    grid->addWidget(cmdDel, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(lblBmpFormat);
    column->addWidget(lblBmpFormat1);
    column->addWidget(lblBmpFormat2);
    column->addWidget(imgReceiptHead, 0, Qt::AlignLeft);
    column->addStretch(1);
    return frames;
}

void frmGestIcone::InitForm() {
    // The base runs first; what follows adjusts the window it has set up.
    EditorWindow::InitForm();
    // Only Send: the window keeps nothing to load or save.
    cmdLoad->hide();
    cmdSave->hide();
    SetCaption(*cmdFileIco, GetLangText(kSection, "2"));
    SetCaption(*cmdDel, GetLangText(kSection, "4"));
    SetCaption(*cmdConfForm, GetLangText("Comandi", "confform"));
    SetCaption(*lblBmpFormat1, "");
    SetCaption(*lblBmpFormat2, "");
    // Each InitForm starts again at the first icon number.
    txtNumIco->setText(QStringLiteral("21"));
    SetCaption(*lblBmpFormat, frmGestIconeSizeCaption(ConfigLevel::Instance().CashType()));
    // The path box has no label: the button that fills it names it.
    txtFileIco->setAccessibleName(cmdFileIco->text().remove(QLatin1Char('&')));
}

void frmGestIcone::cmdFileIco_Click() {
    // The button's caption serves as the dialog's title, without the ampersand that marks its
    // shortcut key.
    QFileDialog dialog(this, cmdFileIco->text().remove(QLatin1Char('&')));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Bitmap (*.bmp)"));
    // A cancel keeps the path shown.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().constFirst();
    txtFileIco->setText(file);
    // The preview only: a picture Qt cannot show leaves it empty.
    imgReceiptHead->setPixmap(QPixmap(file));
}

// Checks the input and leaves it in the globals. With bFile false, as for a delete, only the icon
// number counts; with true the path is taken as well and the bitmap is converted.
bool frmGestIcone::SetConf(bool bFile) {
    bool result = true;
    // Typed 21 gives 21 - 20 = slot 1 and 26 gives slot 6; 20 gives 0 and 27 gives 7, both
    // refused.
    const double slot = RoundHalfEven(Val(FromQt(txtNumIco->text())) - (kFirstIcon - 1));
    if (slot < 1 || slot > kIconSlots) {
        // A refused number also clears the slot, so that the one from an earlier command does not
        // stay behind.
        gnIconIndex = 0;
        result = false;
    } else {
        gnIconIndex = static_cast<std::int16_t>(slot);
    }
    if (!bFile) return result;
    gstrIconBmpFile = Trim(FromQt(txtFileIco->text()));
    // A missing path is refused before the conversion starts, and without a message box.
    if (gstrIconBmpFile.empty()) result = false;
    if (!result) return false;

    ShowStatusMsg("19", "2");
    SetLogoGeometry();
    const LogoResult converted = ConvertLogoBmp();
    // The status line is cleared before the result is looked at, so the progress text does not
    // stand behind an error box.
    ShowStatusMsg("", "");
    switch (converted) {
        case LogoResult::kOk:
            return true;
        case LogoResult::kBadBitmap:
            Ui().MessageBox(GetLangText("Errori", "LogoBmpErr") + "\n" + RefusalText(LastLogoRefusal()),
                            kMbOkOnly | kMbExclamation, "");
            return false;
        // The picture was accepted but its converted file could not be written, so the report
        // names that file and not the bitmap.
        case LogoResult::kWriteFailed:
            ReportUnwrittenFile(gstrLogoBinFile.filename().string());
            return false;
    }
    return false;
}

std::string frmGestIcone::EnabledRegisters() {
    std::string list;
    for (int i = 0; i < kCasseSlots - 1; ++i) {
        const CassaEntry& e = gaCasse[static_cast<std::size_t>(i)];
        // Registers count from 1 for the user, and a comma follows each number: with the first and
        // third enabled the list is "1,3,".
        if (e.bConfigured && e.bEnabled) list += Format(i + 1, "0") + ",";
    }
    return list;
}

void frmGestIcone::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    // The picture is checked and converted before the question, so the user confirms only one that
    // can be sent.
    if (!SetConf(true)) return;
    const std::string prompt = GetLangText("Msg", "65") + " <" + gstrIconBmpFile.string() + "> " +
                               GetLangText("Msg", "63") + " <" + EnabledRegisters() + ">";
    // Refused, the file is not armed: it must not go out on the next command.
    (void)SendIconFile(gnIconIndex, [&] {
        // The question runs inside SendIconFile as its callback. It refers to the local prompt, so
        // it must be called before cmdSend_Click returns.
        return Ui().MessageBox(prompt, kMbYesNo | kMbQuestion, GetLangText("Msg", "66")) == kMbResYes;
    });
}

void frmGestIcone::cmdDel_Click() {
    if (Ui().MessageBox(GetLangText("Msg", "75"), kMbYesNo | kMbQuestion, GetLangText("Msg", "76")) != kMbResYes) {
        return;
    }
    // Only the number is needed to delete. CmdDelIcon gets no argument; the slot stands in
    // gnIconIndex.
    if (!SetConf(false)) return;
    (void)CmdDelIcon();  // a refusal is the builder's to tell
}

void frmGestIcone::cmdConfForm_Click() { GiveNavigatorFocus(); }

}  // namespace corvadet::ui
