/*
 * Runs a dialog through exec, or, when a driver is installed, shows it and lets the driver answer
 * in the user's place.
 */
#include "ui/core/modal.h"

#include <QDialog>

#include <utility>

namespace corvadet::ui {

namespace {
ModalDriver gDriver;
}

int RunModal(QDialog& dialog) {
    if (!gDriver) return dialog.exec();
    // Without exec, a dialog hidden with no answer must still read as Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    gDriver(dialog);
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

void SetModalDriver(ModalDriver driver) { gDriver = std::move(driver); }

}  // namespace corvadet::ui
