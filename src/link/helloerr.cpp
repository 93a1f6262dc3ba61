#include "link/helloerr.h"

#include "core/langtext.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/port.h"

namespace corvadet {

bool ShowHelloErr() {
    OpenPort();
    ClearInBuffer();
    if (!gbLinkReady) Ui().AddError(GetLangText("Msg", "69") + " " + GetLangText("Msg1", "13"), true);
    return gbLinkReady;
}

}  // namespace corvadet
