#include "ui/main/standins.h"

namespace corvadet::ui {

namespace {
ProgressStandIn gProgress;
}  // namespace

ProgressStandIn& gfrmProgress() { return gProgress; }

void ResetStandIns() {
    gProgress = ProgressStandIn{};
}

}  // namespace corvadet::ui
