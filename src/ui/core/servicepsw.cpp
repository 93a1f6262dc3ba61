/*
 * Runs the text-entry dialog modally, hands the comparison's result to the capability model, then
 * reports it to the user and the caller.
 */
#include "ui/core/servicepsw.h"

#include <QLineEdit>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/text.h"
#include "core/uihost.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/textbox.h"

namespace corvadet::ui {

bool GestServicePsw(QWidget* mainWindow) {
    frmTextBox prompt(mainWindow);
    SetWindowCaption(prompt, GetLangText("Service", "code"));
    prompt.txtText->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*".
    prompt.txtText->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    RunModal(prompt);

    // Closing the dialog without OK leaves Text() empty, so it counts as a wrong code.
    const bool accepted = ToUpperAscii(prompt.Text()) == kServiceCode;
    ConfigLevel::Instance().ServiceMode(accepted);
    if (accepted) {
        Ui().MessageBox(GetLangText("Service", "active"), kMbOkOnly | kMbInformation, "");
    } else {
        Ui().MessageBox(GetLangText("Service", "wrongpw"), kMbOkOnly | kMbExclamation, "");
    }
    return accepted;
}

}  // namespace corvadet::ui
