/*
 * Shows a message box described by a packed style number and returns the matching result code. The
 * style is split into buttons, icon and default button, which are translated to their Qt
 * counterparts, and the button clicked is translated back. An installed answerer replies instead,
 * and then no box is created.
 */
#include "ui/core/msgbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

#include "core/uihost.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

MsgBoxAnswerer gAnswerer;

// The style holds three separate bit fields: 292 splits into 4 for the buttons, 32 for the icon
// and 256 for the default button.
constexpr int kButtonMask = 7;
constexpr int kIconMask = 0x70;
constexpr int kDefaultButtonMask = 0x300;  // 256: second button, 512: third
constexpr int kDefaultButtonStep = 256;

struct Button {
    QMessageBox::StandardButton qt;
    int result;
};

// The order of each list matters: the default button is counted by it, and EscapeResult falls back
// on its first entry. An unknown button code gives a lone OK, so the list is never empty.
std::vector<Button> ButtonsOf(int style) {
    using SB = QMessageBox::StandardButton;
    switch (style & kButtonMask) {
        case kMbOkCancel:
            return {{SB::Ok, kMbResOk}, {SB::Cancel, kMbResCancel}};
        case kMbAbortRetryIgnore:
            return {{SB::Abort, kMbResAbort}, {SB::Retry, kMbResRetry}, {SB::Ignore, kMbResIgnore}};
        case kMbYesNoCancel:
            return {{SB::Yes, kMbResYes}, {SB::No, kMbResNo}, {SB::Cancel, kMbResCancel}};
        case kMbYesNo:
            return {{SB::Yes, kMbResYes}, {SB::No, kMbResNo}};
        case kMbRetryCancel:
            return {{SB::Retry, kMbResRetry}, {SB::Cancel, kMbResCancel}};
        default:
            return {{SB::Ok, kMbResOk}};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & kIconMask) {
        case kMbCritical:
            return QMessageBox::Critical;
        case kMbQuestion:
            return QMessageBox::Question;
        case kMbExclamation:
            return QMessageBox::Warning;
        case kMbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The answer of a box closed without a button.
int EscapeResult(const std::vector<Button>& buttons) {
    // Cancel comes before No, and the first button is the last resort: Yes/No gives No,
    // Abort/Retry/Ignore gives Abort.
    for (const Button& b : buttons)
        if (b.result == kMbResCancel) return kMbResCancel;
    for (const Button& b : buttons)
        if (b.result == kMbResNo) return kMbResNo;
    return buttons.front().result;
}

}  // namespace

int ShowMsgBox(QWidget* parent, const std::string& prompt, int style, const std::string& title) {
    if (gAnswerer) return gAnswerer({prompt, style, title});

    const std::vector<Button> buttons = ButtonsOf(style);
    QMessageBox box(parent);
    box.setIcon(IconOf(style));
    box.setWindowTitle(title.empty() ? QCoreApplication::applicationName() : ToQt(title));
    box.setText(ToQt(prompt));
    QMessageBox::StandardButtons all;
    for (const Button& b : buttons) all |= b.qt;
    box.setStandardButtons(all);
    // 512 / 256 = 2 picks the third button. An index past the end, such as 2 with only Yes and No,
    // falls back to the first.
    const std::size_t defaultIndex = static_cast<std::size_t>((style & kDefaultButtonMask) / kDefaultButtonStep);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].qt);

    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Compared by button object, since each standard button belongs to one entry of the list; with
    // no match the box counts as closed without an answer.
    for (const Button& b : buttons)
        if (clicked != nullptr && clicked == box.button(b.qt)) return b.result;
    return EscapeResult(buttons);
}

void SetMsgBoxAnswerer(MsgBoxAnswerer answerer) { gAnswerer = std::move(answerer); }

}  // namespace corvadet::ui
