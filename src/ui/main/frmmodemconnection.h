// The modem dialler window: the working register's number, its phone-book
// connection and number, and how the dial goes; Abort stops a dial or hangs a
// connection up.
//
// Shown modally by the port opener on a modem link and by the main window's
// "Modem" panel. Each time it becomes active while not connected it dials
// (link/modem.h does the dial; the window shows it). While a dial runs the
// window cannot be closed: a close request acts as Abort.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmModemConnection : public QDialog {
public:
    explicit frmModemConnection(QWidget* parent = nullptr);

    // Appearance, centred over the main window, the dialler's state afresh,
    // texts, the register, connection and number of its phone-book entry.
    void Load();
    // Captions from the language file; the three boxes emptied.
    void InitForm();
    // Dials unless connected, with the status shown around the dial.
    void DialConnection();
    void cmdAbort_Click();
    // The exit path's unload: stops a dial running and closes the window.
    void Unload();

    QLineEdit* txtIndCassa = nullptr;
    QLineEdit* txtConnection = nullptr;
    QLineEdit* txtConnNumber = nullptr;
    QPushButton* cmdAbort = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblIndCassa = nullptr;
    QLabel* lblSelectConnection = nullptr;

    // Closing (its frame, Escape): refused while a dial runs, which it stops.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void SetStatus(const char* key);
};

// The dialler window modally over `mainWindow`, created and loaded for the
// show and unloaded when it closes. Nothing while it is shown already.
void ShowModemConnectionWindow(QWidget* mainWindow);
// The window while it is shown, else nullptr.
frmModemConnection* ModemConnectionWindow();

}  // namespace corvadet::ui
