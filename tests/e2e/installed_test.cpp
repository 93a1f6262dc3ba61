// The README's shop, set up as a technician does it: `cmake --install` into a
// prefix of the test's own, the shop's folders made from what was installed,
// then the installed program run against the installed simulator, by the
// README's own blocks. Also: every block of the README is run by this test or
// the walkthrough, or is a file's content a test checks.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/readme_blocks.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

const fs::path kSource = CORVADET_SOURCE_DIR;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs `script` with bash; its exit status, its output in `output`.
int RunScript(const fs::path& file, const std::string& script, std::string& output) {
    test::WriteFile(file, script);
    FILE* pipe = ::popen(("timeout 300 bash " + Quoted(file) + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Joined(const test::Block& block) {
    std::string text;
    for (const std::string& line : block) text += line + "\n";
    return text;
}

// `line` with the shop's settings put in and the quotes taken out, as a shell reads it.
std::string Expanded(std::string line) {
    for (const auto& [name, value] : {std::pair{"$PREFIX", "/usr/local"}, {"$SHOP", "/srv/shop"}}) {
        for (std::size_t at; (at = line.find(name)) != std::string::npos;) line.replace(at, std::strlen(name), value);
    }
    std::erase(line, '"');
    return line;
}

class InstalledShop : public ::testing::Test {
protected:
    test::Blocks blocks_ = test::ReadmeBlocks(ReadFile(kSource / "README.md"));
    test::TempDir dir_;
};

TEST_F(InstalledShop, TheReadmesShopRunsOnTheInstalledProgramAndSimulator) {
    const fs::path prefix = dir_ / "prefix";
    const fs::path shop = dir_ / "shop";
    // The README's settings, with the test's folders in place of a shop's.
    const test::Block settings = test::MarkedBlock(blocks_, "# --- shop: settings ---");
    ASSERT_EQ(settings, test::Block{"BUILD=$PWD/build PREFIX=/usr/local SHOP=/srv/shop"});
    std::string script = "BUILD=" + Quoted(CORVADET_BINARY_DIR) + " PREFIX=" + Quoted(prefix) +
                         " SHOP=" + Quoted(shop) + "\n";
    for (const char* mark : {"# --- shop: install ---", "# --- shop: folders ---",
                             "# --- shop: trying it with the simulator ---"}) {
        const test::Block block = test::MarkedBlock(blocks_, mark);
        ASSERT_FALSE(block.empty()) << "no block " << mark;
        script += Joined(block);
    }
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "shop.sh", script, output), 0) << output;
    EXPECT_NE(output.find("the job: status 0"), std::string::npos) << output;
    EXPECT_NE(output.find("the imports: status 0"), std::string::npos) << output;

    // Installed where the README says.
    for (const char* file : {"bin/corvadet", "bin/regsim", "share/corvadet/setup.ini", "share/corvadet/Testi.eng",
                             "share/corvadet/Keyb107_0.txt"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // The job: the department imported, sent and reported; the history read.
    EXPECT_FALSE(fs::exists(shop / "log/batch-err.log")) << ReadFile(shop / "log/batch-err.log");
    EXPECT_FALSE(fs::exists(shop / "log/try-err.log")) << ReadFile(shop / "log/try-err.log");
    EXPECT_TRUE(fs::exists(shop / "log/batch.done"));
    EXPECT_EQ(ReadFile(shop / "data/Cassa1/Reparti.rpt"),
              "BREAD                       1,50\r\nTOTALE                      1,50\r\n");
    EXPECT_NE(ReadFile(shop / "out/storico.txt").find("C01:0003:02:TOTALE          6,00\r\n"), std::string::npos);
    // The imports: what the register kept, and the PLU item it delivered back.
    EXPECT_EQ(ReadFile(shop / "register/items.txt"),
              "code=4711\tA=250\tB=1\tC=WHITE BREAD 1KG\tD=0\tE=0\tF=0\tG=1\n"
              "code=999999990001\tA=199\tB=1\tC=TWO FOR ONE\tD=0\tE=2\tF=0\tG=9\n");
    EXPECT_EQ(ReadFile(shop / "register/customers.txt"),
              "code=42\tdesc1=ROSSI MARIO\tdesc2=VIA ROMA 1\tpricelist=0\tvat=1\tfunction=000\tcredit=00050000"
              "\tflag=000\n");
    EXPECT_EQ(ReadFile(shop / "out/plu.txt"),
              "         4711000000250001WHITE BREAD 1KG               0000000000000000001000" "0    0    \r\n");
    // Port 1 is the shop's register again.
    const std::string setup = ReadFile(shop / "setup.ini");
    EXPECT_NE(setup.find("\n[Ports]\nCOM1=/dev/ttyUSB0\n"), std::string::npos) << setup;
    EXPECT_NE(setup.find("[Lingue]"), std::string::npos) << "the start dialog's lists stay";

    // The README's example lines of the import files are the lines the block wrote.
    for (const char* file : {"reparti.txt", "plu.txt", "offerte.txt", "clienti.txt"}) {
        std::string line = ReadFile(shop / "import" / file);
        ASSERT_TRUE(line.ends_with("\r\n")) << file;
        line.resize(line.size() - 2);
        EXPECT_TRUE(std::any_of(blocks_.begin(), blocks_.end(), [&](const test::Block& b) {
            return b == test::Block{line};
        })) << "the README shows no example line " << line;
    }
}

// The crontab line runs the job line of the shop's block, for the shop's
// settings; the simulator's synopsis is the one it prints.
TEST_F(InstalledShop, TheCrontabLineIsTheJobOfTheShopsBlock) {
    const test::Block trying = test::MarkedBlock(blocks_, "# --- shop: trying it with the simulator ---");
    const auto job = std::find_if(trying.begin(), trying.end(),
                                  [](const std::string& l) { return l.starts_with("cd \"$SHOP/run\" && "); });
    ASSERT_NE(job, trying.end());
    const auto crontab = std::find_if(blocks_.begin(), blocks_.end(), [](const test::Block& b) {
        return b.size() == 1 && b.front().starts_with("30 22 * * * ");
    });
    ASSERT_NE(crontab, blocks_.end());
    EXPECT_EQ(crontab->front().substr(std::strlen("30 22 * * * ")), Expanded(*job));
}

// A block no test runs is a command nobody has tried: every block is a script a
// test runs (by its mark), or one of the contents and lines listed here, each
// checked where it says.
TEST_F(InstalledShop, EveryBlockOfTheReadmeIsRunOrChecked) {
    const char* const checked[] = {
        "scripts/dev run ",           // the first lines: what runs this suite
        "30 22 * * * ",               // the crontab line: TheCrontabLineIsTheJobOfTheShopsBlock
        "0001BREAD ",                 // the import examples: the shop's block writes them
        "         4711",
        " 999999990001",
        "          42ROSSI",
        "regsim [--folder DIR]",      // the simulator's synopsis: below
        "[Ports]",                    // what the simulator prints first: regsim_cli_test
        "corvadet: register 1: ",     // the lines of a register not reached: batch_link_test, batch_setup_test
    };
    const char* const run[] = {"# --- walkthrough", "# --- shop: "};
    for (const test::Block& b : blocks_) {
        const std::string& first = b.front();
        const bool known = std::any_of(std::begin(run), std::end(run), [&](const char* m) { return first.starts_with(m); }) ||
                           std::any_of(std::begin(checked), std::end(checked),
                                       [&](const char* m) { return first.starts_with(m); });
        EXPECT_TRUE(known) << "a README block no test runs or checks:\n" << Joined(b);
    }
    // The synopsis as the simulator's help gives it.
    std::string help;
    FILE* pipe = ::popen((std::string(CORVADET_BINARY_DIR) + "/tools/regsim/regsim --help").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) help += buf;
    ::pclose(pipe);
    const auto synopsis = std::find_if(blocks_.begin(), blocks_.end(),
                                       [](const test::Block& b) { return b.front().starts_with("regsim [--"); });
    ASSERT_NE(synopsis, blocks_.end());
    std::string words = help.substr(0, help.find("\n\n"));
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::string squeezed;
    for (char c : words.substr(std::strlen("usage: ")))
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    EXPECT_EQ(squeezed, synopsis->front());
}

}  // namespace
}  // namespace corvadet
