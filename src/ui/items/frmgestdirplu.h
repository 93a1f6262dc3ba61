// The direct PLU keys window: which PLU item each direct key of the register
// holds (DirPLU.txt), chosen from the codes of the PLU file.
//
// There is no save step: choosing a code writes the key's record at once, and
// choosing a key writes its record back as read (the code list's click after
// the key's code is selected). The code list is built once, when the window
// loads, from the PLU file GetPLUNum counted; codes added to it later show
// when the window is opened again. The refresh after a load only clears the
// two choices, so the user picks a key again to see its new code.
#pragma once

#include "store/records.h"
#include "ui/core/editorwindow.h"

class QComboBox;
class QLabel;

namespace corvadet::ui {

class TextRowsModel;

class frmGestDirPLU : public EditorWindow {
public:
    frmGestDirPLU();

    // Captions, the key numbers and the PLU codes.
    void InitForm() override;
    // Neither a key nor a code chosen.
    void ShowConf() override;
    // Nothing to read or write: every pick is in the file already.
    bool SetConf() { return true; }
    // The item of the code list that holds the current record's code: 0 for a
    // blank code, -1 when no item does.
    int GetCodDirPLU() const;

    void cbxNumDirPLU_Click();
    void cbxCodDirPLU_Click();
    void cmdLoad_Click() override;
    void cmdSend_Click() override;

    QLabel* lblNumDirPLU = nullptr;
    QComboBox* cbxNumDirPLU = nullptr;
    QLabel* lblCodDirPLU = nullptr;
    QComboBox* cbxCodDirPLU = nullptr;

private:
    QWidget* BuildFrames();
    // The codes of the PLU file, trimmed, in file order, behind item 0.
    void FillCodes();
    // The chosen code into the chosen key's record; false, told in the status
    // bar, when the record could not be written.
    bool WriteKey();

    DirPLURec rec_;
    TextRowsModel* codes_ = nullptr;
};

}  // namespace corvadet::ui
