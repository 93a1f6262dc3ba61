#include "link/bulksend.h"

namespace corvadet {

void GestSendIco() {}

void GestSendPLU() {}

}  // namespace corvadet
