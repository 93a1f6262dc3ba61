// The loyalty circuits window: the ten slots of CirCli.txt, each a circuit
// code of digits and "*" with the loyalty line (0 to 2) that applies to it, one
// slot at a time; the subtotal's loyalty lines (SubFid.txt) in the loyalty-lines
// dialog; the load and send of both, for a register whose P019_1 has the
// loyalty extension (bit 0x40).
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/core/tableeditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmFidelizza : public TableEditor {
public:
    frmFidelizza();

    void InitForm() override;

    // True for an empty code and for one of digits and "*" only.
    static bool CheckCirc(std::string_view code);

    void cmdAzzera_Click();
    void cmdFidSbt_Click();
    void cmdSend_Click() override;

    QGroupBox* fmeCircolarita = nullptr;
    QGroupBox* fmeFidelizzaSbt = nullptr;
    QLabel* lblSlot = nullptr;
    QLabel* lblCircolarita = nullptr;
    QLabel* lblLineaFid = nullptr;
    QLineEdit* txtCircolarita = nullptr;
    QLineEdit* txtLineaFid = nullptr;
    QPushButton* cmdAzzera = nullptr;
    QPushButton* cmdFidSbt = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;

private:
    QWidget* BuildFrames();
};

}  // namespace corvadet::ui
