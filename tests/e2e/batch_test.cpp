// Unattended runs of the built program against the register simulator: the
// command line, a silent register, and a request list over two registers.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "support/files_in.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::FilesIn;
using test::ReadFile;

// Six refused command lines run against one setup, and the checks after the last of them cover all
// six together: the run folder, the root, the register folder and the simulator's log must be as
// the setup left them.
TEST_F(BatchRunTest, AnInvalidCommandLineEndsWithStatusTwoAndWritesNothing) {
    StartLine();
    AddRegister(0);
    WriteBatch({{"*2", ""}});
    // Taken after the setup calls, so that the files they put in the root, such as batch.ini,
    // count as already there.
    const auto rootFiles = FilesIn(Root());
    // JobLine() alone is accepted, as the tests below show, so each refusal comes from the one
    // switch appended to it.
    for (const std::string& bad : {JobLine() + " /x=1", JobLine() + " /a=17", JobLine() + " /a=", JobLine() + " /E=1"}) {
        EXPECT_EQ(RunProgram(bad), 2) << bad;
        // rfind from position 0 can match only at the very start, so any output ahead of the
        // message fails the check.
        EXPECT_EQ(err_.rfind("corvadet: invalid command line: ", 0), 0u) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 3) << "the line and the switches: " << err_;
    }
    // Nor does a batch configuration that is not there, or a request switch
    // that names no request list.
    EXPECT_EQ(RunProgram("/r=** /f=" + (Root() / "missing.ini").string() + " /t=107"), 2);
    EXPECT_EQ(err_, "corvadet: the batch configuration cannot be read: " + (Root() / "missing.ini").string() + "\n");
    EXPECT_EQ(RunProgram("/r=*2 /f=" + (Root() / "batch.ini").string() + " /t=107"), 2);
    EXPECT_EQ(err_, "corvadet: nothing to run: the request switch must begin with \"**\": *2\n");

    EXPECT_TRUE(FilesIn(RunDir()).empty()) << "no serial.log";
    EXPECT_EQ(FilesIn(Root()), rootFiles) << "no error log, no semaphore file";
    EXPECT_EQ(FilesIn(Folder(0)).size(), 1u) << "the register folder untouched";
    EXPECT_TRUE(sim_->ReceivedLog().empty()) << "nothing on the line";
}

TEST_F(BatchRunTest, ARegisterSilentFromTheStartIsLoggedAndTheRunStillEnds) {
    StartLine();
    // Silenced before the program starts, so that not even the greeting is answered.
    greetings_[0].SetSilent(true);
    AddRegister(0);
    WriteBatch({{"*2", ""}, {"@1", ""}});
    // Status 1 means a run that took place and had errors; status 2 is kept for command lines
    // refused before any run.
    EXPECT_EQ(RunProgram(JobLine()), 1);
    // The line names the device greeted and the setup.ini that named it.
    const std::string why = "register 1: no answer to the greeting on " + sim_->SlaveName() +
                            " (port 1, [Ports] COM1 of " + (Root() / "setup.ini").string() + ")";
    EXPECT_EQ(err_, "corvadet: " + why + "\ncorvadet: the batch run ended with errors (see " + ErrLog().string() + ")\n");
    EXPECT_NE(ReadFile(Data() / "msg.log").find(" : " + why + "\r\n"), std::string::npos) << ReadFile(Data() / "msg.log");
    // Two requests were listed but one entry is expected: the failed greeting is logged once,
    // under the first request, not once for each.
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[005]"});
    EXPECT_NE(ReadFile(ErrLog()).find("<*2|>"), std::string::npos) << ReadFile(ErrLog());
    // The semaphore file tells that the run is over, not that it succeeded.
    EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    EXPECT_NE(ReadFile(RunDir() / "serial.log").find(" Err ("), std::string::npos) << "the trace says why";
    EXPECT_TRUE(FramesTo(0).empty());
}

TEST_F(BatchRunTest, ARequestListRunsForEachRegisterOfAnRS485Line) {
    regsim::Options o = LineOptions();
    o.rs485 = true;
    o.registerIndex = 0;
    o.moreRegisters = {1};
    StartLine(o);
    AddRegister(0, true);
    AddRegister(1, true);
    const std::string ident = (Root() / "ident.txt").string();
    // The target is not written under this name: the register's index goes in before the
    // extension, giving ident0.txt and ident1.txt, so the second register does not overwrite the
    // first one's answer.
    WriteBatch({{"#A", ident + "|2"}, {"*2", ""}, {"@1", ""}, {"*3", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog()) << ReadFile(RunDir() / "serial.log");
    EXPECT_EQ(err_, "");
    EXPECT_TRUE(LoggedCodes().empty());
    EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    // Each register's identity in a file of its own.
    EXPECT_EQ(ReadFile(Root() / "ident0.txt"), "A01:003:000:000:CASSA 1:TRIVALDEJ:R022002:SIM00001\r\n");
    // The file name counts registers from 0 and the identity from 1, so ident1.txt holds CASSA 2.
    EXPECT_EQ(ReadFile(Root() / "ident1.txt"), "A01:003:000:000:CASSA 2:TRIVALDEJ:R022002:SIM00001\r\n");
    for (int index : {0, 1}) {
        const std::vector<std::string> frames = FramesTo(index);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), "0;*2;"), 1) << index;
        // Whole frames are compared, and "@1" goes out with "+4;" ahead of it, unlike "*2" and
        // "*3". A count of 1 shows that the request was neither skipped nor repeated for that
        // register.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), "0;+4;@1;"), 1) << index;
        EXPECT_EQ(std::count(frames.begin(), frames.end(), "0;*3;"), 1) << index;
    }
    EXPECT_NE(ReadFile(RunDir() / "serial.log").find(" Tx  ("), std::string::npos);
}

}  // namespace
}  // namespace corvadet
