// The currencies window: one currency of Valute.txt at a time (exchange rate,
// setting, text), its load and send; and the program's number of currency
// decimals, which applies to every window as soon as it is typed and is kept
// in the base folder's config.ini. A load keeps the currency shown.
#pragma once

#include <cstdint>

#include "ui/core/tableeditor.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmValute : public TableEditor {
public:
    static constexpr int kLabels = 4;

    frmValute();

    void InitForm() override;

    // The decimals typed: applied to the whole program and written to
    // config.ini at once.
    void txtCurrencyDecimals_Change();

    QLineEdit* txtP531 = nullptr;
    QLineEdit* txtP530 = nullptr;
    QComboBox* cbxP532 = nullptr;
    QLabel* lblCurrencyDecimals = nullptr;
    QLineEdit* txtCurrencyDecimals = nullptr;
    QLabel* lblWarningCurrDec = nullptr;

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
