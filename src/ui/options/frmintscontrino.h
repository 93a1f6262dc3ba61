// The receipt header and footer lines (P021 lines 1 to 9, P023 lines 1 and 2)
// and the switch P022.
//
// A line's style is stored as a marker in front of its text: 131 style A, 130
// an image line (whose text is the image's number), each only with a character
// after it; a lone marker is the text of a normal line. The lines stay bytes
// from Cassa.txt to the box and back, and are stored as typed.
//
// Registers of the VEK family before release R05038007 hold six header lines:
// lines 7 to 9 are greyed, neither shown, saved nor sent. Send can queue the
// daily closure first (chkTxIntest, ticked at every opening), since the
// register takes new header lines only after a closure; like the header it
// runs on every enabled register. cmdEnaInte queues the command that enables
// the header.
#pragma once

#include <array>
#include <span>
#include <string>

#include "ui/options/parampage.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace corvadet::ui {

class frmIntScontrino : public ParameterPage {
public:
    static constexpr int kHeaderLines = 9;
    static constexpr int kFooterLines = 2;

    // One line's controls: its text box and its three style buttons, which
    // form a group of their own.
    struct IntScontrinoLine {
        QLabel* label = nullptr;
        QLineEdit* text = nullptr;
        QRadioButton* optN = nullptr;  // normal
        QRadioButton* optA = nullptr;  // style A
        QRadioButton* optI = nullptr;  // image
        QButtonGroup* group = nullptr;
    };

    frmIntScontrino();

    void InitForm() override;
    void ShowConf() override;
    bool SetConf() override;
    // The check the buttons and the unload run before a save. A register whose
    // identity status has bit 64 set prints header line 6 as the shop's tax
    // number: the line must then hold 11 characters (a VAT number) or 16 (a
    // tax code), blanks around it aside, within the model's header width;
    // otherwise the status bar says so and nothing is saved or sent.
    bool CheckDati() const;

    // A style chosen for header line i: the normal styles free its box; the
    // image style puts the first image into it, on a model without images the
    // fixed "21", locked.
    void optP021N_Click(int i);
    void optP021A_Click(int i);
    void optP021I_Click(int i);

    void cmdSave_Click() override;
    void cmdSend_Click() override;
    void cmdEnaInte_Click();

    static std::span<const ParamRow> PageRows();

    std::array<IntScontrinoLine, kHeaderLines> header{};  // Label2, txtP021, optP021N/A/I (i)
    std::array<IntScontrinoLine, kFooterLines> footer{};  // Label1, txtP023, optP023N/A/I (i)
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QCheckBox* chkTxIntest = nullptr;
    QCheckBox* chkP022 = nullptr;
    QPushButton* cmdEnaInte = nullptr;

protected:
    bool QueueLoad() override;
    bool QueueSend() override;
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    void ShowLine(int i, bool isHeader, const std::string& stored);
};

}  // namespace corvadet::ui
