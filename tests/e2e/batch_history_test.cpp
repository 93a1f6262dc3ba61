// The history a shop's accounting reads: night after night the README's job
// (a report, then the history from where the last read stopped) delivers every
// history line exactly once, whatever frames come before it; a history file
// over its size limit is not read into, and nothing the register counts as
// delivered is lost.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "regsim/history.h"
#include "platform/profile.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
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

TEST_F(BatchHistoryTest, ASettingsFileThatCannotBeSavedFailsTheRun) {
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
    EXPECT_NE(err_.find("corvadet: register 1: what it delivered could not be saved to " + settings.string()),
              std::string::npos)
        << err_;
}

}  // namespace
}  // namespace corvadet
