// The link parameters of the communication window bound to the settings
// record: rows of the one row type (ui/core/paramrows.h), one per box, with
// the parameter it shows and sets, the bit it stands for (check boxes) or the
// range it takes (text boxes), its caption and what offers it. Showing,
// reading back and gating the boxes all walk this one table, so a box can
// never be shown from one member and saved into another.
#pragma once

#include <span>

#include "ui/core/paramrows.h"

namespace corvadet::ui {

// The language section of the rows' captions.
inline constexpr const char* kCommSection = "2";

// The rows in the order their values are stored.
std::span<const ParamRow> CommRows();

}  // namespace corvadet::ui
