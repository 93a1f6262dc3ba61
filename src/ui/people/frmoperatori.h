// The operators window: one operator of Operatori.txt at a time, chosen by
// its number: two codes, a name and the right bits of three flags; the load
// and send of the whole table; the read, write and clear of an operator card,
// whose codes, flags and date it shows in the operator's own fields.
//
// Operator 1's first two flags can be seen, not changed. A right the model
// lacks stays greyed with the bit it holds. The card buttons serve one
// register only: they are enabled while an operator is shown and exactly one
// register is enabled.
#pragma once

#include <array>
#include <cstdint>

#include "ui/core/tableeditor.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace corvadet::ui {

class frmOperatori : public TableEditor {
public:
    static constexpr int kLabels = 5;
    static constexpr int kFlagBoxes = 19;

    frmOperatori();

    void InitForm() override;

    QLineEdit* txtP320C = nullptr;
    QLineEdit* txtP320S = nullptr;
    QLineEdit* txtP321 = nullptr;
    QGroupBox* Frame5 = nullptr;  // flag 1
    QGroupBox* Frame4 = nullptr;  // flag 2
    QGroupBox* Frame3 = nullptr;  // flag 3
    QGroupBox* Frame6 = nullptr;  // the card
    QLineEdit* mskData = nullptr;
    // chkP322AA ... chkP322CF, in the order of the flags and their bits.
    std::array<QCheckBox*, kFlagBoxes> chkP322{};

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void EntryChanged() override;

private:
    QWidget* BuildFrames();
    // Read, Write and Clear: an operator shown and one register enabled.
    void EnableCardButtons();
};

}  // namespace corvadet::ui
