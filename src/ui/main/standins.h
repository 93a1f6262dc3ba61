// A stand-in for the transfer window until it is built: it keeps what the
// rest of the program gives it (lines, the wait display's fields, requests to
// show and close) and shows nothing. The window that replaces it takes over
// these members.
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

ProgressStandIn& gfrmProgress();

// At its start (tests).
void ResetStandIns();

}  // namespace corvadet::ui
