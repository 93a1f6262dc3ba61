// The register card of a table editor: a card of the register (a waiter's,
// an operator's) read into global card fields by the card answer's handler,
// shown in the window's card controls, and filled back from them before a
// card write.
//
// A window describes its card as rows, as it describes its record: each row
// names a control by objectName and the card field it shows and sets, with
// the conversion of the field's kind. The card's date is shown in a masked
// box as dd/mm/yy from its six stored digits and read back from the box's
// text as shown, blanks of the mask included.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

namespace corvadet::ui {

enum class CardKind {
    kText,        // shown as it stands; set trimmed
    kNumberText,  // shown as it stands; set: a number as its whole value ("07" as "7"), other text as typed
    kCount,       // a counter: shown as its value; set: the text's leading number rounded, 0 for none
    kBit,         // a check box for one bit of a flag value; the value is the sum of the ticked bits
};

struct CardBinding {
    std::string_view control;  // the control's objectName
    CardKind kind = CardKind::kText;
    std::string* text = nullptr;    // kText, kNumberText
    std::int32_t* count = nullptr;  // kCount
    std::int16_t* flags = nullptr;  // kBit: the flag value
    int bit = 0;                    // kBit: its value (A = 128 ... H = 1)
    bool shown = true;              // false: set only, the card never shows it here
};

struct CardFields {
    std::span<const CardBinding> rows;
    std::string_view dateControl;      // the masked date box
    std::string* date = nullptr;       // six digits: day, month, year
    std::span<std::int16_t> zeroed;    // values a card write always sets to 0
};

// The input mask of a card date box: two digits each for day, month, year.
void SetCardDateMask(QLineEdit& box);

// The card fields into the controls.
void ShowCardFields(QWidget& window, const CardFields& card);
// The controls into the card fields.
void SetCardFields(QWidget& window, const CardFields& card);

}  // namespace corvadet::ui
