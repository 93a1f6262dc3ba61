// The README's walkthrough as a new user runs it: scripts/walkthrough starts
// the built register simulator, runs the built program in batch mode against
// one register (the day's requests, then a closure and the history again) and
// then two on an RS-485 line, and leaves its files in a shop folder. Every run
// must end with status 0 and every file the README names must hold what the
// README says; the README must show the script's blocks as they stand.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/readme_blocks.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using test::ReadFile;

const std::filesystem::path kWalkSource = CORVADET_SOURCE_DIR;

// Three departments as the walkthrough writes them, in the table files' layout.
std::string Department(const std::string& number, const std::string& name) {
    return number + name + std::string(30 - name.size(), ' ') + std::string(30, '0') + "1" + std::string(22, '0') +
           "\r\n";
}
const std::string kWalkDepartments =
    Department("0001", "BREAD") + Department("0002", "MILK") + Department("0003", "WINE");
// The same in the simulator's memory: named fields, one department a line.
std::string Kept(const std::string& number, const std::string& name) {
    return "number=" + number + "\tP120=" + name +
           "\tP121A=0\tP123=0\tP122=0\tP124=0\tP125=1\tP130=0\tP126=0\tP132=0\tP127=0\tP128=0\tP129=0\tP121B=0\n";
}
const std::string kKeptDepartments = Kept("1", "BREAD") + Kept("2", "MILK") + Kept("3", "WINE");

std::string WalkQuoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs the walkthrough into `shop`; its exit status, its output in `output`.
int RunWalkthrough(const std::filesystem::path& shop, std::string& output) {
    const std::string command = "cd " + WalkQuoted(kWalkSource) + " && SRC=" + WalkQuoted(kWalkSource) +
                                " BUILD=" + WalkQuoted(CORVADET_BINARY_DIR) + " timeout 300 bash scripts/walkthrough " +
                                WalkQuoted(shop) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One run, checked as the README describes it: the runs' statuses, then what
// each part leaves where.
TEST(Walkthrough, EndsWithStatusZeroAndLeavesEveryFileTheReadmeNames) {
    test::TempDir dir;
    const std::filesystem::path shop = dir / "shop";
    std::string output;
    ASSERT_EQ(RunWalkthrough(shop, output), 0) << output;
    // Each run says its status and then the lines it added to the error log:
    // none. Nothing else is printed, no complaint of a file not there yet.
    EXPECT_EQ(output, "one register: status 0\nafter a closure: status 0\ntwo registers: status 0\n");
    EXPECT_FALSE(std::filesystem::exists(shop / "err.log")) << ReadFile(shop / "err.log");
    EXPECT_TRUE(std::filesystem::exists(shop / "done.sem"));

    {
        SCOPED_TRACE("one register");
        EXPECT_EQ(ReadFile(shop / "out/ident.txt"), "A01:003:000:000:CASSA 1:TRIVALDEJ:R022002:SIM00001\r\n");
        // Only the lines of a closure the second read of "****:**" has not seen: the
        // history file keeps both reads, each with its end line.
        const std::string first = "C00:0001:01:VENDITA REP.1   1,50\r\nC00:0002:01:VENDITA REP.2   3,00\r\n"
                                  "C00:0003:01:VENDITA REP.1   1,50\r\nC01:0003:02:TOTALE          6,00\r\n"
                                  "C00:ZZZZ:ZZ:*\r\n";
        EXPECT_EQ(ReadFile(shop / "out/history-before.txt"), first);
        EXPECT_EQ(ReadFile(shop / "out/history.txt"),
                  first + "C01:0005:01:CHIUSURA N.1\r\nC00:0006:01:VENDITA REP.1   1,50\r\nC00:ZZZZ:ZZ:*\r\n");
        EXPECT_EQ(ReadFile(shop / "out/history.txt"), ReadFile(shop / "data/Cassa1/Storico.txt"));
        // The closure's data, as the register handed them over, and their copy.
        EXPECT_EQ(ReadFile(shop / "data/Cassa1/Chiusura.txt"), "CHIUSURA N.1\r\n");
        EXPECT_EQ(ReadFile(shop / "out/chiusura.txt"), "CHIUSURA N.1\r\n");
        // The departments went to the register, which keeps them in its folder,
        // and came back into the program's table.
        EXPECT_EQ(ReadFile(shop / "register/departments.txt"), kKeptDepartments);
        EXPECT_EQ(ReadFile(shop / "out/departments.txt").substr(0, kWalkDepartments.size()), kWalkDepartments);
        EXPECT_EQ(ReadFile(shop / "out/departments.rpt"),
                  "BREAD                       1,50\r\n"
                  "MILK                        3,00\r\n"
                  "WINE                        4,50\r\n"
                  "TOTALE                      9,00\r\n");
        // The fast PLU file: the program's copy it streamed, the items the register kept
        // of it less the one deleted, and those it delivered back.
        const std::string plu = ReadFile(shop / "data/FastPLU.txt");
        EXPECT_EQ(plu.size(), 3 * 89u) << plu;
        EXPECT_NE(plu.find("PIE"), std::string::npos) << plu;
        EXPECT_EQ(ReadFile(shop / "register/items.txt"),
                  "code=10\tA=150\tB=1\tC=ROLL\tD=0\tE=0\tF=0\tG=9\tH=0\n"
                  "code=30\tA=150\tB=1\tC=PIE\tD=0\tE=0\tF=0\tG=9\tH=0\n");
        EXPECT_EQ(ReadFile(shop / "out/plu.txt"),
                  "           10000000150001ROLL                          00000000000000000090000    0    \r\n"
                  "           30000000150001PIE                           00000000000000000090000    0    \r\n");
        const std::string lines = ReadFile(shop / "regsim1.out");
        for (const char* count : {"bulk records kept: 3\n", "items deleted: 1\n", "closures: 1\n",
                                  "B45 (closing data) answered: 1\n"})
            EXPECT_NE(lines.find(count), std::string::npos) << lines;
    }
    {
        SCOPED_TRACE("two registers on RS-485");
        // Each register answers with its own name; the identity of the last one asked stays.
        EXPECT_NE(ReadFile(shop / "out/ident2.txt").find(":CASSA 2:"), std::string::npos);
        for (const char* n : {"1", "2"}) {
            SCOPED_TRACE(n);
            EXPECT_EQ(ReadFile(shop / "registers" / n / "departments.txt"), kKeptDepartments);
            EXPECT_NE(ReadFile(shop / "data485" / (std::string("Cassa") + n) / "Reparti.rpt").find("TOTALE"),
                      std::string::npos);
        }
        const std::string lines = ReadFile(shop / "regsim2.out");
        EXPECT_NE(lines.find("register 2 (CASSA 2, registers/2)"), std::string::npos) << lines;
    }
}

TEST(Walkthrough, TheReadmeShowsTheScriptsBlocksAsTheyStand) {
    // The script's blocks, each from its mark to the next.
    std::istringstream script(ReadFile(kWalkSource / "scripts/walkthrough"));
    test::Blocks scriptBlocks;
    bool inside = false;
    for (std::string line; std::getline(script, line);) {
        if (line.starts_with("# --- walkthrough")) {
            inside = line != "# --- walkthrough end ---";
            if (inside) scriptBlocks.push_back({});
        }
        if (!inside) continue;
        if (!line.empty()) scriptBlocks.back().push_back(line);
    }
    test::Blocks shown;
    for (const test::Block& b : test::ReadmeBlocks(ReadFile(kWalkSource / "README.md")))
        if (b.front().starts_with("# --- walkthrough")) shown.push_back(b);
    EXPECT_GE(scriptBlocks.size(), 4u);
    EXPECT_EQ(shown, scriptBlocks);
}

}  // namespace
}  // namespace corvadet
