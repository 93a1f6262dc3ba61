// A link test against the simulated register at the far end of a
// pseudo-terminal: the program's own port opens it by the name setup.ini gives
// port 1, and the register greets with `greeting_` in front of the test's own
// handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/link_fixture.h"
#include "link/port.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"

namespace corvadet::test {

class SimLineTest : public LinkTest {
protected:
    // Short gaps and repeats keep the tests short.
    static regsim::Options FastOptions() {
        regsim::Options o;
        o.gapMs = 30;
        o.replyTimeoutMs = 1000;
        o.charTimeoutMs = 100;
        return o;
    }

    void Begin(regsim::Options o = FastOptions(), regsim::Handler next = {}) {
        sim_ = std::make_unique<regsim::Simulator>(o);
        sim_->SetHandler(greeting_.Wrap(std::move(next)));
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

    std::vector<regsim::Received> Log() { return sim_->ReceivedLog(); }

    // What the register heard, one entry each: "DLE", "DC1", "ACK", "NAK",
    // "ENQ", or a frame's body in brackets.
    std::vector<std::string> RegisterHeard() {
        std::vector<std::string> heard;
        for (const regsim::Received& r : Log()) {
            switch (r.kind) {
                case regsim::EventKind::kFrame: heard.push_back("[" + r.frame.body + "]"); break;
                case regsim::EventKind::kHelloPoll: heard.push_back(r.raw[0] == 17 ? "DC1" : "DLE"); break;
                case regsim::EventKind::kAck: heard.push_back("ACK"); break;
                case regsim::EventKind::kNak: heard.push_back("NAK"); break;
                case regsim::EventKind::kEnqPoll: heard.push_back("ENQ"); break;
                default: heard.push_back("?" + regsim::Printable(r.raw)); break;
            }
        }
        return heard;
    }

    regsim::Greeting greeting_;
    std::unique_ptr<regsim::Simulator> sim_;
};

}  // namespace corvadet::test
