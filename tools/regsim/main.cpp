// regsim: a simulated register on a pseudo-terminal, for trying the program by hand.
//
//   regsim [--rs485] [--register N]... [--hello-type T] [--answer-ms M] [--bit-rate B]
//
// Prints the setup.ini lines that make the pseudo-terminal the program's port 1
// ("[Ports]" and "COM1=/dev/pts/7"), then one line per message received with
// the register it was for and the answer given, until interrupted.
// --register given more than once puts several registers on one RS-485 line;
// each answers its own address. It answers the hello poll of its
// hello type (DC1 for 1, DLE otherwise) with a default identity, acknowledges
// good frames, refuses bad ones and sends nothing else of its own. --answer-ms
// gives the register's answer time, --bit-rate paces the line at that speed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "regsim/greeting.h"
#include "regsim/simulator.h"

namespace {

using corvadet::regsim::Answer;
using corvadet::regsim::EventKind;
using corvadet::regsim::Greeting;
using corvadet::regsim::Options;
using corvadet::regsim::Printable;
using corvadet::regsim::Received;
using corvadet::regsim::Simulator;

const char* KindName(EventKind kind) {
    switch (kind) {
        case EventKind::kFrame: return "frame";
        case EventKind::kBulkFrame: return "bulk";
        case EventKind::kBadFrame: return "bad-frame";
        case EventKind::kIncomplete: return "incomplete";
        case EventKind::kAck: return "ack";
        case EventKind::kNak: return "nak";
        case EventKind::kHelloPoll: return "hello";
        case EventKind::kEnqPoll: return "enq";
        case EventKind::kBroadcastEnq: return "enq-all";
        case EventKind::kGarbage: return "garbage";
        case EventKind::kOtherAddress: return "other-addr";
    }
    return "?";
}

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::kAck: return "ACK";
        case Answer::kNak: return "NAK";
        case Answer::kBusy: return "SYN";
        case Answer::kDefault:
        case Answer::kNone: return "-";
    }
    return "?";
}

int Usage() {
    std::fprintf(stderr,
                 "usage: regsim [--rs485] [--register N]... [--hello-type T] [--answer-ms M] [--bit-rate B]\n"
                 "       (N = 0 to 15; several registers need --rs485)\n");
    return 2;
}

// A whole number from lo to hi, or false.
bool Number(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    Greeting greeting;
    std::vector<int> registers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--rs485") {
            options.rs485 = true;
        } else if (arg == "--register" && i + 1 < argc) {
            int n = 0;
            if (!Number(argv[++i], 0, 15, n)) return Usage();
            registers.push_back(n);
        } else if (arg == "--hello-type" && i + 1 < argc) {
            int t = 0;
            if (!Number(argv[++i], 0, 32767, t)) return Usage();
            greeting.SetHelloType(t);
        } else if (arg == "--answer-ms" && i + 1 < argc) {
            if (!Number(argv[++i], 0, 60000, options.answerMs)) return Usage();
        } else if (arg == "--bit-rate" && i + 1 < argc) {
            if (!Number(argv[++i], 1, 10000000, options.bitRate)) return Usage();
        } else {
            return Usage();
        }
    }

    if (!registers.empty()) {
        options.registerIndex = registers.front();
        options.moreRegisters.assign(registers.begin() + 1, registers.end());
    }

    // Block the stop signals before the simulator's thread starts, so that only
    // sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Simulator sim(options);
    sim.SetHandler(greeting.Wrap());  // every register greets alike
    if (!sim.Start()) {
        std::fprintf(stderr, "regsim: %s\n", sim.LastError().c_str());
        return 1;
    }
    std::printf("[Ports]\nCOM1=%s\n", sim.SlaveName().c_str());
    std::fflush(stdout);

    std::size_t shown = 0;
    const timespec noWait{0, 0};
    while (sigtimedwait(&stopSignals, nullptr, &noWait) < 0) {
        if (!sim.WaitReceived(shown + 1, 200)) continue;
        const std::vector<Received> log = sim.ReceivedLog();
        for (; shown < log.size(); ++shown) {
            const Received& r = log[shown];
            const std::string to =
                r.registerIndex == corvadet::regsim::kEveryRegister ? "-" : std::to_string(r.registerIndex);
            std::printf("rx %-12s to %-3s answer %-4s %s\n", KindName(r.kind), to.c_str(), AnswerName(r.answer),
                        Printable(r.raw).c_str());
        }
        std::fflush(stdout);
    }
    sim.Stop();
    return 0;
}
