#include "link/helloerr.h"

#include <string>

#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/uihost.h"
#include "link/port.h"
#include "link/runswitch.h"

namespace corvadet {

namespace {

// The run and the device the box about a held port was last shown for: every
// command a run still holds meets the same port, and one box a run says it.
int gnHeldToldRun = -1;
std::string gstrHeldToldDevice;

// Someone at the windows learns at once that the port is another program's,
// not only from the progress window's errors.
void ShowPortHeldBox() {
    if (!gbInteractive) return;
    const std::string device = DescribePort();
    if (RunLasts() && gnHeldToldRun == RunsStarted() && gstrHeldToldDevice == device) return;
    gnHeldToldRun = RunsStarted();
    gstrHeldToldDevice = device;
    Ui().MessageBox(device + " is in use by another program: nothing was sent to " + LinkRegisterLabel() +
                        ". Try again once that program has let the port go.",
                    kMbOkOnly | kMbExclamation, "");
}

}  // namespace

bool ShowHelloErr() {
    OpenPort();
    ClearInBuffer();
    if (gbLinkReady) return true;
    // The register cannot be greeted at all: a batch run counts that as its
    // failed greeting, and whoever reads the message learns which device.
    std::string text = GetLangText("Msg", "69") + " " + GetLangText("Msg1", "13");
    const std::string& why = LinkFailure();
    if (!why.empty()) text += ": " + why;
    std::string note = LinkRegisterLabel() + ": " + why + " (" + PortSource() + ")";
    if (PortHeldElsewhere()) {
        // A shop reading the line must know its register got none of the
        // other program's bytes, and none of its own.
        note += gbInteractive ? "; nothing was written to the line"
                              : "; nothing was written to the line, its remaining requests are skipped";
    }
    ReportFailure(kErrHelloFailed, text, note);
    if (PortHeldElsewhere()) ShowPortHeldBox();
    return false;
}

}  // namespace corvadet
