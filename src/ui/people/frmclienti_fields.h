// The customer window's fields: one row per control, binding it to its field
// of the customer record, its label and caption key, its typing limit, the
// record versions that show it, the capability that enables it, how the field
// is shown and how the text is checked and stored. Captions, gates, showing,
// clearing and the checks all walk the same rows, so a box can never be shown
// from one field and saved into another.
//
// The rows stand in the order the checks run. Every check runs, whatever
// failed before it; a value that passes is written into the record.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "store/cliente_fields.h"

class QWidget;

namespace corvadet {
class ClientM;
}

namespace corvadet::ui {

// How the field is shown in its control.
enum class CliShown : std::uint8_t {
    kShowTrimmed,  // the field trimmed
    kShowValue,    // its value without leading zeros
    kShowMoney,    // its value in minor units as a money text
    kShowBit,      // a check box ticked when the field has the row's bit
};

// How the control's text is checked and stored.
enum class CliStored : std::uint8_t {
    kText,     // the text trimmed, no check
    kWhole,    // a number, rounded, within 0 to the row's upper bound, formatted
    kVatRate,  // a number, rounded, not below 0, at most the VAT table or exactly 9
    kCredit,   // a money amount whose minor units lie within 0 to 99999999
    kBits,     // the row's bit, summed with the other boxes of the field
};

// When the text must be a number.
enum class CliNumeric : std::uint8_t {
    kAlways,
    kWhileShown,  // only while the box is shown; its value is checked anyway
    kOnlyShown,   // the whole check (and the store) only while the box is shown
};

inline constexpr std::uint8_t kVersion1 = 1 << 1;
inline constexpr std::uint8_t kVersion3 = 1 << 3;
inline constexpr std::uint8_t kVersion4 = 1 << 4;
inline constexpr std::uint8_t kEveryVersion = kVersion1 | kVersion3 | kVersion4;

// The typing limit of a description box: the register's description length.
inline constexpr int kDescriptionLength = -1;

struct CliFieldRow {
    int step;                  // the check's step (the rows run in this order)
    std::string_view control;  // the control's objectName
    CliField field;
    std::string_view label;  // the label's objectName; none for a check box
    std::string_view key;    // the caption key in the window's section; none: never captioned
    int maxLength;           // typing limit; kDescriptionLength; 0 none
    std::uint8_t versions;   // the record versions that show it; 0 never shown
    bool versionGated;       // hidden until the record version shows it
    int capability;          // enabled only with this capability; -1 always
    CliShown shown;
    CliStored stored;
    CliNumeric numeric;
    std::int64_t (*upper)();  // kWhole: the highest value taken
    const char* format;       // kWhole: how the value is stored
    int bit;                  // kBits: its value
};

std::span<const CliFieldRow> CustomerFieldRows();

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

// The record a code that is not in the archive starts from.
void SetCustomerDefaults(ClientM& customers);

}  // namespace corvadet::ui
