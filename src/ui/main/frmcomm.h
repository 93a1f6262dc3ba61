// The communication window: the first child window of an interactive run. The
// user picks the register to work with, its port, the line speed, which
// registers take part in runs, the greeting type, the keyboard lock, the
// phone-book entry of a modem link, the time-out of a whole run and the
// register's own link parameters (kept in its Cassa.txt, read from and sent to
// the register). A change of register, port, enable box or USB box greets the
// register anew.
//
// The boxes of the link parameters are bound to the settings record by one
// table (commbinding.h), which shows them, reads them back with their ranges
// and gates them by the register's capabilities.
#pragma once

#include <vector>

#include "ui/core/childwindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace corvadet::ui {

class frmComm : public ChildWindow {
public:
    static constexpr int kRegisters = 16;
    static constexpr int kBoxesPerRow = 8;
    static constexpr int kPorts = 99;
    static constexpr int kLabels = 17;

    frmComm();

    void Load() override;
    // The first activation greets the current register.
    void Form_Activate();

    // The identity of the register shown in cbIndirizzo, as its last greeting left it.
    void ShowData();
    // The settings record and the greeting type into the boxes.
    void ShowConf();
    // Captions, tool tips, enables, the port and speed lists, the key lock and
    // the run time-out (config.ini [Generiche] commandstimeout, default 1800).
    void InitForm();
    // The phone book's names, the register's entry selected.
    void InitRubrica();
    // Configured and enabled boxes of registers 0 to 15.
    void ShowConfList();
    void SaveCassaAttiva();
    int RestoreCassaAttiva() const { return savedCassa_; }

    // What the user's actions run (a pick or a click, never a change the
    // window makes itself).
    void cbIndirizzo_Click();
    void cbPorta_Click();
    void cbBaud_Click();
    void chkEna_Click(int index);
    void chkUsbVirtual_Click();
    void chkHelloType_Click();
    void chkKeyLock_Click();
    void chkP911AG_Click();
    void chkP911H_Click();
    void txtCmdTimeout_Change();
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdSend_Click();

    QGroupBox* Frame4 = nullptr;
    QLabel* Label1[kLabels] = {};
    QComboBox* cbIndirizzo = nullptr;
    QLabel* lblIdent = nullptr;
    QLabel* lblTipo = nullptr;
    QLabel* lblVersione = nullptr;
    QCheckBox* chkConf[kRegisters] = {};
    QCheckBox* chkEna[kRegisters] = {};
    QComboBox* cbPorta = nullptr;
    QComboBox* cbBaud = nullptr;
    QCheckBox* chkUsbVirtual = nullptr;
    QCheckBox* chkHelloType = nullptr;
    QCheckBox* chkKeyLock = nullptr;
    QLineEdit* txtCmdTimeout = nullptr;
    QComboBox* cbxNumTel = nullptr;

    QGroupBox* fmeParams = nullptr;
    QLineEdit* txtP013 = nullptr;
    QLineEdit* txtP910 = nullptr;
    QLineEdit* txtP921 = nullptr;
    QLineEdit* txtP922N = nullptr;
    QLineEdit* txtP922F = nullptr;
    QLineEdit* txtP922S = nullptr;
    QLineEdit* txtP923 = nullptr;
    QCheckBox* chkP911A = nullptr;
    QCheckBox* chkP911B = nullptr;
    QCheckBox* chkP911C = nullptr;
    QCheckBox* chkP911D = nullptr;
    QCheckBox* chkP911E = nullptr;
    QCheckBox* chkP911G = nullptr;
    QCheckBox* chkP911H = nullptr;
    QCheckBox* chkP911_2A = nullptr;
    QCheckBox* chkP911_2B = nullptr;
    QCheckBox* chkP914 = nullptr;
    QCheckBox* chkP915A = nullptr;
    QCheckBox* chkP915B = nullptr;
    QCheckBox* chkP915C = nullptr;
    QCheckBox* chkP915G = nullptr;
    QCheckBox* chkP915H = nullptr;
    QCheckBox* chkP920 = nullptr;
    QCheckBox* chkP930 = nullptr;
    QGroupBox* fmeService = nullptr;
    QLineEdit* txtMemPages[3] = {};
    QLabel* lblMemPages[3] = {};

    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSend = nullptr;

protected:
    void Form_Unload() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildRegisters();
    void BuildLine();
    void BuildParams();
    void Connect();

    // Reads every box into the settings; false when a value was out of range
    // (it is not stored; the others are).
    bool SetCommData();
    // The current register's entry of the register list from the settings.
    void SetCassaEntry();
    // Saves the boxes into Cassa.txt, asking first when `ask`; refused values
    // save nothing and are told in the status bar.
    void SaveCommConf(bool ask);
    void SelectPhoneBookEntry();
    void ShowPhoneBook(bool shown);
    void ShowCmdTimeout();
    void ReInit(int index);

    bool skipSave_ = false;
    bool activated_ = false;
    int savedCassa_ = 0;
    std::vector<int> phoneKeys_;  // the PhoneBook.ini key of each row of cbxNumTel
};

// The window shown shows the identity of its register (the engine's call after
// a greeting); nothing when the communication window is not the one shown.
void ShowCommWindowData();

}  // namespace corvadet::ui
