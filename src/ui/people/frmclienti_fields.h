// The customer window's fields: one row of the one row type
// (ui/core/fieldbinding.h) per control, binding it to its field of the
// customer record, its label and caption key, its typing limit, the record
// versions that show it, the capability that enables it, and how its text is
// checked and stored. Captions, gates, showing, clearing and the checks all
// walk the same rows, so a box can never be shown from one field and saved
// into another.
//
// The rows stand in the order the checks run. Every check runs, whatever
// failed before it; a value that passes is written into the record. A number
// must be one under the locale (a hidden box's is not tested, or the box is
// passed over: the row says); the short numbers are shown as stored.
#pragma once

#include <cstdint>
#include <span>

#include "ui/core/fieldbinding.h"

class QWidget;

namespace corvadet {
class ClientM;
}

namespace corvadet::ui {

std::span<const FieldBinding> CustomerFieldRows();

// Captions of the labels and boxes (SetCtlCaption: an empty text hides), the
// VAT box as its label, the typing limits, then the rows of `version` shown.
void InitCustomerFields(QWidget& window, std::int16_t version);
// The capability gates of the rows (they apply while the fields are enabled).
void ApplyCustomerGates(QWidget& window);

// The current record of `customers` into the controls.
void ShowCustomerFields(QWidget& window, const ClientM& customers);
// Every box emptied, every check box cleared.
void ClearCustomerFields(QWidget& window);
// The controls into the current record, every row checked; false when any failed.
bool SetCustomerFields(QWidget& window, ClientM& customers);
// After SetCustomerFields failed: a number box holds text that is no number under the locale.
bool CustomerNumberUnread(QWidget& window);

// The record a code that is not in the archive starts from.
void SetCustomerDefaults(ClientM& customers);

}  // namespace corvadet::ui
