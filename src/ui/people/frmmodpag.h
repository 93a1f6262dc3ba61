// The payment modes window: one payment mode of ModPag.txt at a time (name,
// option bits, two amounts and a number), and for the modes that stand for a
// kind of meal ticket (6 to 39) the amount of each ticket denomination, kept in
// TicketAmount.txt; the load and send of both tables and the deletion of the
// register's meal-ticket data.
//
// A denomination edit lives in its box until the entry is saved: on the pick of
// another denomination or payment mode, Save, Send and the close. Showing a
// payment mode always starts with no denomination shown.
#pragma once

#include <cstdint>
#include <string>

#include "store/records.h"
#include "ui/core/tableeditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmModPag : public TableEditor {
public:
    static constexpr int kLabels = 7;

    frmModPag();

    void InitForm() override;

    bool SaveConf(bool bAsk, const std::string& entry) override;
    bool TestChange() override;

    void cbxTagliTicket_Click();
    void cmdDelTicketData_Click();

    QLineEdit* txtP520 = nullptr;
    QCheckBox* chkP521A = nullptr;
    QCheckBox* chkP521D = nullptr;
    QCheckBox* chkP521E = nullptr;
    QCheckBox* chkP521F = nullptr;
    QCheckBox* chkP521G = nullptr;
    QCheckBox* chkP521H = nullptr;
    QLineEdit* txtP522 = nullptr;
    QLineEdit* txtP523 = nullptr;
    QLineEdit* txtP524 = nullptr;
    QGroupBox* frameTicket = nullptr;
    QComboBox* cbxTagliTicket = nullptr;
    QLineEdit* txtTicketAmount = nullptr;
    QPushButton* cmdDelTicketData = nullptr;

    // The denomination shown (1 to gnNumTagliTicket), 0 for none.
    int nCurTicket = 0;
    // The amount record of the denomination shown.
    TicketAmountRec TicketRec;
    // The amount box as shown or last saved; "" with no denomination.
    std::string strTicketAmountShown;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void EntryChanged() override;
    bool SetOwnFields(TableRecord& rec) override;

private:
    QWidget* BuildFrames();
    // The labels, boxes and the delete button as the payment mode shown and
    // the model allow.
    void ApplyTicketGates();
    // No denomination shown; nothing saved.
    void ClearTicket();
    // The meal-ticket kind of the payment mode shown; 0 for a mode without tickets.
    int TicketKind() const;

    bool editsDropped_ = false;  // the last change question was answered No
};

}  // namespace corvadet::ui
