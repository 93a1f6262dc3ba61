// regsim: a simulated register on a pseudo-terminal, for trying the program by
// hand (program_options.cpp says how to start it).
//
// Prints the setup.ini lines that make the pseudo-terminal the program's port 1
// ("[Ports]" and "COM1=/dev/pts/7"), then one line per message received with
// the register it was for and the answer given (on RS-485 a run of polls is
// one line with its count; and, the first time a register
// hears the hello poll of the other hello type, a line saying so), until
// interrupted; then a summary of what each register received, took and
// delivered.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "regsim/bulkstream.h"
#include "regsim/program_options.h"
#include "regsim/program_register.h"
#include "regsim/simulator.h"
#include "regsim/wire.h"

namespace {

namespace fs = std::filesystem;
using namespace corvadet::regsim;

const char* KindName(EventKind kind) {
    switch (kind) {
        case EventKind::kFrame: return "frame";
        case EventKind::kRepeat: return "repeat";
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

// A folder of its own under the system's temporary folder; empty when none could be made.
fs::path TemporaryFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "regsim-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

void PrintReceived(const Received& r) {
    const std::string to = r.registerIndex == kEveryRegister ? "-" : std::to_string(r.registerIndex + 1);
    std::printf("rx %-12s to %-3s answer %-4s %s\n", KindName(r.kind), to.c_str(), AnswerName(r.answer),
                Printable(r.raw).c_str());
}

// A hello poll of the hello type the register does not answer (DC1 is type 1,
// DLE any other): one line, the first time each register hears one, naming the
// switch that makes it answer.
void PrintOtherHelloType(const Received& r, int helloType, std::set<int>& told) {
    if (r.kind != EventKind::kHelloPoll || r.raw.empty()) return;
    const bool dc1 = static_cast<unsigned char>(r.raw[0]) == kDc1;
    if (dc1 == (helloType == 1) || !told.insert(r.registerIndex).second) return;
    std::printf("regsim: register %d heard the hello poll of hello type %s (%s) and answers type %d only: "
                "start regsim with --hello-type %s to answer it\n",
                r.registerIndex + 1, dc1 ? "1" : "0", dc1 ? "DC1" : "DLE", helloType, dc1 ? "1" : "0");
}

// On RS-485 the program polls every address over and over: a run of polls is
// one line with its count, so that the messages between them stay readable.
bool IsPoll(EventKind kind) {
    return kind == EventKind::kHelloPoll || kind == EventKind::kEnqPoll || kind == EventKind::kBroadcastEnq;
}

void PrintPolls(std::size_t& polls) {
    if (polls == 0) return;
    std::printf("rx polls        %zu in a row\n", polls);
    polls = 0;
}

void PrintSummary(const Simulator& sim, const BulkStream& bulk,
                  const std::vector<std::unique_ptr<ProgramRegister>>& registers) {
    const std::vector<Received> received = sim.ReceivedLog();
    std::printf("summary: %zu messages received, %zu sent\n", received.size(), sim.SentLog().size());
    for (const auto& reg : registers) {
        const int index = reg->Number() - 1;
        std::size_t frames = 0;
        for (const Received& r : received) {
            if (r.kind == EventKind::kFrame && r.registerIndex == index) ++frames;
        }
        std::printf("register %d (CASSA %d, %s): %zu frames received\n", reg->Number(), reg->Number(),
                    reg->Folder().c_str(), frames);
        for (const auto& [what, n] : reg->Counts()) std::printf("  %s: %d\n", what.c_str(), n);
        const std::size_t records = bulk.Records(index).size();
        if (records > 0) std::printf("  bulk records kept: %zu%s\n", records, bulk.Ended(index) ? "" : " (unfinished)");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!ParseProgramOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "regsim: %s\n%s", error.c_str(), ProgramHelp());
        return 2;
    }
    if (options.help) {
        std::fputs(ProgramHelp(), stdout);
        return 0;
    }
    const bool temporary = options.folder.empty();
    if (temporary) options.folder = TemporaryFolder();
    if (options.folder.empty()) {
        std::fprintf(stderr, "regsim: cannot make a temporary folder\n");
        return 1;
    }

    std::vector<std::unique_ptr<ProgramRegister>> registers;
    for (int number : options.registers) {
        const fs::path folder =
            options.registers.size() == 1 ? options.folder : options.folder / std::to_string(number);
        registers.push_back(std::make_unique<ProgramRegister>(number, folder, options.helloType));
        if (!registers.back()->Prepare(error)) {
            std::fprintf(stderr, "regsim: %s\n", error.c_str());
            return 1;
        }
    }

    // Block the stop signals before the simulator's thread starts, so that only
    // sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Simulator sim(options.line);
    const BulkStream bulk(options.line.rs485);
    for (const auto& reg : registers) sim.SetHandler(reg->Number() - 1, reg->Wrap(bulk));
    if (!sim.Start()) {
        std::fprintf(stderr, "regsim: %s\n", sim.LastError().c_str());
        return 1;
    }
    std::printf("[Ports]\nCOM1=%s\n", sim.SlaveName().c_str());
    std::fflush(stdout);
    if (temporary) std::fprintf(stderr, "regsim: tables kept in %s until it stops\n", options.folder.c_str());

    std::size_t shown = 0;
    std::set<int> toldHelloType;
    const timespec noWait{0, 0};
    std::size_t polls = 0;
    while (sigtimedwait(&stopSignals, nullptr, &noWait) < 0) {
        if (!sim.WaitReceived(shown + 1, 200)) {
            PrintPolls(polls);
            std::fflush(stdout);
            continue;
        }
        // Only what is new: a copy of the whole log on every message would hold
        // the register up longer and longer as a long stream goes on.
        for (const Received& r : sim.ReceivedLog(shown)) {
            ++shown;
            if (options.line.rs485 && IsPoll(r.kind)) {
                ++polls;
            } else {
                PrintPolls(polls);
                PrintReceived(r);
            }
            PrintOtherHelloType(r, options.helloType, toldHelloType);
        }
        std::fflush(stdout);
    }
    PrintPolls(polls);
    sim.Stop();
    PrintSummary(sim, bulk, registers);
    if (temporary) {
        std::error_code ec;
        fs::remove_all(options.folder, ec);
    }
    return 0;
}
