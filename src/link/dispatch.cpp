#include "link/dispatch.h"

#include "link/frames.h"
#include "link/linkrec.h"
#include "link/port.h"

namespace corvadet {

namespace {

// What a code without a handler gets: ACK, and the command lives on.
int AckUnhandled() {
    const int r = SendAck();
    gLink.sngLastTime = LinkNow();
    return r;
}

}  // namespace

int GestAnsA(const std::string& /*body*/, const std::string& code) {
    if (code == "01") return -1;
    return SendAck();
}

int GestAnsB(const std::string& /*body*/, const std::string& /*code*/) { return AckUnhandled(); }

int GestAnsC(const std::string& /*body*/, const std::string& /*code*/) {
    AckUnhandled();
    return -1;
}

int GestAnsE(const std::string& /*body*/, const std::string& /*code*/) { return AckUnhandled(); }

int GestAnsF(const std::string& /*body*/, const std::string& /*code*/) {
    AckUnhandled();
    return -1;
}

}  // namespace corvadet
