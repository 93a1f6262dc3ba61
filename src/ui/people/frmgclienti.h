// The customer groups window: one group of ClientG.txt at a time, chosen by
// its number, with its description; the load and send of every group; the
// deletion of all groups, or of a range of them, in the register (the file
// keeps its groups).
//
// The buttons work on the group shown. Load and Send leave no group shown;
// Send queues nothing when the group shown could not be written. A range
// passes as one to three digits naming a group (1 to gnNumClientGroups) and is
// sent as typed ("007").
#pragma once

#include <string>

#include "store/clientgroups.h"
#include "ui/core/tableeditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmGClienti : public TableEditor {
public:
    frmGClienti();

    void Load() override;
    void InitForm() override;

    void cmdLoad_Click() override;
    void cmdSend_Click() override;
    void cmdDel_Click();

    // Both ends of a range name a group, as one to three digits; otherwise
    // the status message Msg "8" - Msg1 "6" and false. From may be above To.
    bool TestLimiti(const std::string& strFrom, const std::string& strTo) const;

    QLabel* lblGroupCode = nullptr;
    QLabel* lblGroupDesc1 = nullptr;
    QLineEdit* txtGroupDesc1 = nullptr;
    QPushButton* cmdDel = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    std::string RangeEntryText() const override;

private:
    QWidget* BuildFrames();

    ClientGroupsM objGroups_;
};

}  // namespace corvadet::ui
