// Where the windows find setup.ini, the language file and the key templates:
// CORVADET_HOME, a current folder that holds them, or the user's own folder
// made from the installed files and kept in step with them.
#include "app/program_folder.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

namespace fs = std::filesystem;

// A file with the folders above it made.
void Put(const fs::path& file, const std::string& bytes) {
    // An existing folder is no error here, so the same helper also overwrites a file in place,
    // which is how the tests below play a user's edit or an upgrade of the install.
    fs::create_directories(file.parent_path());
    test::WriteFile(file, bytes);
}

// Two languages are listed so that a test can supply just one of them: the install below has
// Testi.eng alone and the shop folder further down Testi.ita alone, and either is enough for a
// folder to be used.
constexpr const char* kSetup = "[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n";

// Each test starts from a new temporary folder with its own small install, so a program folder
// made by one test is not seen by another. The tests pass the places in as plain values: the two
// environment values stay empty unless a test fills them, which leaves the choice to the current
// folder and then to the user's own.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An install: prefix/bin/corvadet and prefix/share/corvadet.
        Put(dir / "prefix/share/corvadet/setup.ini", kSetup);
        Put(dir / "prefix/share/corvadet/Testi.eng", "[Info]\r\ntitle=Corvadet\r\n");
        Put(dir / "prefix/share/corvadet/Keyb107_0.txt", "keys");
        // The current folder exists but is empty, so it does not qualify and the choice moves on
        // to the user's own folder.
        fs::create_directories(dir / "elsewhere");
        // The home folder is named, not created: the first start has to make it together with
        // .local/share/corvadet below it.
        places.home = (dir / "home").string();
        places.current = dir / "elsewhere";
        // No file is put at this path. It serves as a starting point: from prefix/bin the
        // installed files are found at ../share/corvadet.
        places.executable = dir / "prefix/bin/corvadet";
    }

    test::TempDir dir;
    ProgramFolderPlaces places;
};

TEST_F(ProgramFolderTest, TheUserFolderIsMadeOnceFromTheInstalledFilesAndKeptAfterwards) {
    const fs::path own = dir / "home/.local/share/corvadet";
    const ProgramFolder first = ChooseProgramFolder(places);
    EXPECT_EQ(first.folder, own);
    // The wording tells a folder made from nothing ("was made from") apart from one brought up to
    // date ("took the new installed"), which the upgrade tests expect.
    EXPECT_EQ(first.madeLine, "corvadet: the program's folder " + own.string() + " was made from " +
                                  (dir / "prefix/share/corvadet").string());
    EXPECT_EQ(test::ReadFile(own / "Keyb107_0.txt"), "keys");
    EXPECT_EQ(test::ReadFile(own / "setup.ini"), kSetup);

    // The user's own changes stay; nothing is said the second time.
    Put(own / "setup.ini", std::string(kSetup) + "[Ports]\r\nCOM1=/dev/ttyUSB0\r\n");
    // The user's setup.ini now differs from the installed one, but the installed one has not
    // changed since the folder was made, so there is nothing to copy.
    const ProgramFolder second = ChooseProgramFolder(places);
    EXPECT_EQ(second.folder, own);
    EXPECT_EQ(second.madeLine, "");
    EXPECT_NE(test::ReadFile(own / "setup.ini").find("COM1=/dev/ttyUSB0"), std::string::npos);
}

// An upgrade reaches the user's folder: a file left as installed takes the new
// version, a new file is copied, a file the user changed stays theirs and is
// named once; deleting it takes the installed one at the next start.
TEST_F(ProgramFolderTest, AnUpgradeRenewsTheFilesTheUserLeftAndKeepsTheirChanges) {
    const fs::path share = dir / "prefix/share/corvadet";
    const fs::path own = dir / "home/.local/share/corvadet";
    // Installed before the first start, so that the user's folder gets its own copy. It can then
    // be changed on both sides, as setup.ini is.
    Put(share / "Keyb107_1.txt", "keys 1");
    // This start sets the baseline: what is installed now is what later decides whether the user
    // or the install changed a file. Without it the rest of the test would prove nothing, hence
    // the assert.
    ASSERT_EQ(ChooseProgramFolder(places).folder, own);
    const std::string ports = std::string(kSetup) + "[Ports]\r\nCOM1=/dev/ttyUSB0\r\n";
    Put(own / "setup.ini", ports);
    Put(own / "Keyb107_1.txt", "keys 1, the shop's");

    // Together with the two edits above, the upgrade covers three situations: setup.ini and
    // Keyb107_1.txt changed on both sides, Testi.eng and Keyb107_0.txt changed in the install
    // alone, and Cod107.eng is new.
    Put(share / "setup.ini", std::string(kSetup) + "[Locale]\r\nCurrencyDecimals=2\r\n");
    Put(share / "Testi.eng", "[Info]\r\ntitle=Corvadet 2\r\n");
    Put(share / "Keyb107_0.txt", "keys 2");
    Put(share / "Keyb107_1.txt", "keys 1 again");
    Put(share / "Cod107.eng", "codes");
    const ProgramFolder upgraded = ChooseProgramFolder(places);
    EXPECT_EQ(upgraded.folder, own);
    // New and renewed files share one list, in name order, with "and" before the last. The two
    // files the user changed must not appear in it.
    EXPECT_EQ(upgraded.madeLine, "corvadet: the program's folder " + own.string() +
                                     " took the new installed Cod107.eng, Keyb107_0.txt and Testi.eng (from " +
                                     share.string() + ")");
    // The line gives a count without names; the names go to the log lines checked next. The 2
    // stands for setup.ini and Keyb107_1.txt.
    EXPECT_EQ(upgraded.keptLine, "corvadet: 2 files of the program's folder " + own.string() +
                                     " differ from those this version installs; kept; their names are in msg.log of "
                                     "the data folder opened");
    // A heading comes first, then one line for each kept file in name order.
    EXPECT_EQ(upgraded.logLines,
              (std::vector<std::string>{"2 files of the program's folder " + own.string() +
                                            " differ from those this version installs (installed in " +
                                            share.string() +
                                            "); kept (delete one to have the installed one copied at the next start):",
                                        "Keyb107_1.txt: changed here, and a new version of it was installed",
                                        "setup.ini: changed here, and a new version of it was installed"}));
    // The expected bytes are kept in a table because they are checked twice: after the upgrade and
    // again after the following start, which must leave them alone.
    const struct {
        const char* file;
        std::string bytes;
    } after[] = {{"Testi.eng", "[Info]\r\ntitle=Corvadet 2\r\n"},
                 {"Keyb107_0.txt", "keys 2"},
                 {"Cod107.eng", "codes"},
                 {"setup.ini", ports},
                 {"Keyb107_1.txt", "keys 1, the shop's"}};
    for (const auto& file : after) EXPECT_EQ(test::ReadFile(own / file.file), file.bytes) << file.file;

    // Told once: the next start says nothing and changes nothing.
    const ProgramFolder again = ChooseProgramFolder(places);
    EXPECT_EQ(again.madeLine, "");
    EXPECT_EQ(again.keptLine, "");
    EXPECT_TRUE(again.logLines.empty());
    for (const auto& file : after) EXPECT_EQ(test::ReadFile(own / file.file), file.bytes) << file.file;

    // A missing file is copied again even though its installed version was already reported. The
    // other kept file, setup.ini, must not be touched or named along with it.
    fs::remove(own / "Keyb107_1.txt");
    EXPECT_EQ(ChooseProgramFolder(places).madeLine, "corvadet: the program's folder " + own.string() +
                                                         " took the new installed Keyb107_1.txt (from " +
                                                         share.string() + ")");
    EXPECT_EQ(test::ReadFile(own / "Keyb107_1.txt"), "keys 1 again");
    EXPECT_EQ(test::ReadFile(own / "setup.ini"), ports);
}

// A folder made before the program kept its record: a file that differs from
// the installed one may be the user's, so it is kept and named, as differing
// and no more (nothing says the installed file changed); one equal to it is
// not named and is followed from then on. Told once, as a count with the
// names apart; "a new version" only once the record shows one.
TEST_F(ProgramFolderTest, AFolderWithoutARecordKeepsWhatDiffersAndFollowsWhatMatches) {
    const fs::path share = dir / "prefix/share/corvadet";
    const fs::path own = dir / "home/.local/share/corvadet";
    const std::string ports = std::string(kSetup) + "[Ports]\r\nCOM1=/dev/ttyUSB0\r\n";
    // These files are written before any call of ChooseProgramFolder, which gives a user's folder
    // that exists but has no record of what was installed.
    Put(own / "setup.ini", ports);
    Put(own / "Testi.eng", "[Info]\r\ntitle=Corvadet\r\n");  // the same bytes as installed
    Put(own / "Keyb107_0.txt", "keys, the shop's");
    const ProgramFolder first = ChooseProgramFolder(places);
    EXPECT_EQ(first.folder, own);
    // The folder was already there and holds all three installed files, so nothing is made or
    // copied.
    EXPECT_EQ(first.madeLine, "");
    EXPECT_EQ(first.keptLine, "corvadet: 2 files of the program's folder " + own.string() +
                                  " differ from those this version installs; kept; their names are in msg.log of the "
                                  "data folder opened");
    EXPECT_EQ(first.logLines,
              (std::vector<std::string>{"2 files of the program's folder " + own.string() +
                                            " differ from those this version installs (installed in " +
                                            share.string() +
                                            "); kept (delete one to have the installed one copied at the next start):",
                                        "Keyb107_0.txt: different from the one this version installs",
                                        "setup.ini: different from the one this version installs"}));
    EXPECT_EQ(test::ReadFile(own / "setup.ini"), ports);
    EXPECT_EQ(test::ReadFile(own / "Keyb107_0.txt"), "keys, the shop's");
    const ProgramFolder second = ChooseProgramFolder(places);
    EXPECT_EQ(second.keptLine, "");
    EXPECT_TRUE(second.logLines.empty());

    // Keyb107_0.txt was kept as differing at the first start, so its new version is reported and
    // not copied. Testi.eng matched then, so it counts as untouched and is replaced.
    Put(share / "Keyb107_0.txt", "keys 2");
    Put(share / "Testi.eng", "[Info]\r\ntitle=Corvadet 2\r\n");
    const ProgramFolder upgraded = ChooseProgramFolder(places);
    EXPECT_EQ(upgraded.madeLine, "corvadet: the program's folder " + own.string() +
                                     " took the new installed Testi.eng (from " + share.string() + ")");
    // The count drops from 2 to 1 because the installed setup.ini did not change: the user's
    // differing copy was reported once and is not named again. The singular has its own wording.
    EXPECT_EQ(upgraded.keptLine, "corvadet: 1 file of the program's folder " + own.string() +
                                     " differs from the one this version installs; kept; its name is in msg.log of "
                                     "the data folder opened");
    // Entry 0 is the heading, so the first file is at 1. The access is checked: a missing line
    // fails the test with an exception instead of reading past the end.
    EXPECT_EQ(upgraded.logLines.at(1), "Keyb107_0.txt: changed here, and a new version of it was installed");
    EXPECT_EQ(test::ReadFile(own / "Testi.eng"), "[Info]\r\ntitle=Corvadet 2\r\n");
    EXPECT_EQ(test::ReadFile(own / "Keyb107_0.txt"), "keys, the shop's");
}

TEST_F(ProgramFolderTest, TheChoiceGoesByTheEnvironmentThenTheCurrentFolderThenTheUsersOwn) {
    const fs::path shop = dir / "shop";
    Put(shop / "setup.ini", kSetup);
    // An empty file is enough: the choice depends on the language file being there, not on its
    // content.
    Put(shop / "Testi.ita", "");
    const fs::path setupOnly = dir / "setup-only";
    Put(setupOnly / "setup.ini", kSetup);
    Put(setupOnly / "Testi.fra", "");  // not a language setup.ini lists
    // The rows run in order on the same temporary folder. The fourth makes the folder under home,
    // and the sixth finds it already made; both must give the same path. In the second row the
    // current folder would do as well, yet CORVADET_HOME wins.
    const struct {
        const char* name;
        std::string corvadetHome, xdgDataHome;
        fs::path current, expected;
    } cases[] = {
        {"CORVADET_HOME before a current folder that would do", shop.string(), "", shop, shop},
        {"CORVADET_HOME without its language file (the start dialog tells)", setupOnly.string(), "", shop, setupOnly},
        {"a current folder with setup.ini and a listed language", "", "", shop, shop},
        {"setup.ini without its language is not enough", "", "", setupOnly, dir / "home/.local/share/corvadet"},
        {"XDG_DATA_HOME when absolute", "", (dir / "xdg").string(), dir / "elsewhere", dir / "xdg/corvadet"},
        {"a relative XDG_DATA_HOME is ignored", "", "xdg", dir / "elsewhere", dir / "home/.local/share/corvadet"},
    };
    for (const auto& c : cases) {
        // A new copy for each row keeps one row's environment values from reaching the next.
        ProgramFolderPlaces p = places;
        p.corvadetHome = c.corvadetHome;
        p.xdgDataHome = c.xdgDataHome;
        p.current = c.current;
        const ProgramFolder chosen = ChooseProgramFolder(p);
        EXPECT_EQ(chosen.folder, c.expected) << c.name;
        // This also holds for the CORVADET_HOME row that has no language file: there a setup.ini
        // that lists a language is enough, while a current folder must also hold a listed file.
        EXPECT_EQ(chosen.problem, "") << c.name;
    }
}

TEST_F(ProgramFolderTest, WithoutAnyFolderOneLineSaysWhy) {
    ProgramFolderPlaces p = places;
    // A CORVADET_HOME that cannot be used ends the choice with a problem. It does not fall back to
    // the user's own folder, although the install in these places could supply one.
    p.corvadetHome = (dir / "no-such-folder").string();
    EXPECT_EQ(ChooseProgramFolder(p).problem, "corvadet: CORVADET_HOME names no folder: " + p.corvadetHome);
    p.corvadetHome = (dir / "elsewhere").string();
    // The advice to copy setup.ini names the installed folder, which can be found here because the
    // executable's path still leads to it.
    EXPECT_EQ(ChooseProgramFolder(p).problem, "corvadet: CORVADET_HOME names a folder without setup.ini: " +
                                                  p.corvadetHome + " (copy it there from " +
                                                  (dir / "prefix/share/corvadet").string() + ")");

    // setup.ini that lists no language: the dialog could not start, so the
    // start refuses, saying so of the file that lacks it.
    Put(dir / "nolanguage/setup.ini", "[Casse]\r\nC1=VEK_NEXA|107\r\n");
    // The language file is present, so the missing [Lingue] lines are the one reason left for the
    // refusal.
    Put(dir / "nolanguage/Testi.eng", "");
    // The same explanation ends two messages, one for CORVADET_HOME and one for the current
    // folder, so it is built once here.
    const std::string noLanguage =
        (dir / "nolanguage/setup.ini").string() +
        " lists no language (its section [Lingue] needs a line such as l1=English|eng, with the language file "
        "Testi.eng beside it)";
    p.corvadetHome = (dir / "nolanguage").string();
    const ProgramFolder home = ChooseProgramFolder(p);
    EXPECT_TRUE(home.folder.empty());
    EXPECT_EQ(home.problem, "corvadet: CORVADET_HOME names a folder whose " + noLanguage);

    // Starting again from the fixture's places clears CORVADET_HOME, so the choice reaches the
    // current folder.
    p = places;
    // From elsewhere/corvadet the installed folder works out as share/corvadet directly under the
    // temporary folder, which is never created. With no install to copy from, the user's own
    // folder cannot be made either.
    p.executable = dir / "elsewhere/corvadet";  // not an install: no ../share/corvadet
    const struct {
        fs::path current;
        std::string why;
    } cases[] = {
        {dir / "elsewhere", "holds no setup.ini"},
        {dir / "nolanguage", "has a setup.ini that lists no language: " + noLanguage},
    };
    // This setup.ini lists eng and ita, but neither file is put beside it. The last message below
    // must therefore name both.
    Put(dir / "nolanguage-file/setup.ini", kSetup);
    for (const auto& c : cases) {
        p.current = c.current;
        const ProgramFolder chosen = ChooseProgramFolder(p);
        EXPECT_TRUE(chosen.folder.empty());
        // The message gives a reason for each place tried: first the current folder's, which
        // varies by row, then the installed folder's, which stays the same.
        EXPECT_EQ(chosen.problem, "corvadet: no folder holds setup.ini and its language file: the current folder " +
                                      c.current.string() + " " + c.why + ", the installed folder " +
                                      (dir / "share/corvadet").string() +
                                      " is not there (start it in a folder holding both, or set CORVADET_HOME to "
                                      "one)");
    }
    p.current = dir / "nolanguage-file";
    EXPECT_EQ(ChooseProgramFolder(p).problem,
              "corvadet: no folder holds setup.ini and its language file: the current folder " + p.current.string() +
                  " lacks the language files its setup.ini lists: Testi.eng and Testi.ita, the installed folder " +
                  (dir / "share/corvadet").string() +
                  " is not there (start it in a folder holding both, or set CORVADET_HOME to one)");
    // None of the refused starts may leave a partly made user's folder behind, since a later start
    // would find it and take it for an existing one.
    EXPECT_FALSE(fs::exists(dir / "home/.local/share/corvadet"));
}

}  // namespace
}  // namespace corvadet
