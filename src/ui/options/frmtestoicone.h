// The icon texts window: the register's icon messages (IconText.txt), one at
// a time; each holds the icon it belongs to and five text lines of up to 20
// characters, of which a line box takes as many as the model shows.
//
// Load and Send save the message shown (with the change question) before
// they queue, and end with no message shown while the run they start has
// another register current; the main window holds the window still until it
// ends. A refresh
// after the register delivered the messages lists them afresh and drops edits
// still in the boxes unasked: the file holds what the register sent.
#pragma once

#include <array>
#include <cstdint>

#include "ui/core/tableeditor.h"

class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmTestoIcone : public TableEditor {
public:
    static constexpr int kLines = 5;

    frmTestoIcone();

    void InitForm() override;
    // Message n; 0: none (the message shown is saved first, asking).
    void ShowTestoIcone(int n);

    void cmdLoad_Click() override;
    void cmdSend_Click() override;

    QLabel* lblNMessaggio = nullptr;
    QLabel* lblNIcona = nullptr;
    QLineEdit* txtNIcona = nullptr;
    std::array<QLabel*, kLines> lblLinea{};
    std::array<QLineEdit*, kLines> txtLinea{};

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;

private:
    QWidget* BuildFrames();
    // No message shown after Load or Send: the one shown is saved as any
    // change of the selection saves it, unless another register is current.
    void ClearAfterQueue();
};

}  // namespace corvadet::ui
