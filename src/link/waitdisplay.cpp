/*
 * Passes each wait-display update straight on to the UI host.
 */
#include "link/waitdisplay.h"

#include "core/uihost.h"

namespace corvadet {

void ShowWait() { Ui().ShowWait(); }

}  // namespace corvadet
