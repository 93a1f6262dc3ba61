// The discounts and surcharges window: the entries of ScoMag.txt one at a
// time, and beside them the register-wide discount parameters of the settings
// record (P4101A, P4101B, P4111 1 to 6).
//
// Bit A of an entry's type flags (P421) says what its two values hold: ticked,
// money amounts; clear, percentages in hundredths (at most 100.00). Neither
// may be negative: the eight digits of the field could not hold it.
//
// Its save always takes the register-wide parameters too, also with no entry
// chosen: they are checked and written to Cassa.txt; when one fails nothing
// is written, not even a valid entry, and the settings record keeps what the
// file holds. The change question covers the entry and the parameters
// together, and No drops the edits of both.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/core/tableeditor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmScoMag : public TableEditor {
public:
    static constexpr int kLabels = 10;
    static constexpr int kP4111Boxes = 6;

    frmScoMag();

    void InitForm() override;
    // The register-wide parameters and the entry list, no entry chosen.
    void ShowConf() override;
    // The register-wide parameter boxes into the settings record; false when
    // any failed (each failing value keeps its old content).
    using TableEditor::SetConf;
    [[nodiscard]] bool SetConf();
    // The entry `entry` ("" = none) and the register-wide parameters, checked
    // and written.
    [[nodiscard]] bool SaveConf(bool bAsk, const std::string& entry) override;
    bool TestChange() override;

    void cmdConfForm_Click();

    QLineEdit* txtP420 = nullptr;
    std::array<QCheckBox*, 5> chkP421{};  // chkP421A (128) to chkP421E (8)
    QLineEdit* txtP423 = nullptr;
    QLineEdit* txtP422 = nullptr;
    QLineEdit* txtP4101A = nullptr;
    QLineEdit* txtP4101B = nullptr;
    std::array<QLineEdit*, kP4111Boxes> txtP4111{};
    // Parameters not edited here: always hidden.
    QLineEdit* txtP4102 = nullptr;
    QLineEdit* txtP4112 = nullptr;
    QLineEdit* txtP4122 = nullptr;
    QPushButton* cmdConfForm = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void ShowOwnFields(const TableRecord& rec) override;
    void ClearOwnFields() override;
    bool SetOwnFields(TableRecord& rec) override;
    bool OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const override;

private:
    QWidget* BuildFrames();
    void ShowWide();
};

}  // namespace corvadet::ui
