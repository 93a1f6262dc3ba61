// The general options: the flag bytes P019, P019_1 and P019_2, the option
// bits of P042 and P110, single switches, the stepped value P017, the choices
// P213 and P215, the numbers P216, P630 and P348, bits A to F of P312, the
// date P601 and the VAT rate table; and the register's clock, which a send can
// set, with the choice to send the VAT table too.
//
// Which controls a model may change: first the model's masks of the flag
// bytes, then the capability gates, which override them.
#pragma once

#include <array>
#include <span>
#include <string>

#include "ui/options/parampage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvadet::ui {

// The register's date and time a send may set: day, month, two-digit year,
// hour and minute, two characters each, as typed ("_" where nothing was).
// Empty at start, kept for the whole run so that it survives a reopen, never
// stored.
inline std::string gstrDataOra;

class frmOpGen : public ParameterPage {
public:
    frmOpGen();

    void InitForm() override;
    void ShowConf() override;
    bool SetConf() override;

    // The byte built from a flag array: 0 chkP019, 1 chkP019_1, 2 chkP019_2.
    int GetConfP019(int nIndex) const;
    // Shows n in lblP017 when it lies in the family's range.
    void SetP017(int n);
    // gstrDataOra into the date and time boxes.
    void SetDataOra();

    void cmdDecP017_Click();
    void cmdIncP017_Click();

    static std::span<const ParamRow> PageRows();

    QTabWidget* sstOpGen = nullptr;
    QGroupBox* fraDataOra = nullptr;
    QGroupBox* fraFlagGen = nullptr;
    QGroupBox* fraFlagGen_1 = nullptr;
    QGroupBox* fraVarie = nullptr;
    std::array<QGroupBox*, 6> Frame{};  // Frame3 to Frame8
    QLineEdit* mskData = nullptr;
    QLineEdit* mskOra = nullptr;
    QLineEdit* mskP601 = nullptr;
    QCheckBox* chkTxDataOra = nullptr;
    QCheckBox* chkEnaIVATab = nullptr;
    QCheckBox* chkP012 = nullptr;
    QCheckBox* chkP015 = nullptr;
    QCheckBox* chkP040 = nullptr;
    QCheckBox* chkP041 = nullptr;
    QCheckBox* chkP214 = nullptr;
    std::array<QCheckBox*, 5> chkP042{};  // D to H
    QCheckBox* chkP110D = nullptr;
    QCheckBox* chkP110E = nullptr;
    QComboBox* cbxP110F = nullptr;
    QCheckBox* chkP110G = nullptr;
    QCheckBox* chkP110H = nullptr;
    QComboBox* cbxP213 = nullptr;
    QComboBox* cbxP215 = nullptr;
    QLineEdit* txtP216 = nullptr;
    std::array<QLineEdit*, 5> txtP016{};
    std::array<QLabel*, 5> Label2{};
    QLabel* Label3 = nullptr;
    QLabel* lblP017 = nullptr;
    QPushButton* cmdDecP017 = nullptr;
    QPushButton* cmdIncP017 = nullptr;
    std::array<QCheckBox*, 6> chkP312{};
    std::array<QCheckBox*, 8> chkP019{};
    std::array<QCheckBox*, 8> chkP019_1{};
    std::array<QCheckBox*, 8> chkP019_2{};
    QLineEdit* txtP630 = nullptr;
    QLineEdit* txtP348_0 = nullptr;
    QLineEdit* txtP348_1 = nullptr;

protected:
    void ApplyGates() override;
    bool QueueLoad() override;
    bool QueueSend() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildFirstTab();
    QWidget* BuildSecondTab();
    void FillLists();
    void ApplyModelMasks();
};

}  // namespace corvadet::ui
