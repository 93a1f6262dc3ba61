#include "link/helloerr.h"

#include <string>

#include "core/failure.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "link/port.h"

namespace corvadet {

bool ShowHelloErr() {
    OpenPort();
    ClearInBuffer();
    if (gbLinkReady) return true;
    // The register cannot be greeted at all: a batch run counts that as its
    // failed greeting, and whoever reads the message learns which device.
    std::string text = GetLangText("Msg", "69") + " " + GetLangText("Msg1", "13");
    const std::string& why = LinkFailure();
    if (!why.empty()) text += ": " + why;
    ReportFailure(kErrHelloFailed, text, LinkRegisterLabel() + ": " + why + " (" + PortSource() + ")");
    return false;
}

}  // namespace corvadet
