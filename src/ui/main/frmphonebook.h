// The phone book window: the connection names of the shop's dial-up registers
// with their numbers, added, changed and deleted in PhoneBook.ini.
//
// Typing a name looks it up (a name found shows its number and may be
// deleted; a new one may be added); choosing a name from the list makes it
// the one to change or delete. Every button writes the file at once; nothing
// is kept in the window that the file does not hold.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmPhoneBook : public QDialog {
public:
    explicit frmPhoneBook(QWidget* parent = nullptr);

    // Appearance, the names of the book in file order, nothing chosen, texts.
    void Load();
    void InitForm();

    // Typing in the name box (its line's textEdited).
    void cbxConnection_Change();
    // A name chosen from the list (activated).
    void cbxConnection_Click();
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

    QComboBox* cbxConnection = nullptr;
    QLineEdit* txtPhoneNumber = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblConnection = nullptr;
    QLabel* lblPhoneNumber = nullptr;

private:
    std::string Name() const;
    std::string Number() const;
    // Writes one entry; a failed write is said, and false.
    bool Write(const std::string& name, const std::string& number, int index);
    // Nothing chosen: only typing a name is possible.
    void NothingChosen();
};

// The tools menu's entry: the run's one window, modeless over `mainWindow`,
// created and loaded on first use, brought to the front when it is open.
void ShowPhoneBookWindow(QWidget* mainWindow);
// The window while it is open, else nullptr.
frmPhoneBook* PhoneBookWindow();

}  // namespace corvadet::ui
