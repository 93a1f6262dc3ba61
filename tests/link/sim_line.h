// A link test against the simulated register at the far end of a
// pseudo-terminal: the program's own port opens it by the name setup.ini gives
// port 1, and the register greets with `greeting_` in front of the test's own
// handler.
//
// Several registers on one RS-485 line: set `rs485` and `moreRegisters` beside
// `registerIndex` in the options given to Begin. The link starts addressed to
// `registerIndex`, whose greeting is `greeting_`; every other register greets
// with its own GreetingOf(index), and all of them pass the rest to the one
// handler given, whose event's `registerIndex` says which register it speaks
// for (its reaction's frames are that register's). For example:
//
//     regsim::Options o = FastOptions();
//     o.rs485 = true;
//     o.registerIndex = 2;
//     o.moreRegisters = {5};
//     Begin(o, [](const regsim::Received& r) {
//         if (r.kind == regsim::EventKind::kFrame && r.registerIndex == 5)
//             return regsim::Reaction{regsim::Answer::kDefault, {regsim::OutFrame{"B80"}}};
//         return regsim::Reaction{};
//     });
//     GreetingOf(5).SetIdentity(...);         // register 5's own identity answer
//     sim_->QueueFrame(5, regsim::OutFrame{"C07"});  // sent when 5 is polled
//     RegisterHeard(5);                       // what register 5 heard, in order
//
// sim_->SetHandler(index, handler) replaces one register's handler (greeting
// included) when the registers need handlers of their own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/engine_fixture.h"
#include "link/link_fixture.h"
#include "link/port.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "support/sim_options.h"

namespace corvadet::test {

class SimLineTest : public LinkTest {
protected:
    // Short gaps keep the tests short; long waits keep them from repeating by chance.
    static regsim::Options FastOptions() { return FastSimOptions(); }

    // Registers 2 and 5 enabled on one RS-485 line (greeted with DLE), register
    // 2 selected and addressed first: the options to Begin with.
    static regsim::Options TwoOnRs485() {
        Enable(2, true, 2);
        Enable(5, true, 2);
        gLink.nCassaSel = 2;
        regsim::Options o = FastOptions();
        o.rs485 = true;
        o.registerIndex = 2;
        o.moreRegisters = {5};
        return o;
    }

    void Begin(regsim::Options o = FastOptions(), regsim::Handler next = {}) {
        sim_ = std::make_unique<regsim::Simulator>(o);
        for (int index : sim_->Registers()) sim_->SetHandler(index, GreetingOf(index).Wrap(next));
        ASSERT_TRUE(sim_->Start()) << sim_->LastError();
        gSetupIni = dir_ / "setup.ini";
        WriteFile(gSetupIni, "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
        gnBaudIndex = 3;
        gCassaConf.gnP911 = o.rs485 ? 130 : 128;
        gLink.bRS485 = o.rs485;
        gLink.nCassa = static_cast<std::int16_t>(o.registerIndex);
        OpenPort();
        ASSERT_TRUE(gbLinkReady);
    }

    void TearDown() override {
        LinkPort().Close();
        sim_.reset();
        LinkTest::TearDown();
    }

    // The greeting of one register on the line: `greeting_` for the first
    // (once Begin has run), an own one for each further register (which may be
    // set up before Begin).
    regsim::Greeting& GreetingOf(int registerIndex) {
        if (sim_ && registerIndex == sim_->GetOptions().registerIndex) return greeting_;
        return moreGreetings_[registerIndex];
    }

    std::vector<regsim::Received> Log() { return sim_->ReceivedLog(); }

    // What the register heard, one entry each: "DLE", "DC1", "ACK", "NAK",
    // "ENQ", "ENQ all", a frame's body in brackets, a bulk frame's as
    // "bulk[...]". Given a register index: only what reached that register
    // (its own address, and what every register hears).
    std::vector<std::string> RegisterHeard(std::optional<int> registerIndex = std::nullopt) {
        std::vector<std::string> heard;
        for (const regsim::Received& r : Log()) {
            if (registerIndex && r.registerIndex != *registerIndex && r.registerIndex != regsim::kEveryRegister) {
                continue;
            }
            switch (r.kind) {
                case regsim::EventKind::kFrame: heard.push_back("[" + r.frame.body + "]"); break;
                case regsim::EventKind::kBulkFrame: heard.push_back("bulk[" + r.frame.body + "]"); break;
                case regsim::EventKind::kHelloPoll: heard.push_back(r.raw[0] == 17 ? "DC1" : "DLE"); break;
                case regsim::EventKind::kAck: heard.push_back("ACK"); break;
                case regsim::EventKind::kNak: heard.push_back("NAK"); break;
                case regsim::EventKind::kEnqPoll: heard.push_back("ENQ"); break;
                case regsim::EventKind::kBroadcastEnq: heard.push_back("ENQ all"); break;
                default: heard.push_back("?" + regsim::Printable(r.raw)); break;
            }
        }
        return heard;
    }

    regsim::Greeting greeting_;
    std::map<int, regsim::Greeting> moreGreetings_;
    std::unique_ptr<regsim::Simulator> sim_;
};

}  // namespace corvadet::test
