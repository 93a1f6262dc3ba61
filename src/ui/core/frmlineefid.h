// The loyalty-lines dialog: edits, modally, one set of three loyalty lines
// (type, calculation, two steps, two thresholds, two values).
//
// The caller hands the lines in through gFidLines and names what they belong
// to in gstrFidLinesSource, runs the dialog (RunLineeFid) and takes the lines
// back from gFidLines, which changed only when the user pressed OK on valid
// lines that differ and answered Yes to the change question. The dialog
// works on a copy and reads or writes no file. Its close box is Cancel.
#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "store/records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

inline constexpr int kFidLines = 3;

// The lines handed in and, on confirmation, handed back.
inline std::array<FidLineRec, kFidLines> gFidLines;
// What the lines belong to, shown in the dialog.
inline std::string gstrFidLinesSource;

class frmLineeFid : public QDialog {
public:
    explicit frmLineeFid(QWidget* parent = nullptr);

    // InitForm, then ShowConf: every opening starts with no line selected.
    void Load();
    void InitForm();
    void ShowConf();
    // The eight boxes, their labels and cmdClear usable only while a line is selected.
    void SetFieldsState();
    // Line n of the copy into the boxes; false for a line outside 0 to 2.
    bool LoadTmpSlot(int n);
    // The boxes into line n of the copy, each field checked and stored when it
    // passes; false when any failed (the status bar names the line). True with
    // nothing done for a line outside 0 to 2.
    bool SaveTmpSlot(int n);
    // Asks, when the copy differs from gFidLines, whether to keep it; Yes puts
    // it into gFidLines. Always true.
    bool TestChange();

    void cbxLineaFid_Click();
    void cmdClear_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

    const std::array<FidLineRec, kFidLines>& WorkingCopy() const { return work_; }

    QComboBox* cbxLineaFid = nullptr;
    QLineEdit* txtTipo = nullptr;
    QLineEdit* txtCalcolo = nullptr;
    QLineEdit* txtStep1 = nullptr;
    QLineEdit* txtStep2 = nullptr;
    QLineEdit* txtSoglia1 = nullptr;
    QLineEdit* txtSoglia2 = nullptr;
    QLineEdit* txtValore1 = nullptr;
    QLineEdit* txtValore2 = nullptr;
    QLabel* lblLineaFid = nullptr;
    QLabel* lblTipo = nullptr;
    QLabel* lblCalcolo = nullptr;
    QLabel* lblStep1 = nullptr;
    QLabel* lblStep2 = nullptr;
    QLabel* lblSoglia1 = nullptr;
    QLabel* lblSoglia2 = nullptr;
    QLabel* lblValore1 = nullptr;
    QLabel* lblValore2 = nullptr;
    QLabel* lblSourceDesc = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    std::array<FidLineRec, kFidLines> work_;
    int current_ = -1;
};

// Loads the dialog afresh over `parent` and runs it modally (RunModal).
void RunLineeFid(QWidget* parent);

}  // namespace corvadet::ui
