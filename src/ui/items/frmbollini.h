// The stamps window: the entries of Bollini.txt, one at a time; each holds
// the type P430 and four rows of two values, P431 and P432.
//
// The type decides how the four P431 values read: type 0 makes them money
// amounts in the money scale, type 1 whole numbers. A stored type the list
// does not offer shows no item and is written back as it was unless the user
// picks one.
#pragma once

#include <array>
#include <cstdint>

#include "ui/core/tableeditor.h"

class QComboBox;
class QLineEdit;

namespace corvadet::ui {

class frmBollini : public TableEditor {
public:
    static constexpr int kRows = 4;

    frmBollini();

    void InitForm() override;
    // The entries from the file, none chosen.
    void ShowConf() override;

    QComboBox* cbxP430 = nullptr;
    std::array<QLineEdit*, kRows> txtP431{};
    std::array<QLineEdit*, kRows> txtP432{};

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
