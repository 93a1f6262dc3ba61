// The PLU archive options (the option byte P210, the code length P211 and the
// number P212), and a panel that deletes PLU items and offers in the register:
// all of them, or a range of PLU codes and a range of offer numbers.
//
// Unlike the other parameter pages it saves without a question or a status
// message (even when nothing changed), and its Load, Send and Delete leave
// the register's enabled flag to the step over the registers. Without the PLU
// capability its buttons and option bits are greyed, yet P211, P212 and the
// delete panel work and closing the page saves them. P211 is editable only
// while bit H (alphanumeric codes) is ticked.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "link/cmddelete.h"
#include "ui/options/parampage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmPLU : public ParameterPage {
public:
    frmPLU();

    void InitForm() override;
    void ShowConf() override;
    // SetConf, then Cassa.txt; no copy, no question. False (and said on the
    // status panel) when the file could not be written.
    [[nodiscard]] bool SaveConf();
    void ShowP211();
    // The gates under `capability` (ConfigLevel's at InitForm).
    void ApplyPluGates(const std::function<bool(int)>& capability);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;
    void chkDelAll_Click();
    void cmdDel_Click();

    static std::span<const ParamRow> PageRows();

    std::array<QCheckBox*, 8> chkP210{};  // bits A to H
    QLineEdit* txtP211 = nullptr;
    QLineEdit* txtP212 = nullptr;
    std::array<QLabel*, 2> lblNumbers{};  // Label1(0), Label1(1): the labels of txtP211 and txtP212
    QLabel* lblNote = nullptr;
    QGroupBox* FramePLU = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkDelAll = nullptr;
    QLineEdit* txtFromPLU = nullptr;
    QLineEdit* txtToPLU = nullptr;
    QLineEdit* txtFromOff = nullptr;
    QLineEdit* txtToOff = nullptr;
    QLabel* Label3 = nullptr;  // txtFromPLU
    QLabel* Label4 = nullptr;  // txtToPLU
    QLabel* Label5 = nullptr;  // txtFromOff
    QLabel* Label6 = nullptr;  // txtToOff
    QPushButton* cmdDel = nullptr;

protected:
    void ApplyGates() override;
    bool QueueLoad() override;
    bool QueueSend() override;
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildDeletePanel();
    // The ranges of the panel to delete; false when a PLU code could not go
    // into a command.
    bool DeleteRanges(PLUOfferDeletion& deletion) const;
};

}  // namespace corvadet::ui
