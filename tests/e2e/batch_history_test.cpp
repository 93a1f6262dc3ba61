// The history a shop's accounting reads: night after night the README's job
// (a report, then the history from where the last read stopped) delivers every
// history line exactly once, whatever frames come before it; a history file
// over its size limit is not read into, and nothing the register counts as
// delivered is lost.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "regsim/history.h"
#include "platform/profile.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Requests;
using test::ReadFile;
using test::WriteFile;
using regsim::HistoryLine;
using regsim::TableExchange;
using regsim::TokenKind;

// History lines `first` to `last`: sales with keys "000n:01".
std::vector<HistoryLine> Sales(int first, int last) {
    std::vector<HistoryLine> lines;
    for (int n = first; n <= last; ++n) lines.push_back({"00", "000" + std::to_string(n), "01", "SALE " + std::to_string(n)});
    return lines;
}

// How often each sale 1 to `count` stands in `file`.
std::vector<int> TimesEachSale(const std::string& file, int count) {
    std::vector<int> times;
    for (int n = 1; n <= count; ++n) {
        const std::string line = "C00:000" + std::to_string(n) + ":01:SALE " + std::to_string(n) + "\r\n";
        int seen = 0;
        for (std::size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1)) ++seen;
        times.push_back(seen);
    }
    return times;
}

class BatchHistoryTest : public BatchRunTest {
protected:
    // A register that keeps a history and gives a department report for "*A"
    // (its lines carry keys of their own, as the register's report lines do).
    void StartHistoryLine() {
        report_.Map("*A", TokenKind::kRead, "02");
        report_.SetTableData("02", {"REPARTO 1     12,50", "TOTALE       12,50"});
        StartLine(LineOptions(), history_.Wrap(report_.Wrap()));
        AddRegister(0);
    }

    std::filesystem::path Target() const { return Root() / "history.txt"; }
    std::filesystem::path Storico() const { return Folder(0) / "Storico.txt"; }

    regsim::History history_;
    TableExchange report_;
};

TEST_F(BatchHistoryTest, TheNightlyJobDeliversEveryHistoryLineOnce) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 4));
    WriteBatch({{"*A", (Root() / "report.txt").string()}, {"#H", Target().string() + "|PPPP:PP"}});

    ASSERT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 4), (std::vector<int>{1, 1, 1, 1})) << ReadFile(Storico());

    // The next night: two more sales since.
    history_.Append(Sales(5, 6));
    ASSERT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::string file = ReadFile(Storico());
    EXPECT_EQ(TimesEachSale(file, 6), (std::vector<int>{1, 1, 1, 1, 1, 1})) << file;
    EXPECT_EQ(ReadFile(Target()), file);
    EXPECT_EQ(history_.StartAnswers().back(), "0004:01;#H;") << "the second night starts after the last line stored";
}

TEST_F(BatchHistoryTest, AHistoryOverItsLimitIsNotReadAndLosesNoLine) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 3));
    profile::WriteString(Data() / "config.ini", "Generiche", "hstlimit", "1");
    // One byte over the limit of 1,024,000 bytes.
    WriteFile(Storico(), std::string(1024 * 1000 + 1, 'x'));
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}, {"*2", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[010]"}) << "refused at once: no [011] after it";
    EXPECT_NE(err_.find("Storico.txt is over the history size limit"), std::string::npos) << err_;
    EXPECT_TRUE(history_.StartAnswers().empty()) << "nothing was asked of the register";
    EXPECT_EQ(history_.ReadPosition(), 0u);
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << "the next request ran";

    // The file moved away as the README advises: the next read brings every line.
    std::filesystem::rename(Storico(), Root() / "old-history.txt");
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 3), (std::vector<int>{1, 1, 1}));
}

// A read cut short left two lines at the end of a file over the limit, and
// Cassa.txt knows nothing of them; moved away, the file no longer says where
// the history stands, so the refused request put its position in Cassa.txt.
TEST_F(BatchHistoryTest, AFullFileMovedAwayAfterACutReadIsTakenUpAfterItsLastLine) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 3));
    profile::WriteString(Data() / "config.ini", "Generiche", "hstlimit", "1");
    WriteFile(Storico(), std::string(1024 * 1000 - 2, 'x') + "\r\nC00:0001:01:SALE 1\r\nC00:0002:01:SALE 2\r\n");
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}});
    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[010]"});

    std::filesystem::rename(Storico(), Root() / "old-history.txt");
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(history_.StartAnswers(), std::vector<std::string>{"0002:01;#H;"});
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 3), (std::vector<int>{0, 0, 1}));
}

TEST_F(BatchHistoryTest, AReadCrossingTheLimitIsWrittenToItsEnd) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 5));
    profile::WriteString(Data() / "config.ini", "Generiche", "hstlimit", "1");
    // Exactly at the limit: the read may begin, and its first line crosses it.
    WriteFile(Storico(), std::string(1024 * 1000, 'x'));
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::string file = ReadFile(Storico());
    EXPECT_EQ(TimesEachSale(file, 5), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(file.ends_with("C00:ZZZZ:ZZ:*\r\n")) << file.substr(1024 * 1000);
}

// The read position could not be kept: the lines read would come again the
// next night. Nothing is asked, and the request says which file failed.
TEST_F(BatchHistoryTest, ASettingsFileThatCannotBeSavedFailsTheRunAndAsksNothing) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 2));
    const std::filesystem::path settings = Folder(0) / "Cassa.txt";
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}});

    // A superuser writes whatever the permissions say, unless it is denied that.
    std::vector<std::string> wrapper;
    if (::geteuid() == 0) wrapper = {"setpriv", "--bounding-set", "-dac_override", "--"};
    EXPECT_EQ(RunProgram(JobLine(), wrapper), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("corvadet: register 1: the history's read position cannot be saved to " + settings.string() +
                        "; the history was not read"),
              std::string::npos)
        << err_;
    EXPECT_TRUE(history_.StartAnswers().empty()) << "nothing was asked of the register";
    EXPECT_FALSE(std::filesystem::exists(Storico()));

    // Writable again: the next night brings every line, once.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 2), (std::vector<int>{1, 1}));
}

// A superuser writes whatever the permissions say, unless it is denied that.
std::vector<std::string> AsOwnerOnly() {
    if (::geteuid() == 0) return {"setpriv", "--bounding-set", "-dac_override", "--"};
    return {};
}

// Storico.txt cannot be written: the read stops at its first line with one
// line naming the file, no time-out after it, the register's next request is
// skipped, and the register keeps every line for the next read.
TEST_F(BatchHistoryTest, AHistoryFileThatCannotBeWrittenGivesOneLine) {
    StartHistoryLine();
    history_.SetLines(Sales(1, 3));
    WriteFile(Storico(), "");
    std::filesystem::permissions(Storico(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}, {"*2", ""}});

    EXPECT_EQ(RunProgram(JobLine(), AsOwnerOnly()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << err_ << ReadFile(ErrLog());
    const std::string why = "register 1: " + Storico().string() + ": a history line could not be stored";
    EXPECT_NE(err_.find("corvadet: " + why), std::string::npos) << err_;
    EXPECT_NE(ReadFile(Data() / "msg.log").find(why), std::string::npos);
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_EQ(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << "the register's work ended";

    std::filesystem::permissions(Storico(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 3), (std::vector<int>{1, 1, 1}));
}

// Two registers on one RS-485 line, each with a history of its own; the first
// one's Storico.txt is near a full disk.
class TwoRegisterHistory : public BatchHistoryTest {
protected:
    void StartTwoRegisters() {
        regsim::Options o = LineOptions();
        o.rs485 = true;
        o.moreRegisters = {1};
        // A register waits for the ACK of its line while the program is halted.
        o.replyTimeoutMs = 60 * 1000;
        StartLine(o, [first = first_.Wrap(), second = second_.Wrap()](const regsim::Received& e) {
            return e.registerIndex == 0 ? first(e) : second(e);
        });
        AddRegister(0, true);
        AddRegister(1, true);
    }

    static int Count(const std::vector<std::string>& bodies, std::string_view item) {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [item](const std::string& b) {
            return b.find(item) != std::string::npos;
        }));
    }

    regsim::History first_;
    regsim::History second_;
};

// The disk fills while register 1's history is read: once its 10th line is
// stored, the register folder takes no new file (Cassa.txt cannot be saved),
// and a file-size limit makes the 11th line's append fail. One line, naming
// Storico.txt, for the one failure; the read and the register's work end
// there; the next register is served, and the target gets its history, the
// last read.
TEST_F(TwoRegisterHistory, AFullDiskGivesOneLineNamingTheHistoryFileAndTheNextRegisterIsServed) {
    StartTwoRegisters();
    first_.SetLines(Sales(1, 25));
    second_.SetLines(Sales(1, 3));
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}, {"*2", ""}});
    constexpr std::size_t kFiller = 64 * 1024;
    WriteFile(Storico(), std::string(kFiller - 2, 'x') + "\r\n");
    std::size_t limit = kFiller + 1;
    for (int n = 1; n <= 10; ++n) limit += ("C00:000" + std::to_string(n) + ":01:SALE " + std::to_string(n) + "\r\n").size();
    const std::filesystem::path settings = Folder(0) / "Cassa.txt";

    const std::filesystem::path halted = Root() / "halted";
    ::setenv("CORVADET_TEST_HALT", ("history-line-stored:10:" + halted.string()).c_str(), 1);
    std::vector<std::string> wrapper = AsOwnerOnly();
    wrapper.insert(wrapper.end(), {"prlimit", "--fsize=" + std::to_string(limit)});
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const pid_t pid = StartProgram(JobLine(), wrapper);
    std::signal(SIGXFSZ, previous);
    ::unsetenv("CORVADET_TEST_HALT");
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 1200 && !std::filesystem::exists(halted); ++i) ::usleep(100 * 1000);
    EXPECT_TRUE(std::filesystem::exists(halted));
    const auto writable = std::filesystem::status(Folder(0)).permissions();
    std::filesystem::permissions(Folder(0), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::remove(halted);
    const int status = AwaitProgram(pid);
    std::filesystem::permissions(Folder(0), writable);

    EXPECT_EQ(status, 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << err_ << ReadFile(ErrLog());
    const std::string why = "register 1: " + Storico().string() + ": a history line could not be stored";
    EXPECT_NE(err_.find("corvadet: " + why), std::string::npos) << err_;
    EXPECT_EQ(err_.find("corvadet: register", err_.find("corvadet: register") + 1), std::string::npos)
        << "one line: " << err_;
    std::vector<int> stored(25, 0);
    std::fill(stored.begin(), stored.begin() + 10, 1);
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 25), stored);
    const std::vector<std::string> first = FramesTo(0);
    EXPECT_EQ(Count(first, "#P;"), 1) << "the history was asked once";
    EXPECT_EQ(std::count(first.begin(), first.end(), "0;*2;"), 0) << "the register's work ended";

    const std::string second = ReadFile(Folder(1) / "Storico.txt");
    EXPECT_EQ(TimesEachSale(second, 3), (std::vector<int>{1, 1, 1}));
    const std::vector<std::string> next = FramesTo(1);
    EXPECT_EQ(std::count(next.begin(), next.end(), "0;*2;"), 1) << "the next register was served";
    EXPECT_EQ(ReadFile(Target()), second) << "the target holds the last register's history";
    EXPECT_EQ(profile::GetString(settings, "B90", "indi", "?"), "") << "the position could not be saved either";

    // Room again: register 1's next read goes on after its 10th line.
    ASSERT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), 25), std::vector<int>(25, 1));
    EXPECT_EQ(first_.StartAnswers().back(), "00010:01;#H;");
    EXPECT_EQ(profile::GetString(settings, "B90", "indi", ""), "00025");
    EXPECT_FALSE(std::filesystem::exists(Folder(0) / ".Storico.txt.held"));
}

// Keys the register cannot start from: the request is refused with a line
// that names the register and the request, says why and what to write.
TEST_F(BatchHistoryTest, KeysThatCannotBeUsedSayWhatToWrite) {
    struct Case {
        std::string target;
        std::string why;
    };
    const std::string file = Target().string();
    const Case cases[] = {
        {file + "|12G4:01", "the start keys 12G4:01 cannot be used"},
        {file + "|XXXX:YY", "the start keys XXXX:YY cannot be used"},
        {file + "|PPPP:P", "the start keys PPPP:P cannot be used"},
        {file + "|00AF01", "the start keys 00AF01 cannot be used"},
        {file + "|", "no start keys"},
        {file, "no start keys after a \"|\""},
    };
    StartHistoryLine();
    history_.SetLines(Sales(1, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::filesystem::remove(ErrLog());
        std::filesystem::remove(Data() / "msg.log");
        WriteBatch({{"#H", c.target}});
        EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
        EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"});
        const std::string line = "register 1: request #H|" + c.target + ": " + c.why +
                                 "; the history was not read, write XXXX:XX (from the first line), ****:** (from the "
                                 "first new line), PPPP:PP (on from the last read) or four hexadecimal digits, a "
                                 "colon and two characters";
        EXPECT_NE(err_.find("corvadet: " + line + "\n"), std::string::npos) << err_;
        EXPECT_NE(ReadFile(Data() / "msg.log").find(line), std::string::npos);
    }
    EXPECT_TRUE(history_.StartAnswers().empty()) << "nothing was asked of the register";
}

// A night cut short after its 10th line of 25, then a whole night: every line
// stands once in Storico.txt and in the target, and the whole night asks from
// the 10th line on. The cut: the register falls silent (switched off); the
// folder fills up (a file-size limit makes the 11th line's append fail); the
// job is killed once the 10th line is acknowledged, in the middle of the next
// line's append (its first bytes left at the end of the file); the job is
// killed right after the 10th line's append, before anything else is written
// or acknowledged.
enum class Cut { kSilence, kFullFolder, kKill, kKillAtStore };

class CutNight : public BatchHistoryTest, public ::testing::WithParamInterface<Cut> {
protected:
    static constexpr int kLines = 25;
    static constexpr int kCutAfter = 10;

    static std::string SaleLine(int n) {
        return "C00:000" + std::to_string(n) + ":01:SALE " + std::to_string(n) + "\r\n";
    }

    // The cut night; its exit status.
    int RunCutNight(Cut cut) {
        switch (cut) {
            case Cut::kSilence: history_.CutNextReadAfter(kCutAfter); return RunProgram(JobLine());
            case Cut::kFullFolder: return RunUntilTheFolderIsFull();
            case Cut::kKill: history_.CutNextReadAfter(kCutAfter); return RunAndKillAfterTheCut();
            case Cut::kKillAtStore: return RunAndKillAtTheStore();
        }
        return -1;
    }

    // Every file the program writes stays far below the limit but Storico.txt,
    // which a line of its own fills up to where the 11th sale no longer fits.
    int RunUntilTheFolderIsFull() {
        constexpr std::size_t kFiller = 8 * 1024 * 1024;
        WriteFile(Storico(), std::string(kFiller - 2, 'x') + "\r\n");
        std::size_t limit = kFiller + 1;
        for (int n = 1; n <= kCutAfter; ++n) limit += SaleLine(n).size();
        // Writes past the limit fail (EFBIG), as on a full disk, instead of
        // raising the signal; the program inherits the signal ignored.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        const int status = RunProgram(JobLine(), {"prlimit", "--fsize=" + std::to_string(limit)});
        std::signal(SIGXFSZ, previous);
        return status;
    }

    // The ACKs the program sent after its answer to the register's start request.
    int AcksAfterStartAnswer() const {
        int acks = 0;
        bool answered = false;
        for (const regsim::Received& r : sim_->ReceivedLog()) {
            if (r.kind == regsim::EventKind::kFrame && r.frame.body.ends_with("#H;") &&
                r.frame.body.find("#P") == std::string::npos) {
                answered = true;
            } else if (answered && r.kind == regsim::EventKind::kAck) {
                ++acks;
            }
        }
        return acks;
    }

    int RunAndKillAfterTheCut() {
        const pid_t pid = StartProgram(JobLine());
        if (pid < 0) return -1;
        // The program acknowledges a line once it is stored: after the 10th
        // ACK the register says nothing more, and the job is killed.
        for (int i = 0; i < 1200 && AcksAfterStartAnswer() < kCutAfter; ++i) ::usleep(100 * 1000);
        const bool acknowledged = AcksAfterStartAnswer() == kCutAfter;
        ::kill(-pid, SIGKILL);
        AwaitProgram(pid);
        EXPECT_TRUE(acknowledged);
        // The kill came in the middle of the 11th line's append.
        std::ofstream(Storico(), std::ios::binary | std::ios::app) << SaleLine(kCutAfter + 1).substr(0, 9);
        return -1;
    }

    // The program halts right after its 10th history line is appended
    // (CORVADET_TEST_HALT) and is killed there.
    int RunAndKillAtTheStore() {
        const std::filesystem::path halted = Root() / "halted";
        ::setenv("CORVADET_TEST_HALT", ("history-line-stored:" + std::to_string(kCutAfter) + ":" + halted.string()).c_str(), 1);
        const pid_t pid = StartProgram(JobLine());
        ::unsetenv("CORVADET_TEST_HALT");
        if (pid < 0) return -1;
        for (int i = 0; i < 1200 && !std::filesystem::exists(halted); ++i) ::usleep(100 * 1000);
        EXPECT_TRUE(std::filesystem::exists(halted));
        ::kill(-pid, SIGKILL);
        AwaitProgram(pid);
        EXPECT_EQ(AcksAfterStartAnswer(), kCutAfter - 1) << "killed before the 10th line was acknowledged";
        return -1;
    }
};

TEST_P(CutNight, AWholeNightAfterItStoresEveryLineOnce) {
    const Cut cut = GetParam();
    StartHistoryLine();
    history_.SetLines(Sales(1, kLines));
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}});

    const int status = RunCutNight(cut);
    if (cut == Cut::kSilence || cut == Cut::kFullFolder) {
        EXPECT_EQ(status, 1) << err_;
        // One failure, one line: a line that could not be stored is no time-out as well.
        EXPECT_EQ(LoggedCodes(), std::vector<std::string>{cut == Cut::kSilence ? "[011]" : "[004]"})
            << err_ << ReadFile(ErrLog());
    }
    std::vector<int> once(kLines, 1);
    std::vector<int> cutShort(kLines, 0);
    std::fill(cutShort.begin(), cutShort.begin() + kCutAfter, 1);
    EXPECT_EQ(TimesEachSale(ReadFile(Storico()), kLines), cutShort) << err_ << ReadFile(ErrLog());

    ASSERT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::string file = ReadFile(Storico());
    EXPECT_EQ(TimesEachSale(file, kLines), once) << file;
    EXPECT_EQ(history_.StartAnswers().back(), "00010:01;#H;") << "the whole night asks from the last line stored";
    EXPECT_EQ(ReadFile(Target()), file);
    EXPECT_EQ(file.find("C00:00011:01:SALE 11"), file.find("C00:00011"))
        << "no line is glued to what a cut append left";
}

// The shop moves Storico.txt away right after the cut night, as it does with a
// full one, even after a killed job: the next night goes on after the last
// line stored, and the moved file and the new one hold each line once.
TEST_P(CutNight, AFileMovedAwayAfterItStillGetsEachLineOnce) {
    StartHistoryLine();
    history_.SetLines(Sales(1, kLines));
    WriteBatch({{"#H", Target().string() + "|PPPP:PP"}});
    static_cast<void>(RunCutNight(GetParam()));
    const std::filesystem::path moved = Root() / "old-history.txt";
    std::filesystem::rename(Storico(), moved);

    ASSERT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(history_.StartAnswers().back(), "00010:01;#H;") << "the night asks from the last line stored";
    EXPECT_EQ(TimesEachSale(ReadFile(moved) + ReadFile(Storico()), kLines), std::vector<int>(kLines, 1))
        << ReadFile(Storico());
    EXPECT_FALSE(std::filesystem::exists(Folder(0) / ".Storico.txt.held")) << "nothing is left of the cut read";
}

INSTANTIATE_TEST_SUITE_P(EachCut, CutNight,
                         ::testing::Values(Cut::kSilence, Cut::kFullFolder, Cut::kKill, Cut::kKillAtStore),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             switch (info.param) {
                                 case Cut::kSilence: return std::string("Silence");
                                 case Cut::kFullFolder: return std::string("FullFolder");
                                 case Cut::kKill: return std::string("Kill");
                                case Cut::kKillAtStore: return std::string("KillAtStore");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace corvadet
