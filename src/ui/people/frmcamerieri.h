// The waiters window: one waiter name of Camerieri.txt at a time, chosen by
// its number; the load and send of the whole table; the read, write and clear
// of a waiter card in the register, whose values it shows in its card frame.
//
// A load keeps the waiter shown until the table has arrived. The card
// buttons need no waiter chosen.
#pragma once

#include <cstdint>

#include "ui/core/tableeditor.h"

class QGroupBox;
class QLineEdit;

namespace corvadet::ui {

class frmCamerieri : public TableEditor {
public:
    static constexpr int kLabels = 8;

    frmCamerieri();

    void InitForm() override;

    QLineEdit* txtP330 = nullptr;
    QGroupBox* Frame3 = nullptr;  // the card
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtChiave = nullptr;
    QLineEdit* txtClienti = nullptr;
    QLineEdit* txtArticoli = nullptr;
    QLineEdit* txtVendite = nullptr;
    QLineEdit* mskData = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;

private:
    QWidget* BuildFrames();
};

}  // namespace corvadet::ui
