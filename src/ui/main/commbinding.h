// The link parameters of the communication window bound to the settings
// record: one row per box, with the member it shows and sets, the bit it stands
// for (check boxes) or the range it takes (text boxes), its caption and what
// offers it. Showing, reading back and gating the boxes all walk this one table,
// so a box can never be shown from one member and saved into another.
#pragma once

#include <cstdint>
#include <span>

#include "core/cassaconf.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace corvadet::ui {

class frmComm;

// What must hold for a box to be visible.
enum class CommShow {
    kAlways,
    kP911,            // GetP911Enable(selected register, group, letter)
    kP915,            // GetP915Enable(letter)
    kDeferredPages,   // GetDeferredInvoicePagesEnable
};

struct CommBinding {
    QCheckBox* (*check)(frmComm&) = nullptr;  // a box standing for one bit of the member
    QLineEdit* (*text)(frmComm&) = nullptr;   // a text box holding the member's value
    std::int16_t CassaConf::* member = nullptr;
    int bit = 0;                              // check box: its bit value
    double lo = 0, hi = 0;                    // text box: the values taken
    bool zeroOnlyForVek = false;              // text box: lo is 1 outside the VEK family
    const char* captionKey = nullptr;         // language section "2"; none: no caption
    int enableCapability = -1;                // enabled only with this capability; -1 always
    CommShow show = CommShow::kAlways;
    int p911Group = 0;
    const char* letter = nullptr;
};

// The rows in the order their values are stored.
std::span<const CommBinding> CommBindings();

// The control of a row.
QWidget* CommControl(const CommBinding& row, frmComm& window);

// The lowest value a text row takes for the selected model.
double CommRangeLow(const CommBinding& row);

}  // namespace corvadet::ui
