// The price/weight barcode codes window: the eleven slots of PrezPeso.txt,
// each an eight-digit code, one slot at a time.
//
// Its texts are keyed by control name in a section named after the window,
// an empty text set as it stands (nothing hidden). A code is 1 to 8 decimal
// digits, stored zero-filled to eight; anything else (a sign, a decimal
// point, letters, nothing) fails the slot, which keeps its old code.
#pragma once

#include <cstdint>

#include "ui/core/tableeditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmCodiciPrezzoPeso : public TableEditor {
public:
    static constexpr std::int16_t kSlots = 11;

    frmCodiciPrezzoPeso();

    // Captions by control name.
    void InitForm() override;
    // The slot list from the file, no slot chosen.
    void ShowConf() override;

    // The code of the slot shown becomes "00000000" (saved with the slot).
    void cmdAzzera_Click();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lblSlot = nullptr;
    QLineEdit* txtCodice = nullptr;
    QPushButton* cmdAzzera = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void ShowOwnFields(const TableRecord& rec) override;
    void ClearOwnFields() override;
    bool SetOwnFields(TableRecord& rec) override;
    bool OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const override;

private:
    QWidget* BuildFrames();
};

}  // namespace corvadet::ui
