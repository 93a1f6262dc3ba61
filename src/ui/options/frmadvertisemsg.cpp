/*
 * Edits the advertising lines of a register, one tab to a line, and moves them between the file,
 * memory and the controls. ShowConf loads the file into gaAdvertise and fills the tabs; SaveConf
 * takes the controls back through SetAdvertiseMsg and ReadLine, then writes the file.
 * gaAdvertiseSaved holds the lines from before the save, to which a No or a failed write returns.
 * Sending goes through SaveConf first and stops when that fails, so the lines in memory match the
 * file when the send command is made.
 */
#include "ui/options/frmadvertisemsg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/money.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmAdvertiseMsg";
// Compared as text in Usable, which gives the right order only while releases keep this form: one
// letter and eight digits with leading zeros.
constexpr std::string_view kFirstRelease = "R05038500";
constexpr int kModes = 5;
constexpr int kMaxByte = 255;

// Same order as the controls array in BuildLine: entry k names the label in front of control k,
// and also its language text.
constexpr std::array<const char*, 7> kLabelNames = {
    "lblModo",           "lblTimeoutRolling", "lblTimeoutBlinking", "lblRepetitionRolling", "lblRepetitionBlinking",
    "lblMessageRolling", "lblMessageBlinking"};
// Same order as the boxes and values arrays in ShowConf, which are walked with one index.
constexpr std::array<const char*, 4> kNumberKeys = {"TimeoutRolling", "TimeoutBlinking", "RepetitionRolling",
                                                    "RepetitionBlinking"};

// Indexed("txtMessageRolling", 1) gives "txtMessageRolling(1)". Object names, language keys and
// the file's Riga sections are all built this way, so a change here breaks their lookup.
std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// A number box's value: a number from 0 to 255, rounded half to even.
std::optional<std::uint8_t> ByteIn(const QLineEdit& box) {
    const std::string text = FromQt(box.text());
    if (!IsNumeric(text)) return std::nullopt;
    const double value = StrToDbl(text);
    // The range is checked before rounding: 255.4 is refused although it would round to 255, and
    // the cast below cannot overflow.
    if (value < 0 || value > kMaxByte) return std::nullopt;
    // A half goes to the even neighbour: 2.5 is kept as 2 and 3.5 as 4.
    return static_cast<std::uint8_t>(RoundHalfEven(value));
}

// What each mode needs of its line; the values are those of the boxes.
struct ModeInput {
    double timeoutRolling, timeoutBlinking, repetitionRolling, repetitionBlinking;
    bool rolling, blinking;  // the message is not empty
};

// Tells whether a line has what its mode needs. Mode 0 falls to the default and needs nothing, so
// an unused line can stay empty.
bool ModeRuleHolds(int mode, const ModeInput& in) {
    switch (mode) {
        case 1:
            return in.blinking;
        case 2:
            return in.timeoutRolling > 0 && in.rolling;
        case 3:
            return in.timeoutBlinking > 0 && in.blinking;
        case 4:
            // Mode 4 uses both messages, so it is the one mode that also needs the two repetitions
            // above zero.
            return in.rolling && in.blinking && in.timeoutRolling > 0 && in.timeoutBlinking > 0 &&
                   in.repetitionRolling > 0 && in.repetitionBlinking > 0;
        default:
            return true;
    }
}

}  // namespace

frmAdvertiseMsg::frmAdvertiseMsg() : EditorWindow({.section = kSection}) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {sstAdvertiseMsg};
    for (const Line& l : lines) {
        order.insert(order.end(), {l.cbxModo, l.txtTimeoutRolling, l.txtTimeoutBlinking, l.txtRepetitionRolling,
                                   l.txtRepetitionBlinking, l.txtMessageRolling, l.txtMessageBlinking});
    }
    // The buttons come after the controls of the last tab, so Tab passes through the lines in
    // order before it reaches them.
    order.insert(order.end(), {cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmAdvertiseMsg::BuildFrames() {
    auto* frames = new QWidget;
    sstAdvertiseMsg = new QTabWidget(frames);
    sstAdvertiseMsg->setObjectName(QStringLiteral("sstAdvertiseMsg"));
    // The tabs are made without titles; InitForm sets them from the language texts.
    for (int i = 0; i < kAdvertiseLines; ++i) sstAdvertiseMsg->addTab(BuildLine(i), QString());
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sstAdvertiseMsg);
    column->addStretch(1);
    return frames;
}

QWidget* frmAdvertiseMsg::BuildLine(int i) {
    auto* page = new QWidget;
    Line& l = lines[static_cast<std::size_t>(i)];
    l.cbxModo = new QComboBox(page);
    l.cbxModo->setObjectName(QString::fromStdString(Indexed("cbxModo", i)));
    auto box = [&](const char* name, int width) {
        QLineEdit* b = NamedBox(page, Indexed(name, i));
        // A width of 0 sets no limit, which lets the message boxes grow with the window.
        if (width > 0) b->setMaximumWidth(width);
        return b;
    };
    l.txtTimeoutRolling = box("txtTimeoutRolling", 60);
    l.txtTimeoutBlinking = box("txtTimeoutBlinking", 60);
    l.txtRepetitionRolling = box("txtRepetitionRolling", 60);
    l.txtRepetitionBlinking = box("txtRepetitionBlinking", 60);
    l.txtMessageRolling = box("txtMessageRolling", 0);
    l.txtMessageBlinking = box("txtMessageBlinking", 0);
    // The order fixes the grid rows and must match kLabelNames. The first five are the mode and
    // the numbers, which the k < 5 test below keeps narrow.
    const std::array<QWidget*, 7> controls = {
        l.cbxModo,           l.txtTimeoutRolling, l.txtTimeoutBlinking, l.txtRepetitionRolling, l.txtRepetitionBlinking,
        l.txtMessageRolling, l.txtMessageBlinking};
    auto* grid = new QGridLayout(page);
    for (std::size_t k = 0; k < controls.size(); ++k) {
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromStdString(Indexed(kLabelNames[k], i)));
        label->setBuddy(controls[k]);
        l.labels[k] = label;
        grid->addWidget(label, static_cast<int>(k), 0);
        // The messages take the width; the mode and the numbers stay narrow.
        grid->addWidget(controls[k], static_cast<int>(k), 1, k < 5 ? Qt::AlignLeft : Qt::Alignment());
    }
    grid->setColumnStretch(1, 1);
    // The row below the last control takes the spare height, so the controls stay together at the
    // top.
    grid->setRowStretch(static_cast<int>(controls.size()), 1);
    return page;
}

bool frmAdvertiseMsg::Usable() const {
    // An enabled register is asked first: it shows its box when it is not.
    if (!CheckCassaAttiva() || !IsVekFamily()) return false;
    const std::string& release = gaCasse[static_cast<std::size_t>(gLink.nCassaSel)].strVersion;
    // An empty version counts as too old, so the buttons stay off until the register's release is
    // known.
    return !release.empty() && release >= kFirstRelease;
}

void frmAdvertiseMsg::InitForm() {
    EditorWindow::InitForm();
    for (int t = 0; t < sstAdvertiseMsg->count(); ++t) {
        sstAdvertiseMsg->setTabText(t, ToQt(GetLangText(kSection, Indexed("sstAdvertiseMsg", t))));
    }
    sstAdvertiseMsg->setCurrentIndex(0);
    for (int i = 0; i < kAdvertiseLines; ++i) {
        Line& l = lines[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < l.labels.size(); ++k) {
            SetCaption(*l.labels[k], GetLangText(kSection, Indexed(kLabelNames[k], i)));
        }
        // Emptied first, since a further InitForm would otherwise add the modes a second time. The
        // texts come from keys such as "cbxModo(0)_3".
        l.cbxModo->clear();
        for (int j = 0; j < kModes; ++j) {
            l.cbxModo->addItem(ToQt(GetLangText(kSection, Indexed("cbxModo", i) + "_" + Format(j, "0"))));
        }
        for (QLineEdit* b :
             {l.txtTimeoutRolling, l.txtTimeoutBlinking, l.txtRepetitionRolling, l.txtRepetitionBlinking}) {
            // Three characters are enough for the highest value, 255; ByteIn still refuses 256 to
            // 999.
            SetTypingLimit(*b, 3);
        }
        SetTypingLimit(*l.txtMessageRolling, 66);
        SetTypingLimit(*l.txtMessageBlinking, 22);
    }
    const bool usable = Usable();
    for (QPushButton* b : {cmdLoad, cmdSave, cmdSend}) b->setEnabled(usable);
}

void frmAdvertiseMsg::ShowConf() {
    LoadAdvertise();
    for (int i = 0; i < kAdvertiseLines; ++i) {
        const AdvertiseLine& a = gaAdvertise[static_cast<std::size_t>(i)];
        Line& l = lines[static_cast<std::size_t>(i)];
        l.cbxModo->setCurrentIndex(a.Modo);
        // A number box shows its key as written when the line took it; a key the
        // line read as 0 (absent, no number, out of range) leaves it empty.
        const std::array<QLineEdit*, 4> boxes = {l.txtTimeoutRolling, l.txtTimeoutBlinking, l.txtRepetitionRolling,
                                                 l.txtRepetitionBlinking};
        const std::array<std::uint8_t, 4> values = {a.TimeoutRolling, a.TimeoutBlinking, a.RepetitionRolling,
                                                    a.RepetitionBlinking};
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const std::string text = profile::GetString(AdvertiseFile(), Indexed("Riga", i), kNumberKeys[k], "");
            const std::optional<double> number = WholeTextNumber(text, {});
            // The key's own text is shown when it rounds to the stored value: "2.5" beside a
            // stored 2 appears as "2.5". A key of "300" beside a stored 0 does not match, and the
            // box stays empty.
            const bool taken = number && RoundHalfEven(*number) == values[k];
            ShowBoxText(*boxes[k], taken ? text : "");
        }
        ShowBoxText(*l.txtMessageRolling, a.MessageRolling);
        ShowBoxText(*l.txtMessageBlinking, a.MessageBlinking);
    }
}

bool frmAdvertiseMsg::ReadLine(int i, AdvertiseLine& line) const {
    const Line& l = lines[static_cast<std::size_t>(i)];
    const int mode = l.cbxModo->currentIndex();
    // A combo box with nothing chosen has index -1, which must be refused before the cast to a
    // byte below.
    if (mode < 0 || mode >= kModes) return false;
    const std::optional<std::uint8_t> tr = ByteIn(*l.txtTimeoutRolling);
    // A box is read only when the ones before it passed, so the last result, rb, stands for all
    // four.
    const std::optional<std::uint8_t> tb = tr ? ByteIn(*l.txtTimeoutBlinking) : std::nullopt;
    const std::optional<std::uint8_t> rr = tb ? ByteIn(*l.txtRepetitionRolling) : std::nullopt;
    const std::optional<std::uint8_t> rb = rr ? ByteIn(*l.txtRepetitionBlinking) : std::nullopt;
    if (!rb) return false;
    const std::string rolling = FromQt(l.txtMessageRolling->text());
    const std::string blinking = FromQt(l.txtMessageBlinking->text());
    const ModeInput in{StrToDbl(FromQt(l.txtTimeoutRolling->text())),
                       StrToDbl(FromQt(l.txtTimeoutBlinking->text())),
                       StrToDbl(FromQt(l.txtRepetitionRolling->text())),
                       StrToDbl(FromQt(l.txtRepetitionBlinking->text())),
                       !rolling.empty(),
                       !blinking.empty()};
    // Only a broken mode rule shows a message box here; a bad number returns false without one,
    // and SaveConf puts the error text in the status line.
    if (!ModeRuleHolds(mode, in)) {
        Ui().MessageBox(GetLangText("Errori", "AdvertiseMsgErr"), kMbOkOnly | kMbExclamation, "");
        return false;
    }
    // The caller's line is written only now, after every check has passed.
    line = AdvertiseLine{static_cast<std::uint8_t>(mode), *tr, *tb, *rr, *rb, rolling, blinking};
    return true;
}

bool frmAdvertiseMsg::SetAdvertiseMsg() {
    std::array<AdvertiseLine, kAdvertiseLines> read{};
    for (int i = 0; i < kAdvertiseLines; ++i) {
        if (!ReadLine(i, read[static_cast<std::size_t>(i)])) return false;
    }
    gaAdvertise = read;
    return true;
}

// Compares what SetAdvertiseMsg has just taken with the copy SaveConf made before it. Without a
// difference nothing is asked.
bool frmAdvertiseMsg::TestChange() {
    if (gaAdvertise != gaAdvertiseSaved && !AskSaveChanges()) gaAdvertise = gaAdvertiseSaved;
    return true;
}

bool frmAdvertiseMsg::SaveConf(bool bAsk) {
    // The copy must be made before SetAdvertiseMsg overwrites gaAdvertise; TestChange and the
    // failed write below both go back to it.
    gaAdvertiseSaved = gaAdvertise;
    if (!SetAdvertiseMsg()) {
        ShowStatusText("", GetLangText("Errori", "8"));
        return false;
    }
    // A No does not stop the save: TestChange has put the former lines back, they are written
    // again and the result is true. After a No, cmdSend_Click therefore goes on with the former
    // lines.
    if (bAsk) TestChange();
    if (!SaveAdvertise()) {
        // Memory keeps what the file holds, so nothing unsaved is sent.
        gaAdvertise = gaAdvertiseSaved;
        ShowStatusText("", GetLangText("Errori", "filewrite") + " " + AdvertiseFile().filename().string());
        return false;
    }
    ShowStatusMsg("", "");
    return true;
}

void frmAdvertiseMsg::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    (void)CmdLoadAdvertise();  // a refusal is the builder's to tell
}

void frmAdvertiseMsg::cmdSave_Click() { (void)SaveConf(false); }

void frmAdvertiseMsg::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true)) return;
    (void)CmdSendAdvertise();
}

void frmAdvertiseMsg::UnloadSave() { (void)SaveConf(true); }

}  // namespace corvadet::ui
