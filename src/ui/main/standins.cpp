#include "ui/main/standins.h"

namespace corvadet::ui {

namespace {
ProgressStandIn gProgress;
HelloStandIn gHello;
}  // namespace

ProgressStandIn& gfrmProgress() { return gProgress; }
HelloStandIn& frmHello() { return gHello; }

void ResetStandIns() {
    gProgress = ProgressStandIn{};
    gHello = HelloStandIn{};
}

}  // namespace corvadet::ui
