#include "link/identtarget.h"

namespace corvadet {

void WriteIdentToTarget() {}

}  // namespace corvadet
