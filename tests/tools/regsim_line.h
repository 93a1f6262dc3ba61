// The simulated register on one side of a pseudo-terminal, the program's own
// port on the other: the test writes the PC's bytes by hand and reads what the
// register sends back.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/serial.h"
#include "regsim/simulator.h"
#include "support/bytes.h"
#include "support/sim_options.h"

namespace corvadet::regsim {

using Steady = std::chrono::steady_clock;

using test::Bytes;

// A simulator on one side, the program's port on the other.
class RegsimLine : public ::testing::Test {
protected:
    void Begin(Options options = FastOptions()) {
        sim_ = std::make_unique<Simulator>(options);
        ASSERT_TRUE(sim_->Start()) << sim_->LastError();
        ASSERT_TRUE(port_.OpenDevice(sim_->SlaveName())) << port_.LastError();
    }
    static Options FastOptions() { return test::FastSimOptions(200); }
    // Reads until `count` bytes came or timeoutMs passed.
    std::string Read(std::size_t count, int timeoutMs = 3000) {
        std::string got;
        const Steady::time_point end = Steady::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < count && Steady::now() < end) {
            if (port_.WaitReadable(20)) got += port_.Input();
        }
        return got;
    }
    // Sends bytes and waits until the register logged one more message.
    Received Exchange(const std::string& bytes) {
        const std::size_t before = sim_->ReceivedLog().size();
        EXPECT_TRUE(port_.Output(bytes));
        EXPECT_TRUE(sim_->WaitReceived(before + 1, 3000));
        return sim_->ReceivedLog().at(before);
    }

    std::unique_ptr<Simulator> sim_;
    platform::SerialPort port_;
};

}  // namespace corvadet::regsim
