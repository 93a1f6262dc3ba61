#include "link/waitdisplay.h"

namespace corvadet {

void ShowWait() {}

}  // namespace corvadet
