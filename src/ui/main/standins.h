// Stand-in for the register status window until that window is built: it
// keeps the requests to show, refresh and close it and shows nothing. The
// window that replaces it takes over these members.
#pragma once

#include <string>
#include <vector>

namespace corvadet::ui {

// The register status window.
struct HelloStandIn {
    bool loaded = false;
    int initForms = 0;  // each showing of the status words of a greeting
    int focused = 0;

    void Show() {
        loaded = true;
        ++initForms;
    }
    void InitForm() { ++initForms; }
    void SetFocus() { ++focused; }
    void Unload() { loaded = false; }
};

HelloStandIn& frmHello();

// Both at their start (tests).
void ResetStandIns();

}  // namespace corvadet::ui
