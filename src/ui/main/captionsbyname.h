// Captions of a window whose texts are keyed by control name.
//
// Stand-in until the shared one in ui/core/captions.h is there: the same
// signature and behaviour, kept apart in its own namespace so that both can
// stand side by side until the windows here switch over.
#pragma once

#include <string>

class QWidget;

namespace corvadet::ui::bynamestandin {

// Every label, button, check box, option button and frame inside `window` that
// has an objectName takes the text of (section, its objectName). With
// hideEmpty an empty text hides the control; without it the empty text is set.
void SetCaptionsByName(QWidget& window, const std::string& section, bool hideEmpty);

}  // namespace corvadet::ui::bynamestandin
