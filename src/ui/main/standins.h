// Stand-ins for the transfer window and the register status window until
// those windows are built: they keep what the rest of the program gives them
// (lines, the wait display's fields, requests to show and close) and show
// nothing. The windows that replace them take over these members.
#pragma once

#include <string>
#include <vector>

namespace corvadet::ui {

// The transfer window (progress and messages).
struct ProgressStandIn {
    struct Line {
        std::string text;
        bool withRegister = false;
    };
    std::vector<Line> messages;
    std::vector<Line> errors;
    // The wait display's fields: register, "current/queued", command, seconds.
    std::string tCassa, tCommandSeq, tComando, tEsecuzione;
    bool visible = false;
    int hideRequests = 0;
    int repaints = 0;

    void AddMessage(const std::string& text, bool withRegister) { messages.push_back({text, withRegister}); }
    void AddError(const std::string& text, bool withRegister) { errors.push_back({text, withRegister}); }
    void Hide_Request() {
        ++hideRequests;
        visible = false;
    }
    void Unload() { visible = false; }
};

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

ProgressStandIn& gfrmProgress();
HelloStandIn& frmHello();

// Both at their start (tests).
void ResetStandIns();

}  // namespace corvadet::ui
