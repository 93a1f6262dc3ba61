// The text-entry dialog: one line of text, confirmed with OK.
//
// The caller sets the caption (and, for a code, the echo of the box), runs it
// with RunModal and reads Text() afterwards: the text confirmed with OK, empty
// when the dialog was closed any other way.
#pragma once

#include <QDialog>

#include <string>

class QEvent;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmTextBox : public QDialog {
public:
    // Centred over `mainWindow` (the screen when it is not shown).
    explicit frmTextBox(QWidget* mainWindow = nullptr);

    // OK: keeps the box's text and closes the dialog.
    void cmdOK_Click();

    // The text confirmed with OK; "" otherwise.
    const std::string& Text() const { return strText_; }

    QLineEdit* txtText = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::string strText_;
};

}  // namespace corvadet::ui
