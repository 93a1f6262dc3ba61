// The multiple-function keys window: the keys of FunMul.txt one at a time,
// each a code, two flags and a sequence of 60 steps, every step one register
// function chosen by name from the model's function table (the function-code
// file of the model and language, in the current directory).
//
// The steps are edited in the key's record as they are chosen or cleared;
// the change question compares them with the record as read or last written.
// A send first deletes the range of keys in the register, then sends it; the
// range may lie within 1 to 250 only. The deletion button deletes a range in
// the register after asking, and leaves FunMul.txt as it is.
#pragma once

#include <cstdint>
#include <string>

#include "ui/core/tableeditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvadet::ui {

class frmFMult : public TableEditor {
public:
    static constexpr int kLabels = 4;
    // The highest key number the register takes in a range.
    static constexpr std::int16_t kRangeLimit = 250;

    frmFMult();

    // Captions, the function table, the function list and the key list.
    void InitForm() override;
    // The key chosen, read again.
    void ShowConf() override;
    // The step list from the current record, the chosen row kept.
    void ShowFunzioni();

    // The chosen function into the chosen step.
    void cbxFunzione_Click();
    // The chosen step emptied.
    void cmdDel_Click();
    // Deletes the range of keys in the register, after asking.
    void cmdDelArc_Click();
    void cmdLoad_Click() override;

    QLineEdit* txtCodice = nullptr;
    QCheckBox* chkFlagA = nullptr;
    QCheckBox* chkFlagB = nullptr;
    QListWidget* lbxFunzioni = nullptr;
    QComboBox* cbxFunzione = nullptr;
    QPushButton* cmdDel = nullptr;
    QLabel* txtWarning = nullptr;
    QPushButton* cmdDelArc = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void ShowOwnFields(const TableRecord& rec) override;
    void ClearOwnFields() override;
    bool OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const override;

private:
    QWidget* BuildFrames();
    // Step `row` (from 0) of the current record takes function `code`.
    void SetStep(int row, int code);
};

}  // namespace corvadet::ui
