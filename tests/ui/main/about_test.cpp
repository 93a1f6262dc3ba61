// The about box: its texts, and the system information tool that this system
// cannot find.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/launch.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/frmabout.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// Opens the about box by itself, reads its labels and works its buttons by keyboard and mouse. The
// fixture swaps the platform's launcher for one that notes the file it is given and reports
// success, so an empty list proves that nothing was started. Texts are changed before Load, and
// Load comes before show.
class AboutTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::SetLauncher([this](const std::filesystem::path& file) {
            launched.push_back(file);
            return true;
        });
    }
    void TearDown() override {
        // The launcher holds a pointer to this fixture, so it is taken out before the fixture
        // goes.
        platform::SetLauncher({});
        UiTest::TearDown();
    }
    std::vector<std::filesystem::path> launched;
};

TEST_F(AboutTest, ShowsTheTitleAndTheRelease) {
    frmAbout box;
    box.Load();
    box.show();
    EXPECT_EQ(FromQt(box.windowTitle()), "About Corvadet");
    EXPECT_EQ(FromQt(box.lblTitle->text()), "Corvadet - configuration of the cash registers");
    EXPECT_EQ(FromQt(box.lblVersion->text()), "Release Z020036");
    EXPECT_FALSE(box.lblFixed->text().isEmpty());
    EXPECT_FALSE(test::SaveScreenshot(box, "frmAbout").empty());
    test::WalkKeyboard(box, box.cmdOk);
    EXPECT_FALSE(box.isVisible()) << "Return is OK";
    // The keyboard walk ended with the box closed, so it is shown again for the mouse.
    box.show();

    QTest::mouseClick(box.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(AboutTest, AMissingTitleTextHidesItsLabel) {
    std::string texts = test::ReadFile(gLangFile);
    const std::string title = "title=Corvadet - configuration of the cash registers\n";
    // Were the line not in the file, find would give npos and replace would throw, so the test
    // cannot pass on an unchanged text.
    texts.replace(texts.find(title), title.size(), "");
    test::WriteFile(gLangFile, texts);
    frmAbout box;
    box.Load();
    box.show();
    EXPECT_FALSE(box.lblTitle->isVisible());
    EXPECT_TRUE(box.lblVersion->isVisible());
}

TEST_F(AboutTest, TheSystemInformationToolIsNotFoundAndNothingStarts) {
    // Starts filled, to show that a failed lookup empties the value.
    std::string value = "left over";
    EXPECT_FALSE(GetKeyValue(2, "any key", "PATH", value));
    EXPECT_EQ(value, "");

    frmAbout box;
    box.Load();
    box.show();
    QTest::mouseClick(box.cmdSysInfo, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Informazioni di sistema non disponibili in questo momento");
    EXPECT_EQ(boxes[0].title, "Corvadet");
    EXPECT_EQ(boxes[0].style, kMbOkOnly);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(box.isVisible()) << "the about box stays";
}

}  // namespace
}  // namespace corvadet::ui
