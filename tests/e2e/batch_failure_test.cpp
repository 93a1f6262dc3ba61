// Unattended runs where something asked for does not happen: a load killed
// while records arrive, a table that cannot be written (a full disk, a
// read-only file), an identity target that cannot be written, a send after a
// failed import, requests refused for their text or length. The run never ends
// with status 0 then, its error log says what failed, and the table keeps
// whole records: those stored new, the rest as they were.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Dept;
using test::Number4;
using test::ReadFile;
using test::Requests;
using test::WriteFile;
using regsim::TableExchange;
using regsim::TokenKind;

constexpr std::size_t kFailureDeptLength = 89;
// The departments of the test's register model.
constexpr int kDepartments = 30;

// The folder's departments 1 to `count`, "OLD n".
std::string OldDepartments(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) file += Dept(Number4(n), "OLD " + std::to_string(n));
    return file;
}

// Department n as the register delivers it ("NEW n"), and as Reparti.txt then holds it.
std::string Delivered(int n) { return std::to_string(n) + ":NEW " + std::to_string(n) + ":0:0:0:0:1:0:0:0:0:0:0:0:"; }
std::string Stored(int n) { return Dept(Number4(n), "NEW " + std::to_string(n)); }

class BatchFailureTest : public BatchRunTest {
protected:
    // A register that delivers all its departments, "NEW 1" to "NEW 30", for
    // "&L".
    void StartDeliveringLine() {
        exchange_.Map("&L", TokenKind::kRead, "07");
        std::vector<std::string> lines;
        for (int n = 1; n <= kDepartments; ++n) lines.push_back(Delivered(n));
        exchange_.SetTableData("07", lines);
        StartLine(LineOptions(), exchange_.Wrap());
        AddRegister(0);
    }

    // Records of Reparti.txt: each must be whole and either the register's or
    // the folder's old one. The number of the last record stored new.
    int NewRecordsThen(const std::string& file, int records) {
        EXPECT_EQ(file.size(), records * kFailureDeptLength);
        int lastNew = 0;
        for (int n = 1; n <= records && static_cast<std::size_t>(n) * kFailureDeptLength <= file.size(); ++n) {
            const std::string rec = file.substr((n - 1) * kFailureDeptLength, kFailureDeptLength);
            if (rec == Stored(n)) {
                EXPECT_EQ(lastNew, n - 1) << "records are stored in the order they arrive";
                lastNew = n;
            } else {
                EXPECT_EQ(rec, Dept(Number4(n), "OLD " + std::to_string(n))) << "record " << n;
            }
        }
        return lastNew;
    }

    TableExchange exchange_;
};

TEST_F(BatchFailureTest, ALoadKilledMidwayLeavesWholeRecordsNewAndOld) {
    StartDeliveringLine();
    WriteFile(Folder(0) / "Reparti.txt", OldDepartments(kDepartments));
    WriteBatch({{"&L1:30", ""}});

    // The program is killed once it has acknowledged six of the records.
    const pid_t program = StartProgram(JobLine());
    ASSERT_GT(program, 0);
    const int acked = KillOnceAcknowledged(program, "&L", 6);
    EXPECT_NE(AwaitProgram(program), 0) << "killed";
    ASSERT_GE(acked, 6) << "the program was killed while records arrived";
    const int stored = NewRecordsThen(ReadFile(Folder(0) / "Reparti.txt"), kDepartments);
    EXPECT_GE(stored, acked) << "every record acknowledged was stored";
    EXPECT_LT(stored, kDepartments);
}

// A full disk, and a file-size limit (ulimit -f, a quota) met by a program
// started with the signal of that limit at its default, which would kill it
// mid-write: the limit is a full disk like any other.
TEST_F(BatchFailureTest, AFullDiskStoresWhatFitsAndFailsTheRun) {
    StartDeliveringLine();
    // A first run makes the register folder's tables, as a shop's folder holds them.
    WriteBatch({{"*2", ""}});
    ASSERT_EQ(RunProgram(JobLine()), 0) << err_;
    WriteBatch({{"&L1:30", ""}});

    // Files may grow to 2048 bytes: 23 records of 89 bytes; the 24th would
    // end past the limit, and its first byte would still fit.
    const struct {
        const char* name;
        const char* shell;
    } cases[] = {
        {"a full disk", "ulimit -f 4; trap '' XFSZ; exec \"$0\" \"$@\""},
        {"a file-size limit, its signal at the default", "ulimit -f 4; exec env --default-signal=XFSZ \"$0\" \"$@\""},
    };
    for (const auto& c : cases) {
        WriteFile(Folder(0) / "Reparti.txt", OldDepartments(10));
        std::filesystem::remove(ErrLog());
        std::filesystem::remove(Semaphore());
        const std::size_t commands = exchange_.Commands().size();
        const int status = RunProgram(JobLine(), {"sh", "-c", c.shell});
        EXPECT_EQ(status, 1) << c.name << ": " << err_;
        // One line for the table, one for the settings, which the full disk does
        // not take either once the table is done: the capability record
        // VEKCassa.txt, larger than what is left, while Cassa.txt still fits.
        // Each line names its own file.
        EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[004]", "[004]"})) << c.name;
        EXPECT_EQ(err_, "corvadet: register 1: " + (Folder(0) / "Reparti.txt").string() +
                            ": record 24 could not be written\n"
                            "corvadet: register 1: what it delivered could not be saved to " +
                            (Folder(0) / "VEKCassa.txt").string() + "\ncorvadet: the batch run ended with errors (see " +
                            ErrLog().string() + ")\n")
            << c.name;
        EXPECT_EQ(NewRecordsThen(ReadFile(Folder(0) / "Reparti.txt"), 23), 23) << c.name;
        EXPECT_TRUE(std::filesystem::exists(Semaphore())) << c.name << ": a waiting caller learns the run ended";
        EXPECT_EQ(exchange_.Commands().size(), commands + 1) << c.name;
    }
}

TEST_F(BatchFailureTest, AReadOnlyTableKeepsItsRecordsAndFailsTheRun) {
    StartDeliveringLine();
    const std::filesystem::path table = Folder(0) / "Reparti.txt";
    WriteFile(table, OldDepartments(kDepartments));
    ::chmod(table.c_str(), 0444);
    WriteBatch({{"&L1:30", ""}, {"*2", ""}});

    // A superuser writes whatever the permissions say, unless it is denied that.
    std::vector<std::string> wrapper;
    if (::geteuid() == 0) wrapper = {"setpriv", "--bounding-set", "-dac_override", "--"};
    EXPECT_EQ(RunProgram(JobLine(), wrapper), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"});
    EXPECT_EQ(ReadFile(table), OldDepartments(kDepartments));
    // The failure does not stop the run: the next request went out.
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << testing::PrintToString(frames);
}

// A read that could not store what came leaves its target as it was: the
// folder's table is yesterday's, which a job reading the target would take for
// tonight's.
TEST_F(BatchFailureTest, AReadThatFailedLeavesItsTargetAsItWas) {
    StartDeliveringLine();
    const std::filesystem::path table = Folder(0) / "Reparti.txt";
    WriteFile(table, OldDepartments(kDepartments));
    ::chmod(table.c_str(), 0444);
    const std::filesystem::path target = Root() / "tonight.txt";
    WriteFile(target, "left by the job before\r\n");
    WriteBatch({{"&L1:30", target.string()}});

    std::vector<std::string> wrapper;
    if (::geteuid() == 0) wrapper = {"setpriv", "--bounding-set", "-dac_override", "--"};
    EXPECT_EQ(RunProgram(JobLine(), wrapper), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"});
    EXPECT_EQ(ReadFile(table), OldDepartments(kDepartments));
    EXPECT_EQ(ReadFile(target), "left by the job before\r\n");
}

TEST_F(BatchFailureTest, RatesThatCannotBeSavedToTheSettingsFileFailTheRun) {
    TableExchange exchange;
    exchange.Map("&W", TokenKind::kRead, "14");
    exchange.SetTableData("14", {"22:10:4:0:1:"});
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::filesystem::path settings = Folder(0) / "Cassa.txt";
    const std::string before = ReadFile(settings);
    ::chmod(settings.c_str(), 0444);
    WriteBatch({{"&W", ""}, {"*2", ""}});

    std::vector<std::string> wrapper;
    if (::geteuid() == 0) wrapper = {"setpriv", "--bounding-set", "-dac_override", "--"};
    EXPECT_EQ(RunProgram(JobLine(), wrapper), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << ReadFile(ErrLog());
    EXPECT_NE(ReadFile(ErrLog()).find("<&W|>"), std::string::npos) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("corvadet: register 1: what it delivered could not be saved to " + settings.string()),
              std::string::npos)
        << err_;
    EXPECT_EQ(ReadFile(settings), before);
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << "the run went on";
}

TEST_F(BatchFailureTest, AnIdentityTargetThatCannotBeWrittenFailsTheRun) {
    StartLine();
    AddRegister(0);
    const std::filesystem::path target = Root() / "no such folder" / "ident.txt";
    const std::filesystem::path written = Root() / "ident.txt";
    WriteBatch({{"#A", target.string()}, {"#A", written.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"});
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_NE(ReadFile(written).find("CASSA 1"), std::string::npos) << "the second request still ran";
}

TEST_F(BatchFailureTest, ASendAfterAFailedImportSendsNothing) {
    TableExchange exchange;
    exchange.Map("*G", TokenKind::kSend, "81");
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    // The folder's own PLU file, which the register must not get in place of the import.
    const std::string item = test::Item("10");
    WriteFile(Folder(0) / "PLU.txt", item);
    const std::filesystem::path source = Root() / "plu.txt";
    WriteFile(source, "not a whole record\r\n");
    WriteBatch({{"*G", source.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[008]", "[003]"})) << "the import's failure, then the request's";
    for (const std::string& body : FramesTo(0)) EXPECT_EQ(body.find("*G"), std::string::npos) << body;
    EXPECT_TRUE(exchange.Answers("81").empty());
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), item);
}

TEST_F(BatchFailureTest, AFullDiskDuringAnImportIsAWriteFailure) {
    StartLine();
    AddRegister(0);
    // Forty items: more than the 2048 bytes a file may grow to below.
    std::string items;
    for (int n = 10; n < 50; ++n) items += test::Item(std::to_string(n));
    const std::filesystem::path source = Root() / "plu.txt";
    WriteFile(source, items);
    // A first run makes the register folder's tables, as a shop's folder holds them.
    WriteBatch({{"*2", ""}});
    ASSERT_EQ(RunProgram(JobLine()), 0) << err_;
    WriteBatch({{"#z", source.string()}});

    const int status = RunProgram(JobLine(), {"sh", "-c", "ulimit -f 4; trap '' XFSZ; exec \"$0\" \"$@\""});
    EXPECT_EQ(status, 1) << err_;
    EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[004]", "[003]"})) << "not a file of the wrong layout" << err_ << ReadFile(Data() / "msg.log");
    for (const std::string& body : FramesTo(0)) EXPECT_EQ(body.find("#z"), std::string::npos) << body;
}

TEST_F(BatchFailureTest, AMissingImportFileIsNamed) {
    StartLine();
    AddRegister(0);
    const std::filesystem::path missing = Root() / "reparti-of-tonight.txt";
    WriteBatch({{"*F", missing.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[003]"});
    EXPECT_NE(err_.find("corvadet: register 1: " + missing.string() +
                        ": the import file is not there; nothing is sent to the register"),
              std::string::npos)
        << err_;
}

// An import that refuses its file names the file and why, on standard error
// and in msg.log, beside its 003: a folder given as the file, a record naming
// no record of the table, a file none of whose records is taken (the folder's
// table kept whole: a wrong file must not cost the shop its table).
TEST_F(BatchFailureTest, ARefusedImportNamesTheFileAndWhyAndKeepsTheTable) {
    StartLine();
    AddRegister(0);
    const std::filesystem::path folder = Root() / "a-folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path dept99 = Root() / "dept99.txt";
    WriteFile(dept99, Dept("0099", "NINETY-NINE"));
    const std::filesystem::path option9 = Root() / "p4111.txt";
    WriteFile(option9, "0925\r\n");
    // Department 000: an item no register takes.
    std::string badItem = test::Item("20");
    badItem.replace(13 + 9, 3, "000");
    const std::filesystem::path badItems = Root() / "items.txt";
    WriteFile(badItems, badItem);
    const std::string items = test::Item("10");
    WriteFile(Folder(0) / "PLU.txt", items);

    const std::string aFolder = "it is a folder, not a file";
    const struct {
        const char* request;
        std::filesystem::path file;
        std::string why;
    } cases[] = {
        {"*F", folder, aFolder},
        {"*Y", folder, aFolder},
        {"^e", folder, aFolder},
        {"^d", folder, aFolder},
        {"^f", folder, aFolder},
        {"*Q", folder, aFolder},
        {"*m", folder, aFolder},
        {"*W", folder, aFolder},
        {"*F", dept99, "record 1 names no record of Reparti.txt (1 to 30)"},
        {"*m", option9, "record 1 names no option (1 to 6)"},
        {"*G", badItems, "every record of it was rejected (the reasons are listed in PLUErr.txt); the table is kept"},
    };
    Requests requests;
    for (const auto& c : cases) requests.push_back({c.request, c.file.string()});
    WriteBatch(requests);

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    // The last import lists its rejected lines (009) before its refusal.
    std::vector<std::string> codes(std::size(cases) - 1, "[003]");
    codes.push_back("[009]");
    codes.push_back("[003]");
    EXPECT_EQ(LoggedCodes(), codes) << ReadFile(ErrLog());
    const std::string msgLog = ReadFile(Data() / "msg.log");
    for (const auto& c : cases) {
        const std::string line = "register 1: " + c.file.string() + ": the import file is refused: " + c.why +
                                 "; nothing is sent to the register";
        EXPECT_NE(err_.find("corvadet: " + line), std::string::npos) << c.request << "\n" << err_;
        EXPECT_NE(msgLog.find(line), std::string::npos) << c.request;
    }
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), items);
    for (const std::string& body : FramesTo(0)) EXPECT_EQ(body.find("+4;"), std::string::npos) << body;
}

// Import files as a shop makes them by hand: lines an editor left unpadded,
// lines ended by LF alone, an empty file. Each is refused whole with one line
// naming the register, the file, the line and the width it must have; the
// folder's table stays and nothing goes to the register. The PLU import of an
// empty file or a folder says so in words, with no routine's name.
TEST_F(BatchFailureTest, AnImportFileOfOtherLinesIsRefusedWholeAndNothingIsSent) {
    StartLine();
    AddRegister(0);
    const std::string oldDiscounts = "010010000050000000000OLD DISCOUNT                  \r\n";
    WriteFile(Folder(0) / "ScoMag.txt", oldDiscounts);
    const std::string items = test::Item("10");
    WriteFile(Folder(0) / "PLU.txt", items);
    const std::filesystem::path unpadded = Root() / "scomag.txt";
    WriteFile(unpadded, "010010000050000000000DISCOUNT\r\n020010000050000000000SURCHARGE\r\n"
                        "030010000050000000000THIRD ONE\r\n");
    const std::filesystem::path lfEnded = Root() / "circli.txt";
    WriteFile(lfEnded, "0100001001\n0200001001\n");
    const std::filesystem::path empty = Root() / "subfid.txt";
    WriteFile(empty, "");
    const std::filesystem::path emptyItems = Root() / "plu.txt";
    WriteFile(emptyItems, "");
    const std::filesystem::path folder = Root() / "a-folder";
    std::filesystem::create_directories(folder);
    WriteBatch({{"*Y", unpadded.string()},
                {"^f", lfEnded.string()},
                {"^d", empty.string()},
                {"*G", emptyItems.string()},
                {"*G", folder.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[003]", "[003]", "[003]", "[008]", "[003]", "[008]", "[003]"}))
        << ReadFile(ErrLog());
    const std::string refused = ": the import file is refused: ";
    const std::string next = "; nothing is sent to the register\n";
    const std::string lines[] = {
        "register 1: " + unpadded.string() + refused +
            "line 1 holds 29 characters and CR LF, where each line must be 51 characters and CR LF (53 bytes)" + next,
        "register 1: " + lfEnded.string() + refused +
            "line 1 holds 10 characters and LF alone, where each line must be 10 characters and CR LF (12 bytes)" + next,
        "register 1: " + empty.string() + refused +
            "it is empty, where each line must be 150 characters and CR LF (152 bytes)" + next,
        "register 1: " + emptyItems.string() + refused +
            "it is empty, where each line must be 87 characters and CR LF (89 bytes)" + next,
        "register 1: " + folder.string() + refused + "it is a folder, not a file" + next,
    };
    std::string expected;
    for (const std::string& line : lines) expected += "corvadet: " + line;
    expected += "corvadet: the batch run ended with errors (see " + ErrLog().string() + ")\n";
    EXPECT_EQ(err_, expected) << "one line for each refusal, nothing else";
    const std::string msgLog = ReadFile(Data() / "msg.log");
    for (const std::string& line : lines)
        EXPECT_NE(msgLog.find(line.substr(0, line.size() - 1)), std::string::npos) << line;
    EXPECT_EQ(ReadFile(Folder(0) / "ScoMag.txt"), oldDiscounts);
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), items);
    for (const std::string& body : FramesTo(0)) EXPECT_EQ(body.find("+4;"), std::string::npos) << body;
}

TEST_F(BatchFailureTest, RequestsRefusedForTheirTextAreLoggedAndNotRun) {
    StartLine();
    AddRegister(0);
    // 127 characters are a whole value; this target makes the value 131.
    const std::string longTarget = (Root() / (std::string(140, 'i') + ".txt")).string();
    const std::string cutTarget = longTarget.substr(0, 127 - 3);
    WriteBatch({{"&L1:5;#Z", ""}, {"#A", longTarget.substr(0, 128)}, {"*2", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[003]", "[003]"}));
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << "the good request ran";
    for (const std::string& body : frames) {
        EXPECT_EQ(body.find("#Z"), std::string::npos) << body;
        EXPECT_EQ(body.find("&L"), std::string::npos) << body;
    }
    EXPECT_FALSE(std::filesystem::exists(cutTarget)) << "no file under a name never given";
}

TEST_F(BatchFailureTest, RequestsPastTheLastKeyAreNamedOnce) {
    StartLine();
    AddRegister(0);
    // 128 requests that queue nothing (an import file that holds no record,
    // refused with 003 each), the 129th an identity, and one more past the list.
    const std::filesystem::path empty = Root() / "empty.txt";
    WriteFile(empty, "");
    Requests requests(128, std::make_pair(std::string("*F"), empty.string()));
    requests.push_back({"#A", (Root() / "ident129.txt").string()});
    requests.push_back({"#A", (Root() / "ident130.txt").string()});
    WriteBatch(requests);

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>(129, "[003]"));
    const std::string log = ReadFile(ErrLog());
    const std::size_t past = log.find("<130R|");
    EXPECT_NE(past, std::string::npos) << log;
    EXPECT_EQ(log.find("<130R|", past + 1), std::string::npos) << "named once";
    EXPECT_TRUE(std::filesystem::exists(Root() / "ident129.txt"));
    EXPECT_FALSE(std::filesystem::exists(Root() / "ident130.txt"));
}

TEST_F(BatchFailureTest, ASemaphoreThatCannotBeCreatedFailsTheRun) {
    StartLine();
    AddRegister(0);
    WriteBatch({{"*2", ""}});
    // The configuration names a semaphore in a folder that is not there.
    std::string batch = ReadFile(Root() / "batch.ini");
    const std::string sem = "sem=" + Semaphore().string();
    batch.replace(batch.find(sem), sem.size(), "sem=" + (Root() / "gone" / "done.sem").string());
    WriteFile(Root() / "batch.ini", batch);

    EXPECT_EQ(RunProgram(JobLine()), 1);
    // Named where a scheduled job's output is lost as well: in msg.log.
    const std::string line = "the semaphore file cannot be created: " + (Root() / "gone" / "done.sem").string();
    EXPECT_NE(err_.find("corvadet: " + line + "\n"), std::string::npos) << err_;
    EXPECT_NE(ReadFile(Data() / "msg.log").find(line + "\r\n"), std::string::npos) << ReadFile(Data() / "msg.log");
    EXPECT_FALSE(std::filesystem::exists(ErrLog())) << "no batch error: the run itself went well";
}

}  // namespace
}  // namespace corvadet
