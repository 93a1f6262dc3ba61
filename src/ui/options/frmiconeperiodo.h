// The icon periods window: for each period of the register (6 or 10, by its
// release), the icon the register shows and the first and last day it shows
// it. The periods are part of the settings record (P024, P025, P026), so a
// save writes Cassa.txt whole.
//
// Dates are typed into masked boxes "__/__/__" and kept as the box shows them.
// A period is stored only when its icon number is 0 to 99 and each date is
// empty ("__/__/__"), unset ("00/00/00") or a real day dd/mm/yy; otherwise
// nothing of it reaches memory or the file.
//
// Load and Send save the period shown (with the change question) before they
// queue, and end with no period shown while the run they start has another
// register current; the main window holds the window still until it ends.
#pragma once

#include <cstdint>
#include <string>

#include "ui/core/editorwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmIconePeriodo : public EditorWindow {
public:
    frmIconePeriodo();

    void InitForm() override;
    // No period shown.
    void ShowConf() override;

    // Period n into the controls; 0: none (the period shown is saved first,
    // with the change question).
    void ShowPeriodo(int n);
    // The controls into period n; false, and nothing changed, when a value
    // is refused.
    [[nodiscard]] bool SetConf(int n);
    // Validates period n, asks about changes when bAsk, writes Cassa.txt.
    // True with nothing done for n = 0.
    [[nodiscard]] bool SaveConf(bool bAsk, int n);
    // A stored "dd/mm/yy" into a date box; "" empties it.
    static void SetMaskedText(QLineEdit& box, const std::string& text);

    void cbxNPeriodo_Click();
    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    int nCurEntry = 0;
    QComboBox* cbxNPeriodo = nullptr;
    QLineEdit* txtNIcona = nullptr;
    QLineEdit* medDataInizio = nullptr;
    QLineEdit* medDataFine = nullptr;
    QLabel* lblNPeriodo = nullptr;
    QLabel* lblNIcona = nullptr;
    QLabel* lblInizio = nullptr;
    QLabel* lblFine = nullptr;

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    // No period shown, nothing saved.
    void ClearPeriodo();
    // No period shown after Load or Send: the one shown is saved as any change
    // of period saves it, unless another register is current.
    void ClearAfterQueue();
};

// A date a period may hold: "__/__/__" (none), "00/00/00" (unset) or a real
// day dd/mm/yy (29/02 in years that are a multiple of 4).
bool frmIconePeriodoDateOk(const std::string& shown);

}  // namespace corvadet::ui
