// Modal dialogs: the one place a window waits for the user.
//
// Every modal dialog of the program (start dialog, text entry, pick list, font
// choice, later windows' own) is run through RunModal. A test installs a
// driver that plays the user: it gets the dialog shown (nothing blocks), works
// its controls, and the dialog's result is what it left.
#pragma once

#include <functional>

class QDialog;

namespace corvadet::ui {

using ModalDriver = std::function<void(QDialog&)>;

// Shows `dialog` modally and returns its result (QDialog::Accepted or
// Rejected). With a driver: the dialog is shown, the driver runs, and a
// dialog it leaves open is closed as by its close box (Rejected).
int RunModal(QDialog& dialog);

// Installs a driver (tests); an empty one lets the user answer again.
void SetModalDriver(ModalDriver driver);

}  // namespace corvadet::ui
