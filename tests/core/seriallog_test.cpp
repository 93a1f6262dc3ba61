/*
 * Checks the trace of the serial link: how frames are made printable, how a line is laid out, and
 * when the file is recreated, kept open or left alone. Frame lines take their bytes from the
 * global gLink, error lines take the text passed in. Two flags switch tracing on, and a connection
 * test lets errors through regardless. The fixture sets the port, register and clock that appear
 * in each line.
 */
#include "core/seriallog.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "platform/clock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace corvadet {
namespace {

class SerialLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSerialLog();
        ResetLinkRec();
        ResetCassaList();
        gSerLogFile = dir / "serial.log";
        gbSerLogTxRx = gbSerLogErr = true;
        // Port 2, register 1 and the value 5 give the "(02-01-005)" of the expected lines.
        gnComPort = 2;
        gCassaConf.gnCassaNum = 1;
        gCassaConf.gnP013 = 5;
        clock.SetTickMs(3723004);  // 1 h 2 min 3 s 4 ms
        platform::SetClock(&clock);
        SetUi(&host);
    }
    void TearDown() override {
        SerLogClose();
        platform::SetClock(nullptr);
        SetUi(nullptr);
    }
    std::string Log() { return test::ReadFile(dir / "serial.log"); }

    test::TempDir dir;
    platform::FakeClock clock;
    HeadlessHost host;
};

TEST_F(SerialLogTest, PrintableFormWritesControlAndHighBytesAsCodes) {
    // The literal is split after \x04 because a hex escape runs on through following hex digits
    // and would swallow the 0.
    EXPECT_EQ(SerLogFmt(std::string("\x04" "0;" "\x02", 4)), "[4]0;[2]");
    EXPECT_EQ(SerLogFmt(std::string("\x04" "1A" "\x02", 4)), "[4]1A[2]");
    EXPECT_EQ(SerLogFmt(std::string("~\x7f\xe9 \x00", 5)), "~[127][233] [0]");
}

TEST_F(SerialLogTest, EachKindWritesItsLineAndTheFileIsFlushedAtOnce) {
    gLink.strTxFrame = std::string("\x04" "0;" "\x02", 4);
    gLink.strRxFrame = std::string("\x04" "1A" "\x02", 4);
    SerLogWrite(kSerLogTx);
    EXPECT_EQ(Log(), "01:02:03,004 Tx  (02-01-005)-> [4]0;[2]\r\n");  // read while still open
    // 3723004 + 996 is 3724000 ms, so the next lines carry 01:02:04,000.
    clock.Advance(996);
    SerLogWrite(kSerLogRx);
    SerLogWrite(kSerLogErr, "no answer");
    // A kind that is not known writes no line and raises no error.
    SerLogWrite(9, "ignored");
    EXPECT_EQ(Log(),
              "01:02:03,004 Tx  (02-01-005)-> [4]0;[2]\r\n"
              "01:02:04,000 Rx  (02-01-005)-> [4]1A[2]\r\n"
              "01:02:04,000 Err (02-01-005)-> no answer\r\n");
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SerialLogTest, FirstLineOfARunRecreatesTheFileAndHoursWrapAtADay) {
    test::WriteFile(dir / "serial.log", "an earlier run\r\n");
    // 25 hours and 7 ms show as 01:00:00,007, since the hour is taken modulo 24.
    clock.SetTickMs(25u * 3600 * 1000 + 7);
    SerLogWrite(kSerLogErr, "x");
    EXPECT_EQ(Log(), "01:00:00,007 Err (02-01-005)-> x\r\n");
}

TEST_F(SerialLogTest, OpenRecreatesTheFileEmptyAndLinesGoOnAfterIt) {
    test::WriteFile(dir / "serial.log", "an old trace\r\n");
    SerLogWrite(kSerLogErr, "before");
    ASSERT_TRUE(SerLogOpen());
    EXPECT_NE(gnSerLogFileNum, -1);
    EXPECT_EQ(Log(), "") << "recreated before any line";
    SerLogWrite(kSerLogErr, "after");
    EXPECT_EQ(Log(), "01:02:03,004 Err (02-01-005)-> after\r\n");

    SerLogClose();
    gSerLogFile = dir / "no such folder" / "serial.log";
    EXPECT_FALSE(SerLogOpen());
    EXPECT_EQ(gnSerLogFileNum, -1);
}

TEST_F(SerialLogTest, TraceFlagsOffWriteNothingButErrorsInConnectionTest) {
    gbSerLogTxRx = gbSerLogErr = false;
    SerLogWrite(kSerLogTx);
    SerLogWrite(kSerLogRx);
    SerLogWrite(kSerLogErr, "quiet");
    EXPECT_FALSE(std::filesystem::exists(dir / "serial.log"));

    // During a connection test an error is written although its flag is off, and it is also shown
    // through the host, without the line end.
    gLink.bConnTest = true;
    SerLogWrite(kSerLogErr, "BadChks");
    EXPECT_EQ(Log(), "01:02:03,004 Err (02-01-005)-> BadChks\r\n");
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, "01:02:03,004 Err (02-01-005)-> BadChks");
    EXPECT_TRUE(host.errors[0].withRegister);
}

TEST_F(SerialLogTest, SetSerLogNameNamesTheFileInTheCurrentDirectoryClosed) {
    SerLogWrite(kSerLogErr, "open");
    EXPECT_EQ(gnSerLogFileNum, 1);
    // Naming the file also closes the one still open, so later lines cannot go to the old path.
    SetSerLogName();
    EXPECT_EQ(gSerLogFile, std::filesystem::current_path() / "serial.log");
    EXPECT_EQ(gnSerLogFileNum, -1);
}

// A trace line that does not fit (a full disk, here a file-size limit) is
// dropped whole; the trace goes on with whole lines once there is room.
TEST_F(SerialLogTest, ALineThatDoesNotFitIsDroppedWhole) {
    SerLogWrite(kSerLogErr, "first");
    const std::string first = Log();
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // just fails.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Just the soft limit is lowered, so it can be raised again afterwards without privileges.
    rlimit small = old;
    // Ten bytes of room are less than the line's time and register prefix, so the line can fit
    // only in part.
    small.rlim_cur = first.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SerLogWrite(kSerLogErr, "a line longer than ten bytes");
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(Log(), first);

    SerLogWrite(kSerLogErr, "third");
    EXPECT_EQ(Log(), first + "01:02:03,004 Err (02-01-005)-> third\r\n");
}

}  // namespace
}  // namespace corvadet
