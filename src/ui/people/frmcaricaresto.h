// The change float window: the number of pieces of each coin or note the
// register holds as change (RResto.txt), one denomination at a time; a reset
// of the one shown or of all of them; the send to the register, for a
// register whose P019 has the change float (bit 0x08). There is no load.
#pragma once

#include <cstdint>

#include "ui/core/tableeditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmCaricaResto : public TableEditor {
public:
    frmCaricaResto();

    void InitForm() override;

    void cmdSend_Click() override;
    void cmdReset_Click();
    void cmdResetAll_Click();

    QLabel* lblTaglioCoin = nullptr;
    QLabel* lblNumPezzi = nullptr;
    QLineEdit* txtNumPezzi = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdResetAll = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void EntryChanged() override;

private:
    QWidget* BuildFrames();
    // The box ready to be typed over.
    void FocusPieces();
};

}  // namespace corvadet::ui
