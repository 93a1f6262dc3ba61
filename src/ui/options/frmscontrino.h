// The receipt options: the option bytes P020A to P020D, P030 with its second
// byte P030_1, and the numbers P031, P032 and P033.
//
// Which P020 options exist at all is the capability model's P020 rule (a box
// of an option that does not exist is hidden, yet carries its bit as it was
// shown); which boxes and fields the model may change, its capabilities (a
// greyed field is still shown, checked and saved). Bits without a control are
// written 0.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui/options/parampage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace corvadet::ui {

class frmScontrino : public ParameterPage {
public:
    frmScontrino();

    void InitForm() override;

    static std::span<const ParamRow> PageRows();

    // The check box named `name` ("chkP020AC"); nullptr when the page has none.
    QCheckBox* Check(std::string_view name) const;

    QTabWidget* sstOpSco = nullptr;
    QComboBox* cbxP030B = nullptr;
    QComboBox* cbxP030C = nullptr;
    QLineEdit* txtP031 = nullptr;
    QLineEdit* txtP032 = nullptr;
    QLineEdit* txtP033 = nullptr;

protected:
    bool QueueLoad() override;
    bool QueueSend() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildP020Tab();
    QWidget* BuildP030Tab();
};

}  // namespace corvadet::ui
