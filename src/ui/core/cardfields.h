// The register card of a table editor: a card of the register (a waiter's,
// an operator's) read into global card fields by the card answer's handler,
// shown in the window's card controls, and filled back from them before a
// card write.
//
// A window describes its card as rows of the one row type, as it describes
// its record: each row names a control by objectName and the card variable
// it shows and sets (`variable`), with the conversion of its kind: a text
// trimmed, a number text as its whole value (`stored` = WholeNumberText), a
// counter as a number, a flag value as the bits of its check boxes. The
// card's date is shown in a masked box as dd/mm/yy from its six stored digits
// and read back from the box's text as shown, blanks of the mask included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/core/fieldbinding.h"

class QLineEdit;
class QWidget;

namespace corvadet::ui {

struct CardFields {
    std::span<const FieldBinding> rows;
    std::string_view dateControl;    // the masked date box
    std::string* date = nullptr;     // six digits: day, month, year
    std::span<std::int16_t> zeroed;  // values a card write always sets to 0
};

// A number typed as its whole value ("07" as "7"); other text as typed.
std::optional<std::string> WholeNumberText(std::string_view typed, std::size_t width);

// The input mask of a card date box: two digits each for day, month, year.
void SetCardDateMask(QLineEdit& box);

// The card fields into the controls.
void ShowCardFields(QWidget& window, const CardFields& card);
// The controls into the card fields.
void SetCardFields(QWidget& window, const CardFields& card);

}  // namespace corvadet::ui
