// The options of operators, waiters and customers: P310, bits F to H of
// P311, bits A to C of P050, and the texts P050C and P050P.
//
// The page is usable only for a model with operators (capability 16) or
// waiters (17); otherwise every option and button is disabled and the
// controls' own gates are not applied. The options of P050 and its texts
// need capability 22 besides. No value is ever refused, and the page leaves
// the status panel alone.
#pragma once

#include <functional>
#include <span>

#include "ui/options/parampage.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmOpeCamCli : public ParameterPage {
public:
    frmOpeCamCli();

    void InitForm() override;

    static std::span<const ParamRow> PageRows();
    // Whether the page is usable for a model with these capabilities.
    static bool PageUsable(const std::function<bool(int)>& capability);

    QCheckBox* chkP310 = nullptr;
    QCheckBox* chkP311F = nullptr;
    QCheckBox* chkP311G = nullptr;
    QCheckBox* chkP311H = nullptr;
    QCheckBox* chkP050A = nullptr;
    QCheckBox* chkP050B = nullptr;
    QCheckBox* chkP050C = nullptr;
    QLineEdit* txtP050C = nullptr;
    QLineEdit* txtP050P = nullptr;
    QLabel* lblWarning = nullptr;

protected:
    void ApplyGates() override;
    bool QueueLoad() override;
    bool QueueSend() override;

private:
    QWidget* BuildFrames();
};

}  // namespace corvadet::ui
