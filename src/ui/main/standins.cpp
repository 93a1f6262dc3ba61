/*
 * Keeps the one HelloStandIn its callers share, and resets it.
 */
#include "ui/main/standins.h"

namespace corvadet::ui {

namespace {
HelloStandIn gHello;
}  // namespace

HelloStandIn& frmHello() { return gHello; }

void ResetStandIns() {
    gHello = HelloStandIn{};
}

}  // namespace corvadet::ui
