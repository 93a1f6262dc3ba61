// The register-wide options P510 to P519: two flags of P510, four money
// amounts (P511, P512, P518, P519), the rounding step P513, three texts and
// seven option bits of P517.
//
// The amounts are shown in currency units and stored as digits of the minor
// unit, 0 to 99999999. Which bits of P517 a register has depends on its
// release; a hidden or disabled box still carries the bit it was shown.
#pragma once

#include <span>

#include "ui/options/parampage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace corvadet::ui {

class frmGlbCassa : public ParameterPage {
public:
    frmGlbCassa();

    void InitForm() override;

    static std::span<const ParamRow> PageRows();

    QCheckBox* chkP510A = nullptr;
    QCheckBox* chkP510B = nullptr;
    QLineEdit* txtP511 = nullptr;
    QLineEdit* txtP512 = nullptr;
    QComboBox* cbxP513 = nullptr;
    QLineEdit* txtP514 = nullptr;
    QLineEdit* txtP515 = nullptr;
    QLineEdit* txtP516 = nullptr;
    QCheckBox* chkP517[7] = {};  // bits A to G
    QLineEdit* txtP518 = nullptr;
    QLineEdit* txtP519 = nullptr;

protected:
    bool QueueLoad() override;
    bool QueueSend() override;

private:
    QWidget* BuildFrames();
};

}  // namespace corvadet::ui
