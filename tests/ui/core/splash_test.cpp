// The start dialog: the model list from setup.ini, the model's folders, the
// language, what confirming makes on disk, and the folder texts it refuses.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <tuple>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/runmode.h"
#include "ui/core/qtext.h"
#include "ui/core/splash.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/typing.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

class SplashTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        here = std::filesystem::current_path();
    }

    // The dialog as the entry routine shows it, with a model and a language
    // picked by the user when asked.
    std::unique_ptr<frmSplash> Open(int modelRow = -1, int languageRow = -1) {
        auto dialog = std::make_unique<frmSplash>();
        dialog->show();
        if (modelRow >= 0) dialog->lbxCasse->setCurrentRow(modelRow);
        if (languageRow >= 0) dialog->lbxLingue->setCurrentRow(languageRow);
        return dialog;
    }

    static void TypeFolder(frmSplash& dialog, const QString& folder) {
        test::ReplaceText(*dialog.cbxFolder, ui::FromQt(folder));
    }

    // Files and folders of the test folder besides the two it starts with.
    std::vector<std::string> Made() const {
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(here)) {
            const std::string name = std::filesystem::relative(entry.path(), here).string();
            if (name != "setup.ini" && name != "Testi.eng") made.push_back(name);
        }
        std::sort(made.begin(), made.end());
        return made;
    }

    std::filesystem::path here;
};

TEST_F(SplashTest, TheListsEndAtTheFirstMissingKey) {
    test::WriteFile(gSetupIni, "[Casse]\r\nC1=VEK_NEXA|107\r\nC3=SAVOLT|10\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n");
    auto dialog = Open();
    ASSERT_EQ(dialog->lbxCasse->count(), 1);
    EXPECT_EQ(dialog->lbxCasse->item(0)->text(), QStringLiteral("VEK_NEXA"));
    EXPECT_EQ(dialog->lbxLingue->count(), 2);
    EXPECT_EQ(dialog->lblCompany->text(), QStringLiteral("TALM S.p.A."));
    EXPECT_EQ(dialog->lblRelease->text(), QStringLiteral("Z020036"));
}

TEST_F(SplashTest, ConfirmingMakesTheDataFolderAndFixesTheLanguage) {
    auto dialog = Open(12, 0);  // C13=VEK_NEXA|107, English
    EXPECT_EQ(ConfigLevel::Instance().CashType(), "VEK_NEXA") << "the model is taken on its click";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Corvadet - configuration of the cash registers"));
    EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->chkSample->text(), QStringLiteral("Fill new tables with sample data"));
    EXPECT_EQ(dialog->cbxFolder->count(), 0) << "no folder of the model yet";

    TypeFolder(*dialog, QStringLiteral("Shop"));
    dialog->chkSample->setChecked(true);
    test::SaveScreenshot(*dialog, "frmSplash");
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(gbSplashOk);
    EXPECT_TRUE(gbFillSample);
    EXPECT_EQ(gCassaDir, here / "VEK_NEXA" / "Shop");
    EXPECT_EQ(gstrCassaFolderTitle, (here / "VEK_NEXA").string() + "/Shop");
    EXPECT_EQ(gLangFile, here / "Testi.eng");
    EXPECT_EQ(gstrLangTag, ".eng");
    EXPECT_EQ(Made(), (std::vector<std::string>{"VEK_NEXA", "VEK_NEXA/Shop", "VEK_NEXA/Shop/corvadet.lock"}));
    // The windows hold the folder from here on, and say so to a job that finds it taken.
    EXPECT_EQ(test::ReadFile(here / "VEK_NEXA" / "Shop" / "corvadet.lock"), std::to_string(::getpid()) + " windows\n");
}

TEST_F(SplashTest, TheModelsFoldersAreOfferedTheFirstChosen) {
    std::filesystem::create_directories(here / "VEK_GALVO" / "Bar");
    std::filesystem::create_directories(here / "VEK_GALVO" / "Annex");
    test::WriteFile(here / "VEK_GALVO" / "notes.txt", "not a folder");
    auto dialog = Open(21, 0);  // C22=VEK_GALVO|119
    ASSERT_EQ(dialog->cbxFolder->count(), 2);
    EXPECT_EQ(dialog->cbxFolder->currentText(), QStringLiteral("Annex"));
    EXPECT_EQ(dialog->cbxFolder->itemText(1), QStringLiteral("Bar"));

    dialog->cmdOK_Click();
    EXPECT_TRUE(gbSplashOk);
    EXPECT_EQ(gCassaDir, here / "VEK_GALVO" / "Annex");
}

TEST_F(SplashTest, TheLanguageTagNamesTheLanguageFile) {
    test::WriteFile(gSetupIni, "[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n");
    test::WriteFile(here / "Testi.ita", "");
    auto dialog = Open(0, 1);
    TypeFolder(*dialog, QStringLiteral("Negozio"));
    dialog->cmdOK_Click();
    EXPECT_EQ(gLangFile, here / "Testi.ita");
    EXPECT_EQ(gstrLangTag, ".ita");
    // The dialog's own texts keep their design when the language file lacks them.
    EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("Cancel"));
}

TEST_F(SplashTest, AModelNamingTheSharedWordShowsUnderIt) {
    test::WriteFile(gSetupIni, "[Casse]\r\nC1=Our Savolt 2|10\r\n[Lingue]\r\nl1=English|eng\r\n");
    auto dialog = Open(0, 0);
    EXPECT_EQ(gstrCassaFolderTitle, (here / "Savolt").string() + "/");
    EXPECT_EQ(gCassaDir, here / "SAVOLT") << "the folder is the model's own";
}

// OK with a choice missing keeps the dialog and says, in one box, what is still
// to be chosen; the user works the dialog by keyboard alone.
TEST_F(SplashTest, OKWithAChoiceMissingKeepsTheDialogAndSaysWhatIsMissing) {
    test::WriteFile(gSetupIni, "[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n");
    const std::string model = "a register model in the list \"Register model\"";
    const std::string folder = "a data folder (one of the box \"Data folder\", or a new name typed there)";
    const std::string language = "a language in the list \"Language\"";
    const struct {
        bool pickModel, pickLanguage;
        const char* folder;
        std::string missing;
    } cases[] = {
        {false, false, "", model + ", " + folder + " and " + language},
        {true, false, "Shop", language},
        {true, true, "", folder},
        {false, true, "Shop", model},
    };
    for (const auto& c : cases) {
        boxes.clear();
        auto dialog = Open();
        dialog->activateWindow();
        if (c.pickModel) {
            test::Press(*dialog, Qt::Key_M, Qt::AltModifier);
            test::KeyToRow(*dialog->lbxCasse, dialog->lbxCasse->model()->index(0, 0));
        }
        if (c.pickLanguage) {
            test::Press(*dialog, Qt::Key_L, Qt::AltModifier);
            test::KeyToRow(*dialog->lbxLingue, dialog->lbxLingue->model()->index(0, 0));
        }
        test::ReplaceText(*dialog->cbxFolder, c.folder);
        test::Press(*dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << c.missing;
        EXPECT_FALSE(gbSplashOk);
        EXPECT_EQ(Prompts(), std::vector<std::string>{"Corvadet cannot start yet: choose " + c.missing + "."});
        EXPECT_EQ(boxes.at(0).style, kMbOkOnly | kMbExclamation);
    }
    EXPECT_TRUE(Made().empty());
}

// With one language in setup.ini there is nothing to choose: it is taken when
// the dialog opens, its texts shown; with more, none is taken for the user.
TEST_F(SplashTest, ASingleLanguageIsTakenFromTheStart) {
    const struct {
        const char* setup;
        int current;
    } cases[] = {{"[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\n", 0},
                 {"[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n", -1}};
    for (const auto& c : cases) {
        test::WriteFile(gSetupIni, c.setup);
        gLangFile.clear();
        auto dialog = Open();
        EXPECT_EQ(dialog->lbxLingue->currentRow(), c.current) << c.setup;
        EXPECT_EQ(gLangFile, c.current < 0 ? std::filesystem::path() : here / "Testi.eng");
    }
    test::WriteFile(gSetupIni, cases[0].setup);
    auto dialog = Open(0);
    TypeFolder(*dialog, QStringLiteral("Shop"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(gbSplashOk);
    EXPECT_EQ(gLangFile, here / "Testi.eng");
}

// A path typed for the folder (the batch job's "$SHOP/data") is refused with a
// box that says why and what the box takes; nothing is made.
TEST_F(SplashTest, AFolderTextThatIsNoFolderNameIsRefusedWithABoxSayingWhatItTakes) {
    const std::string model = (here / "VEK_NEXA").string();
    for (const char* folder : {"/srv/shop/data", "a/b", "a\\b", ".", "..", "../Shop"}) {
        boxes.clear();
        auto dialog = Open(12, 0);
        TypeFolder(*dialog, QString::fromLatin1(folder));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << folder;
        EXPECT_FALSE(gbSplashOk);
        ASSERT_EQ(boxes.size(), 1u) << folder;
        EXPECT_EQ(boxes[0].prompt, "The data folder \"" + std::string(folder) +
                                       "\" cannot be used: the folder box takes the name of one folder, made in " +
                                       model +
                                       " when it is new, without \"/\" or \"\\\" and other than \".\" or \"..\". To "
                                       "work on a data folder elsewhere, make a link to it in that folder and choose "
                                       "the link's name.");
    }
    EXPECT_TRUE(Made().empty());
}

// A link in the model's folder to a data folder elsewhere is listed and
// chosen like a folder of its own: the windows then work on the batch job's
// data folder.
TEST_F(SplashTest, ALinkInTheModelsFolderOpensTheDataFolderItPointsTo) {
    const std::filesystem::path shared = here / "shop" / "data";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(here / "VEK_NEXA");
    std::filesystem::create_directory_symlink("../shop/data", here / "VEK_NEXA" / "data");
    auto dialog = Open(12, 0);
    ASSERT_EQ(dialog->cbxFolder->count(), 1);
    EXPECT_EQ(dialog->cbxFolder->currentText(), QStringLiteral("data"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(gbSplashOk);
    EXPECT_TRUE(std::filesystem::equivalent(gCassaDir, shared));
}

// Without its language file every caption would be empty: the box names the
// file and where it was looked for, and the dialog stays for another choice.
TEST_F(SplashTest, ALanguageFileThatCannotBeReadIsNamedWithWhereItWasLookedFor) {
    test::WriteFile(gSetupIni, "[Casse]\r\nC1=VEK_NEXA|107\r\n[Lingue]\r\nl1=English|eng\r\nl2=Italiano|ita\r\n");
    auto dialog = Open(0, 1);
    TypeFolder(*dialog, QStringLiteral("Negozio"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(gbSplashOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "The language file Testi.ita cannot be read: it was looked for in " + here.string() +
                                   " (the program's folder). Choose another language, or put the file there.");
    EXPECT_EQ(Made(), (std::vector<std::string>{})) << "no folder made for a start that did not happen";

    dialog->lbxLingue->setCurrentRow(0);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(gbSplashOk);
    EXPECT_EQ(gLangFile, here / "Testi.eng");
}

TEST_F(SplashTest, TheKeyboardAloneStartsTheProgramReturnWithAPickMissingDoesNothing) {
    auto dialog = Open();
    dialog->activateWindow();
    test::WalkKeyboard(*dialog, dialog->cmdOK);  // ends with Return, nothing picked
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(gbSplashOk);

    for (auto [label, list, row] : {std::tuple{dialog->lblCasse, dialog->lbxCasse, 12},
                                    std::tuple{dialog->lblLingue, dialog->lbxLingue, 0}}) {
        test::ClickInto(*dialog->cmdCancel);
        const QString text = label->text();
        test::Press(*dialog, static_cast<Qt::Key>(text.at(text.indexOf(u'&') + 1).toUpper().unicode()), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), list) << text.toStdString();
        test::KeyToRow(*list, list->model()->index(row, 0));
    }
    test::Press(*dialog, Qt::Key_F, Qt::AltModifier);
    test::TypeText("Shop");
    test::Press(*dialog, Qt::Key_Return);
    EXPECT_TRUE(gbSplashOk);
    EXPECT_EQ(gCassaDir, here / "VEK_NEXA" / "Shop");
}

// A name taken by a file, where the data folder or its model's folder
// belongs: the box names the folder and the file and says what to do; no
// routine's name reaches the user, and the dialog stays as it was.
TEST_F(SplashTest, AFolderNameTakenByAFileIsRefusedNamingItAndWhatToDo) {
    const std::string shop = (here / "VEK_NEXA" / "Shop").string();
    const struct {
        std::filesystem::path file;
        std::string prompt;
    } cases[] = {
        {here / "VEK_NEXA" / "Shop",
         "The data folder " + shop +
             " cannot be made: a file has that name. Move or rename the file, or type another name in the box "
             "\"Data folder\"."},
        {here / "VEK_NEXA", "The data folder " + shop + " cannot be made: a file has the name of the folder it lies "
                                                         "in, " + (here / "VEK_NEXA").string() +
                                ". Move or rename that file, and choose OK again."},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(here / "VEK_NEXA");
        std::filesystem::create_directories(c.file.parent_path());
        test::WriteFile(c.file, "a file where a folder belongs");
        boxes.clear();
        gbSplashOk = false;
        auto dialog = Open();
        dialog->activateWindow();
        test::Press(*dialog, Qt::Key_M, Qt::AltModifier);
        test::KeyToRow(*dialog->lbxCasse, dialog->lbxCasse->model()->index(12, 0));  // C13=VEK_NEXA|107
        test::Press(*dialog, Qt::Key_L, Qt::AltModifier);
        test::KeyToRow(*dialog->lbxLingue, dialog->lbxLingue->model()->index(0, 0));
        const std::filesystem::path cassaDir = gCassaDir;
        const std::string title = gstrCassaFolderTitle;
        test::Press(*dialog, Qt::Key_F, Qt::AltModifier);
        test::TypeText("Shop");
        test::Press(*dialog, Qt::Key_Return);

        EXPECT_EQ(Prompts(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(boxes.at(0).style, kMbOkOnly | kMbExclamation);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(gbSplashOk);
        EXPECT_EQ(gCassaDir, cassaDir);
        EXPECT_EQ(gstrCassaFolderTitle, title);
        EXPECT_EQ(test::ReadFile(c.file), "a file where a folder belongs");
    }
}

// A batch job holds the folder (its lock, as a job of this program leaves it):
// the box names the folder and says a job runs on it; the dialog stays, and
// another folder is taken.
TEST_F(SplashTest, AFolderAJobRunsOnIsRefusedWithABoxNamingItAndAnotherCanBeChosen) {
    const std::filesystem::path shop = here / "VEK_NEXA" / "Shop";
    std::filesystem::create_directories(shop);
    test::WriteFile(shop / "corvadet.lock", "4242 job\n");
    const int job = ::open((shop / "corvadet.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(job, LOCK_EX | LOCK_NB), 0);

    auto dialog = Open(12, 0);
    const std::filesystem::path cassaDir = gCassaDir;
    TypeFolder(*dialog, QStringLiteral("Shop"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The data folder " + shop.string() +
                                                  " is in use: a batch job is running on it (process 4242). Choose "
                                                  "another data folder, or Cancel and start again when the job has "
                                                  "ended."});
    EXPECT_EQ(boxes.at(0).style, kMbOkOnly | kMbExclamation);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(gbSplashOk);
    EXPECT_EQ(gCassaDir, cassaDir);
    EXPECT_EQ(test::ReadFile(shop / "corvadet.lock"), "4242 job\n");

    TypeFolder(*dialog, QStringLiteral("Annex"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(gbSplashOk);
    EXPECT_EQ(gCassaDir, here / "VEK_NEXA" / "Annex");
    ::close(job);
}

TEST_F(SplashTest, CancelEndsTheDialogUnconfirmed) {
    auto dialog = Open(12, 0);
    TypeFolder(*dialog, QStringLiteral("Shop"));
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(gbSplashOk);
    EXPECT_TRUE(Made().empty());
}

}  // namespace
}  // namespace corvadet::ui
