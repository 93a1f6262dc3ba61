// Unattended runs whose setup would run nothing (a data folder or its register
// list missing, no request, no register enabled, no register model), and a
// table file the shop made read-only. None of them ends as a success: each
// says on one line what is missing, and a setup that cannot run at all writes
// nothing, not even the semaphore file.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "support/files_in.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::FilesIn;
using test::ReadFile;
using test::WriteFile;
using Codes = std::vector<std::string>;

class BatchSetupTest : public BatchRunTest {
protected:
    void SetUp() override {
        BatchRunTest::SetUp();
        Prepare();
    }

    // One register on the simulator's line, the shipped language file, one request.
    void Prepare() {
        StartLine();
        AddRegister(0);
        profile::WriteString(Data() / "config.ini", "Generiche", "langfile",
                             std::string(CORVADET_SOURCE_DIR) + "/data/Testi.eng");
        WriteBatch({{"*2", ""}});
    }

    std::string Batch() const { return (Root() / "batch.ini").string(); }

    // The batch configuration with `from` replaced by `to`.
    void EditBatch(const std::string& from, const std::string& to) {
        std::string text = ReadFile(Root() / "batch.ini");
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        WriteFile(Root() / "batch.ini", text);
    }
};

TEST_F(BatchSetupTest, ASetupThatRunsNothingEndsWithStatusTwoAndOneLine) {
    const std::string data = Data().string() + "/";
    const std::string modelLine =
        ": /t takes the number after \"|\" of a register model in setup.ini [Casse], where the source "
        "folder's data/setup.ini lists them (C13=VEK_NEXA|107 is /t=107)\n";
    const std::string noRequest = "corvadet: nothing to run: " + Batch() + " holds no request 1R in [Richieste]\n";
    const struct Case {
        const char* what;
        std::function<void()> mend;  // what goes wrong in the shop's setup
        std::string args;                           // after "/r=** /f=batch.ini"
        std::string err;
    } cases[] = {
        {"data folder mistyped", [&] { EditBatch("path=" + data, "path=" + data + "x/"); },
         " /t=107",
         "corvadet: the data folder is not there: " + data + "x/ ([Casse] path of " + Batch() + ")\n"},
        {"register list missing", [&] { std::filesystem::remove(Data() / "config.ini"); },
         " /t=107", "corvadet: the data folder holds no config.ini: " + data + "config.ini\n"},
        {"no request section", [&] { EditBatch("[Richieste]\r\n1R=*2\r\n", ""); }, " /t=107",
         noRequest},
        {"request section misspelt", [&] { EditBatch("[Richieste]", "[Richiesta]"); },
         " /t=107", noRequest},
        {"list starting at 2R", [&] { EditBatch("1R=", "2R="); }, " /t=107", noRequest},
        {"no model", [] {}, "",
         "corvadet: This register model is not supported\ncorvadet: no /t" + modelLine},
        {"unknown model", [] {}, " /t=999",
         "corvadet: This register model is not supported\ncorvadet: /t=999" + modelLine},
        // Last: the fixture cannot write its register list into a UTF-16 file.
        {"register list saved as UTF-16",
         [&] {
             // What an editor writes when told to save "Unicode": a byte-order
             // mark, then every character in two bytes, low byte first.
             std::string utf16 = "\xFF\xFE";
             for (const char c : ReadFile(Data() / "config.ini")) utf16 += std::string{c, '\0'};
             WriteFile(Data() / "config.ini", utf16);
         },
         " /t=107",
         "corvadet: " + data + "config.ini is saved as UTF-16, an encoding that cannot be read: save it as UTF-8 "
         "or plain text\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        c.mend();
        const auto rootFiles = FilesIn(Root());
        EXPECT_EQ(RunProgram("/r=** /f=" + Batch() + c.args), 2);
        EXPECT_EQ(err_, c.err);
        EXPECT_EQ(FilesIn(Root()), rootFiles) << "no error log, no semaphore file";
        EXPECT_TRUE(FilesIn(RunDir()).empty()) << "no serial.log";
        EXPECT_TRUE(sim_->ReceivedLog().empty()) << "nothing on the line";
    }
}

TEST_F(BatchSetupTest, NoRegisterEnabledIsABatchErrorWithOneLine) {
    profile::WriteString(Data() / "config.ini", "Casse", "C0", "0||||1|0|0|0|0");
    EXPECT_EQ(RunProgram(JobLine()), 1);
    EXPECT_EQ(err_, "corvadet: no register to run the requests on: none is enabled in " + Data().string() +
                        "/config.ini [Casse]\n");
    EXPECT_EQ(LoggedCodes(), Codes{"[003]"});
    EXPECT_NE(ReadFile(ErrLog()).find("<**|" + Batch() + ">"), std::string::npos) << ReadFile(ErrLog());
    EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    EXPECT_TRUE(sim_->ReceivedLog().empty());
}

// Last night's semaphore file is gone while the run works, so a caller waiting
// for it learns of this run's end; one that cannot be removed is named, and
// the run fails.
TEST_F(BatchSetupTest, LastNightsSemaphoreIsRemovedWhenTheRunStarts) {
    WriteFile(Semaphore(), "");
    auto seenDuringRun = std::make_shared<std::atomic<int>>(-1);
    const std::filesystem::path semaphore = Semaphore();
    sim_->SetHandler(0, greetings_[0].Wrap([seenDuringRun, semaphore](const regsim::Received& e) {
        if (e.kind == regsim::EventKind::kFrame && e.frame.body == "0;*2;")
            *seenDuringRun = std::filesystem::exists(semaphore) ? 1 : 0;
        return regsim::Reaction{};
    }));
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_;
    EXPECT_EQ(*seenDuringRun, 0) << "the semaphore file was there while the register was served";
    EXPECT_TRUE(std::filesystem::exists(Semaphore())) << "made again at the end";

    // A folder where the file belongs is removed by no one.
    std::filesystem::remove(Semaphore());
    std::filesystem::create_directories(Semaphore() / "kept");
    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    const std::string line = "the semaphore file of an earlier run cannot be removed: " + Semaphore().string() + ": ";
    EXPECT_NE(err_.find("corvadet: " + line), std::string::npos) << err_;
    EXPECT_NE(ReadFile(Data() / "msg.log").find(line), std::string::npos);
}

// The user made PLU.txt read-only: adding the items of an import to it is
// refused as a change of one record is, and the file stays as it was.
TEST_F(BatchSetupTest, AReadOnlyPLUFileIsKeptAndNothingIsSent) {
    const std::filesystem::path table = Folder(0) / "PLU.txt";
    const std::string item = test::Item("10");
    WriteFile(table, item);
    ::chmod(table.c_str(), 0444);
    const std::filesystem::path source = Root() / "plu.txt";
    WriteFile(source, test::Item("20") + test::Item("30"));
    WriteBatch({{"*G", source.string()}, {"*2", ""}});

    // A superuser writes whatever the permissions say, unless it is denied that.
    std::vector<std::string> wrapper;
    if (::geteuid() == 0) wrapper = {"setpriv", "--bounding-set", "-dac_override", "--"};
    EXPECT_EQ(RunProgram(JobLine(), wrapper), 1) << err_;
    // The import file was good: the folder did not take the table, a write failure.
    EXPECT_EQ(LoggedCodes(), (Codes{"[004]", "[003]"}));
    EXPECT_EQ(ReadFile(table), item);
    for (const std::string& body : FramesTo(0)) EXPECT_EQ(body.find("*G"), std::string::npos) << body;
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << "the next request ran";
}

}  // namespace
}  // namespace corvadet

namespace corvadet {
namespace {

TEST_F(BatchSetupTest, ABomAndCarriageReturnLineEndsAreReadAsTheTextTheyAre) {
    // config.ini as an editor saves it: a byte-order mark, lines ending in CR alone.
    std::string config = ReadFile(Data() / "config.ini");
    std::string crOnly;
    for (std::size_t at = 0; at < config.size(); ++at)
        if (config[at] != '\n') crOnly += config[at];
    WriteFile(Data() / "config.ini", "\xEF\xBB\xBF" + crOnly);
    WriteFile(Root() / "batch.ini", "\xEF\xBB\xBF" + ReadFile(Root() / "batch.ini"));

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << testing::PrintToString(frames);
}

TEST_F(BatchSetupTest, ARunStartsItsOwnMsgLog) {
    WriteFile(Data() / "msg.log", "01/01/2026 - 01:00:00 : an older night's line\r\n");
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_;
    EXPECT_EQ(ReadFile(Data() / "msg.log").find("an older night"), std::string::npos);
}

TEST_F(BatchSetupTest, ASecondJobOnTheSameDataFolderEndsAtOnceAndTheLockDiesWithItsJob) {
    // The first job's register leaves its command unanswered while the test
    // holds it: the job runs until killed.
    auto hold = std::make_shared<std::atomic<bool>>(true);
    sim_->SetHandler(0, greetings_[0].Wrap([hold](const regsim::Received& e) {
        if (e.kind == regsim::EventKind::kFrame && e.frame.body != "0;" && *hold)
            return regsim::Reaction{regsim::Answer::kNone, {}};
        return regsim::Reaction{};
    }));
    const pid_t first = StartProgram(JobLine());
    ASSERT_GT(first, 0);
    bool commanded = false;
    for (int wait = 0; wait < 3000 && !commanded; ++wait) {
        const std::vector<std::string> frames = FramesTo(0);
        commanded = std::find(frames.begin(), frames.end(), "0;*2;") != frames.end();
        ::usleep(10000);
    }
    ASSERT_TRUE(commanded) << "the first job is running";

    EXPECT_EQ(RunProgram(JobLine()), 2);
    const std::string lock = (Data() / "corvadet.lock").string();
    EXPECT_TRUE(err_.starts_with("corvadet: another job runs on this data folder: " + lock + " is held by process "))
        << err_;
    EXPECT_FALSE(std::filesystem::exists(Semaphore())) << "a caller waiting for the first job is not told it ended";

    // Killed, the first job leaves no lock behind.
    ::kill(-first, SIGKILL);
    AwaitProgram(first);
    *hold = false;
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_;
}

}  // namespace
}  // namespace corvadet
