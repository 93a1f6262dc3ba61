// The whole interactive run in the program's own window host: the start
// dialog, the main window of the chosen register folder, and the end.
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/datafolder_lock.h"
#include "core/runmode.h"
#include "platform/profile.h"
#include "support/tempdir.h"
#include "ui/core/splash.h"
#include "ui/main/main_fixture.h"

namespace corvadet::ui {
namespace {

using InteractiveRun = test::MainWindowTest;

int RunWithoutArguments() {
    const char* argv[] = {"corvadet"};
    return RunProgram(1, argv);
}

TEST_F(InteractiveRun, TheChosenFolderOpensInTheMainWindowUntilItIsClosed) {
    driver = [](QDialog& d) {
        auto& dialog = static_cast<frmSplash&>(d);
        dialog.lbxCasse->setCurrentRow(18);  // C19=VEK_VORTENAPLUS|113
        dialog.lbxLingue->setCurrentRow(0);
        dialog.cbxFolder->setEditText(QStringLiteral("Shop"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    };
    const std::filesystem::path folder = std::filesystem::current_path() / "VEK_VORTENAPLUS" / "Shop";
    QString title, selected, active;
    std::string langFileSeen, lockSeen;
    // Once the main window runs: what it shows after a tick, then the user closes it.
    QTimer::singleShot(0, [&] {
        Main().tmrMain_Timer();
        title = Main().windowTitle();
        selected = Main().sbPanels[2]->text();
        active = Main().sbPanels[3]->text();
        langFileSeen = profile::GetString(folder / "config.ini", "Generiche", "langfile", "", 1024);
        lockSeen = test::ReadFile(folder / "corvadet.lock");
        Main().close();
    });
    EXPECT_EQ(RunWithoutArguments(), kExitOk);

    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(langFileSeen, (std::filesystem::current_path() / "Testi.eng").string());
    EXPECT_EQ(title, QString::fromStdString("TALM S.p.A. - " + folder.string()));
    EXPECT_EQ(selected, QStringLiteral("S- 1"));
    EXPECT_EQ(active, QStringLiteral("A- 1"));
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(gbMainLoopEnd);
    // The windows held the folder while open, and let it go when closed.
    EXPECT_EQ(lockSeen, std::to_string(::getpid()) + " windows\n");
    EXPECT_EQ(test::ReadFile(folder / "corvadet.lock"), "");
    EXPECT_TRUE(HeldDataFolder().empty());
}

TEST_F(InteractiveRun, CancellingTheStartWritesNothingAndEnds) {
    driver = [](QDialog& d) {
        auto& dialog = static_cast<frmSplash&>(d);
        dialog.lbxCasse->setCurrentRow(18);
        dialog.lbxLingue->setCurrentRow(0);
        dialog.cbxFolder->setEditText(QStringLiteral("Shop"));
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    };
    EXPECT_EQ(RunWithoutArguments(), kExitOk);
    EXPECT_FALSE(gbSplashOk);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "VEK_VORTENAPLUS"));
}

}  // namespace
}  // namespace corvadet::ui
