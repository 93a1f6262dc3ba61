// The range dialog: a lower and an upper bound asked for before a range report
// or a range zeroing is queued. The caller sets the defaults and either the
// report token or the caption, runs Load and the dialog modally (AskRange does
// all of it), and reads bOk, then strFrom and strTo.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmRange : public QDialog {
public:
    explicit frmRange(QWidget* mainWindow = nullptr);

    // The caller's report token: the daily and period PLU reports' tokens
    // choose their captions.
    std::string strToken;
    // The bounds: the defaults shown at Load, the user's values after OK.
    std::string strFrom;
    std::string strTo;
    // True when the dialog was closed with OK.
    bool bOk = false;

    // Appearance, centred placement, captions; bOk false and the bounds shown.
    void Load();
    void InitForm();

    // OK: each bound trimmed, one blank when empty. A bound holding ":" or ";"
    // would end the code or the command it goes into: it is refused and the
    // dialog stays open.
    void cmdOk_Click();
    void cmdCancel_Click();

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QLabel* Label1[2] = {nullptr, nullptr};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QWidget* mainWindow_ = nullptr;
};

// Runs the dialog over `mainWindow` with the defaults `first` and `last`; the
// caption is the PLU report's of `token`, or `caption` when not empty. True on
// OK, with the confirmed bounds in `first` and `last`.
bool AskRange(QWidget* mainWindow, const std::string& token, std::string& first, std::string& last,
              const std::string& caption);

}  // namespace corvadet::ui
