// The README's shop, set up as a technician does it: `cmake --install` into a
// prefix of the test's own, the shop's folders made from what was installed,
// then the installed program run against the installed simulator, by the
// README's own blocks; the installed windows started offscreen, from a folder
// that holds none of their files and on the shop's folder, played by the
// driver style (driver/driver_style.cpp); the desktop entry validated. Also:
// every block of the README is run by this test or the walkthrough, or is a
// file's content a test checks.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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

// The lines of the driver's report that begin with `what` ("menu: "), without it.
std::vector<std::string> Reported(const std::string& report, const std::string& what) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(what)) lines.push_back(line.substr(what.size()));
    return lines;
}

class InstalledShop : public ::testing::Test {
protected:
    // The script of the README's settings (with the test's folders) and the blocks marked `marks`.
    std::string ShopScript(std::initializer_list<const char*> marks) {
        std::string script = "BUILD=" + Quoted(CORVADET_BINARY_DIR) + " PREFIX=" + Quoted(prefix_) +
                             " SHOP=" + Quoted(shop_) + "\n";
        for (const char* mark : marks) {
            const test::Block block = test::MarkedBlock(blocks_, mark);
            EXPECT_FALSE(block.empty()) << "no block " << mark;
            script += Joined(block);
        }
        return script;
    }

    // Runs `command` (the installed program's windows, from `folder`) offscreen,
    // played by the driver: the model VEK_NEXA, the first language and the
    // folder text `dataFolder`. HOME is the test's own; CORVADET_HOME and
    // XDG_DATA_HOME are unset unless `command` sets them. The driver's report.
    std::string RunWindows(const fs::path& folder, const std::string& command, const std::string& dataFolder) {
        const fs::path out = dir_ / "driver";
        fs::create_directories(out);
        const std::string script =
            "cd " + Quoted(folder) + " && env -u CORVADET_HOME -u XDG_DATA_HOME HOME=" + Quoted(home_) +
            " QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=" + Quoted(CORVADET_DRIVER_PLUGINS) +
            " QT_STYLE_OVERRIDE=corvadetdriver CORVADET_DRIVER_OUT=" + Quoted(out) +
            " CORVADET_DRIVER_MODEL=VEK_NEXA CORVADET_DRIVER_FOLDER=" + Quoted(dataFolder) + " " + command +
            " 2> " + Quoted(out / "stderr.txt") + "\necho \"windows: status $?\"\n";
        std::string output;
        EXPECT_EQ(RunScript(dir_ / "windows.sh", script, output), 0) << output;
        EXPECT_NE(output.find("windows: status 0"), std::string::npos) << output << ReadFile(out / "report.txt");
        // The program's own lines; Qt adds notes of its own on an offscreen platform.
        std::istringstream err(ReadFile(out / "stderr.txt"));
        for (std::string l; std::getline(err, l);)
            if (l.starts_with("corvadet")) stderr_ += l + "\n";
        // The picture, for a person to look at.
        const fs::path screens = fs::path(CORVADET_BINARY_DIR) / "screens";
        std::error_code ec;
        fs::create_directories(screens, ec);
        fs::copy_file(out / "main.png", screens / ("installed_" + dataFolder + ".png"),
                      fs::copy_options::overwrite_existing, ec);
        return ReadFile(out / "report.txt");
    }

    // The main window showed every caption: its title, its menus and the
    // navigator's entries, none empty; no box came up.
    static void ExpectCaptionsInPlace(const std::string& report) {
        EXPECT_TRUE(Reported(report, "box: ").empty()) << report;
        const std::vector<std::string> title = Reported(report, "title: ");
        ASSERT_EQ(title.size(), 1u) << "the main window was shown once:\n" << report;
        const std::vector<std::string> menus = Reported(report, "menu: ");
        const std::vector<std::string> tree = Reported(report, "tree: ");
        EXPECT_EQ(menus, (std::vector<std::string>{"&Commands", "&Tools"})) << report;
        EXPECT_FALSE(tree.empty()) << report;
        for (const std::vector<std::string>* captions : {&menus, &tree})
            for (const std::string& caption : *captions) EXPECT_FALSE(caption.empty()) << report;
    }

    test::Blocks blocks_ = test::ReadmeBlocks(ReadFile(kSource / "README.md"));
    test::TempDir dir_;
    const fs::path prefix_ = dir_ / "prefix";
    const fs::path shop_ = dir_ / "shop";
    const fs::path home_ = dir_ / "home";
    std::string stderr_;
};

TEST_F(InstalledShop, TheReadmesShopRunsOnTheInstalledProgramAndSimulator) {
    const fs::path& prefix = prefix_;
    const fs::path& shop = shop_;
    // The README's settings, with the test's folders in place of a shop's.
    const test::Block settings = test::MarkedBlock(blocks_, "# --- shop: settings ---");
    ASSERT_EQ(settings, test::Block{"BUILD=$PWD/build PREFIX=/usr/local SHOP=/srv/shop"});
    const std::string script = ShopScript({"# --- shop: install ---", "# --- shop: folders ---",
                                           "# --- shop: trying it with the simulator ---"});
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "shop.sh", script, output), 0) << output;
    // The install's lines, then the two runs' statuses; nothing else, no
    // complaint of a file not there yet.
    std::string said;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("-- ")) said += line + "\n";
    EXPECT_EQ(said, "the job: status 0\nthe imports: status 0\n") << output;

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
    // Each numbered import placed its line as the record of its number, in the table the README names.
    const fs::path folder = shop / "data/Cassa1";
    for (const auto& [file, table, record] :
         {std::tuple{"scomag.txt", "ScoMag.txt", 1}, {"repfid.txt", "RepFid.txt", 1}, {"subfid.txt", "SubFid.txt", 1},
          {"circli.txt", "CirCli.txt", 1}, {"bollini.txt", "Bollini.txt", 1}}) {
        const std::string line = ReadFile(shop / "import" / file);
        const std::string kept = ReadFile(folder / table);
        EXPECT_EQ(kept.substr((record - 1) * line.size(), line.size()), line) << table;
    }
    // The closure's data, kept and copied to the request's file.
    EXPECT_EQ(ReadFile(folder / "Chiusura.txt"), "CHIUSURA N.1\r\n");
    EXPECT_EQ(ReadFile(shop / "out/chiusura.txt"), "CHIUSURA N.1\r\n");
    // The parameters of "*m" (entry 1 set to 5) and "*W" (5000 and 3) in the register's settings.
    const std::string cassa = ReadFile(folder / "Cassa.txt");
    for (const char* key : {"\r\n1111=5\r\n", "\r\n101A=5000\r\n", "\r\n101B=3\r\n"})
        EXPECT_NE(cassa.find(key), std::string::npos) << key << cassa;

    // Port 1 is the shop's register again.
    const std::string setup = ReadFile(shop / "setup.ini");
    EXPECT_NE(setup.find("\n[Ports]\nCOM1=/dev/ttyUSB0\n"), std::string::npos) << setup;
    EXPECT_NE(setup.find("[Lingue]"), std::string::npos) << "the start dialog's lists stay";

    // The README's example lines of the import files are the lines the block wrote.
    for (const char* file : {"reparti.txt", "plu.txt", "offerte.txt", "clienti.txt", "scomag.txt", "repfid.txt",
                             "subfid.txt", "circli.txt", "bollini.txt", "p4111.txt", "p4101.txt"}) {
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

// Installed and started from a folder that holds none of their files, the
// windows make the user's own folder from the installed ones, say so in one
// line, and open with every caption in place.
TEST_F(InstalledShop, TheInstalledWindowsStartFromAnyFolderInTheUsersOwnFolder) {
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "install.sh", ShopScript({"# --- shop: install ---"}), output), 0) << output;
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string report = RunWindows(elsewhere, Quoted(prefix_ / "bin/corvadet"), "Shop");

    const fs::path own = home_ / ".local/share/corvadet";
    const std::string made = "corvadet: the program's folder " + own.string() + " was made from " +
                             (fs::canonical(prefix_) / "share/corvadet").string();
    EXPECT_EQ(stderr_, made + "\n");
    ExpectCaptionsInPlace(report);
    EXPECT_EQ(Reported(report, "title: "), std::vector<std::string>{"TALM S.p.A. - " + (own / "VEK_NEXA/Shop").string()});
    EXPECT_NE(ReadFile(own / "VEK_NEXA/Shop/msg.log").find(made), std::string::npos)
        << ReadFile(own / "VEK_NEXA/Shop/msg.log");
    EXPECT_NE(ReadFile(own / "VEK_NEXA/Shop/config.ini").find("langfile=" + (own / "Testi.eng").string()),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing written where it was started";
}

// A setup.ini that lists no language leaves the start dialog nothing to offer:
// the windows do not open; one line names the file and what it lacks, status 3,
// whether CORVADET_HOME names its folder or the program starts in it.
TEST_F(InstalledShop, ASetupListingNoLanguageIsRefusedAtStartNamingIt) {
    const fs::path folder = dir_ / "nolanguage";
    fs::create_directories(folder);
    test::WriteFile(folder / "setup.ini", "[Casse]\r\nC1=VEK_NEXA|107\r\n");
    test::WriteFile(folder / "Testi.eng", "[Info]\r\ntitle=Corvadet\r\n");
    const std::string lacks = (folder / "setup.ini").string() +
                              " lists no language (its section [Lingue] needs a line such as l1=English|eng, with the "
                              "language file Testi.eng beside it)";
    // A dialog that opened would wait for ever offscreen: the guard ends it, failing the test.
    const std::string program = Quoted(fs::path(CORVADET_BINARY_DIR) / "src/app/corvadet");
    const struct {
        const char* name;
        std::string env, line;
    } cases[] = {
        {"CORVADET_HOME", "CORVADET_HOME=" + Quoted(folder), "corvadet: CORVADET_HOME names a folder whose " + lacks},
        {"the current folder", "", "the current folder " + folder.string() + " has a setup.ini that lists no language: " + lacks},
    };
    for (const auto& c : cases) {
        std::string output;
        const std::string script = "cd " + Quoted(folder) + " && env -u CORVADET_HOME -u XDG_DATA_HOME HOME=" +
                                   Quoted(home_) + " QT_QPA_PLATFORM=offscreen " + c.env + " timeout 60 " + program +
                                   " 2> " + Quoted(dir_ / "stderr.txt") + "\necho \"status $?\"\n";
        EXPECT_EQ(RunScript(dir_ / "nolanguage.sh", script, output), 0) << output;
        EXPECT_EQ(output, "status 3\n") << c.name;
        const std::string err = ReadFile(dir_ / "stderr.txt");
        EXPECT_NE(err.find(c.line), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
    }
}

// The first start after an upgrade from a version that kept no record of the
// files it installed: the files that differ are kept and counted on standard
// error, named one a line in msg.log as differing, no more; a file equal to
// the installed one is not named.
TEST_F(InstalledShop, AnUpgradeFromAFolderWithoutARecordCountsWhatDiffersAndNamesItInMsgLog) {
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "install.sh", ShopScript({"# --- shop: install ---"}), output), 0) << output;
    const fs::path share = fs::canonical(prefix_) / "share/corvadet";
    const fs::path own = home_ / ".local/share/corvadet";
    fs::create_directories(own);
    fs::copy(share, own, fs::copy_options::recursive);
    const std::string setup = ReadFile(own / "setup.ini") + "[Ports]\r\nCOM1=/dev/ttyUSB0\r\n";
    test::WriteFile(own / "setup.ini", setup);
    test::WriteFile(own / "Keyb107_0.txt", "the shop's keys");
    ASSERT_FALSE(fs::exists(own / ".installed"));
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string report = RunWindows(elsewhere, Quoted(prefix_ / "bin/corvadet"), "Shop");

    const std::string count = "2 files of the program's folder " + own.string() +
                              " differ from those this version installs";
    EXPECT_EQ(stderr_, "corvadet: " + count + "; kept; their names are in msg.log of the data folder opened\n");
    ExpectCaptionsInPlace(report);
    const std::string log = ReadFile(own / "VEK_NEXA/Shop/msg.log");
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find(" : ") + 3, l.find('\r') - l.find(" : ") - 3));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         count + " (installed in " + share.string() +
                             "); kept (delete one to have the installed one copied at the next start):",
                         "Keyb107_0.txt: different from the one this version installs",
                         "setup.ini: different from the one this version installs"}))
        << log;
    EXPECT_EQ(ReadFile(own / "setup.ini"), setup);
    EXPECT_EQ(ReadFile(own / "Keyb107_0.txt"), "the shop's keys");
}

// On the shop's folder (CORVADET_HOME) and its shared data folder, by the
// README's recipe: the windows work on the batch job's data folder.
TEST_F(InstalledShop, TheWindowsShareTheBatchJobsDataFolderByTheReadmesRecipe) {
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "shop.sh",
                        ShopScript({"# --- shop: install ---", "# --- shop: folders ---",
                                    "# --- shop: sharing the data folder with the windows ---"}),
                        output),
              0)
        << output;
    const auto line = std::find_if(blocks_.begin(), blocks_.end(), [](const test::Block& b) {
        return b.size() == 1 && b.front().starts_with("CORVADET_HOME=/srv/shop ");
    });
    ASSERT_NE(line, blocks_.end());
    std::string command = line->front();
    for (const auto& [from, to] : {std::pair{std::string("/srv/shop"), Quoted(shop_)},
                                   {std::string("/usr/local"), Quoted(prefix_)}})
        command.replace(command.find(from), from.size(), to);
    const std::string report = RunWindows(shop_ / "run", command, "data");

    EXPECT_EQ(stderr_, "");
    ExpectCaptionsInPlace(report);
    const std::string config = ReadFile(shop_ / "data/config.ini");
    EXPECT_NE(config.find("langfile=" + (shop_ / "Testi.eng").string()), std::string::npos) << config;
    EXPECT_NE(config.find("C0=0|||R022002|1|0|0|0|1"), std::string::npos) << config;
    EXPECT_TRUE(fs::exists(shop_ / "data/msg.log"));
    EXPECT_FALSE(fs::exists(home_ / ".local/share/corvadet")) << "no user folder made";
}

// The desktop entry is installed with its icon and validates; the installed
// program points at the installed list of models, not at a source folder.
TEST_F(InstalledShop, TheDesktopEntryValidatesAndTheModelMessageNamesTheInstalledList) {
    std::string output;
    ASSERT_EQ(RunScript(dir_ / "install.sh", ShopScript({"# --- shop: install ---"}), output), 0) << output;
    const fs::path entry = prefix_ / "share/applications/corvadet.desktop";
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(prefix_ / "share/icons/hicolor/scalable/apps/corvadet.svg"));
    std::string validated;
    EXPECT_EQ(RunScript(dir_ / "validate.sh", "desktop-file-validate " + Quoted(entry) + "\n", validated), 0)
        << validated;
    EXPECT_EQ(validated, "");
    const std::string text = ReadFile(entry);
    EXPECT_NE(text.find("\nExec=corvadet\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=corvadet\n"), std::string::npos) << text;

    std::string refused;
    EXPECT_EQ(RunScript(dir_ / "model.sh", Quoted(prefix_ / "bin/corvadet") + " /r=** /f=batch.ini /t=999\n", refused), 2);
    EXPECT_NE(refused.find("where " + (fs::canonical(prefix_) / "share/corvadet/setup.ini").string() + " lists them"),
              std::string::npos)
        << refused;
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
        "01001000005",                 // the other import examples: the same block writes them
        "00011000000100",
        "1000000100",
        "0100001001",
        "1100010000",
        "0105",
        "0000500003",
        "iconv -f UTF-8 ",            // a Linux file made an import file: ALinuxTextFileMadeAsTheReadmeSaysIsTakenAndSent
        "CORVADET_HOME=/srv/shop ",   // the windows on the shop's folder: TheWindowsShareTheBatchJobsDataFolder...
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
