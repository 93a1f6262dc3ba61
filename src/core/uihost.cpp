/*
 * Holds the pointer to the current window host and the longer HeadlessHost methods. Callers reach
 * the host through Ui(), which falls back to one static HeadlessHost while none is installed. The
 * pointer is not owned, so an installed host must stay alive until SetUi replaces it.
 */
#include "core/uihost.h"

#include "platform/clock.h"
#include "platform/serial.h"

namespace corvadet {

namespace {
UiHost* gInstalled = nullptr;
}

int HeadlessHost::MessageBox(const std::string& prompt, int style, const std::string& title) {
    boxes.push_back({prompt, style, title});
    return reply;
}

void HeadlessHost::SetStatusText(const std::string& text) {
    status_ = text;
    statusHistory.push_back(text);
}

bool HeadlessHost::WaitLineOrEvents(int fd, int timeoutMs) {
    bool readable = false;
    if (fd >= 0) {
        readable = platform::WaitDescriptorReadable(fd, timeoutMs);
    } else if (timeoutMs > 0) {
        platform::GetClock().SleepMs(timeoutMs);
    }
    // Events run after a time-out too; the result was settled before them.
    ProcessEvents();
    return readable;
}

void HeadlessHost::SetShowWait(double timeout) {
    waitTimeouts.push_back(timeout);
    waitActive = true;
}

void HeadlessHost::ClearShowWait(bool hide) {
    waitActive = false;
    ++waitClears;
    if (!hide) return;
    ++waitHides;
    // The status message goes with the transfer window.
    SetStatusText("");
}

bool HeadlessHost::AskReportRange(const std::string& token, std::string& first, std::string& last,
                                  const std::string& caption) {
    // Recorded before a reply overwrites first and last, so the entry keeps the values the dialog
    // was given.
    rangeAsks.push_back({token, first, last, caption});
    auto reply = rangeReply;
    // Queued replies go first, one per call; an empty one is used up as well and means cancelled,
    // leaving first and last untouched.
    if (!rangeReplies.empty()) {
        reply = rangeReplies.front();
        rangeReplies.pop_front();
    }
    if (!reply) return false;
    first = reply->first;
    last = reply->second;
    return true;
}

UiHost& Ui() {
    static HeadlessHost headless;
    return gInstalled ? *gInstalled : headless;
}

void SetUi(UiHost* host) { gInstalled = host; }

}  // namespace corvadet
