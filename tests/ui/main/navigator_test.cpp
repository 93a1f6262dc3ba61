// The navigator: its tree for each model, the first child window, node clicks
// and collapses, the shared progress bar, and the two hello buttons.
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/formkeys.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "link/cmdqueue.h"
#include "link/fake_register.h"
#include "link/port.h"
#include "ui/core/qtext.h"
#include "ui/main/frmcomm.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmhello.h"
#include "ui/main/main_fixture.h"
#include "ui/main/notbuilt.h"
#include "ui/support/keyboard.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace {

using Nodes = std::vector<std::pair<std::string, std::string>>;  // key, parent key

// The configuration tree of a model with every capability, as designed.
const Nodes kEveryNode = {
    {"K_FRMINIT", ""},
    {"K_FRMCOMM", "K_FRMINIT"},
    {"K_FRMRAPPORTI", "K_FRMINIT"},
    {"K_FRMOPGEN", "K_FRMINIT"},
    {"K_FRMTASTIERA", "K_FRMINIT"},
    {"K_FRMSCONTRINO", "K_FRMINIT"},
    {"K_FRMINTSCONTRINO", "K_FRMSCONTRINO"},
    {"K_FRMTESTOICONE", "K_FRMSCONTRINO"},
    {"K_FRMICONEPERIODO", "K_FRMSCONTRINO"},
    {"K_FRMGESTICONE", "K_FRMSCONTRINO"},
    {"K_FRMGESTREPARTI", "K_FRMINIT"},
    {"K_FRMREPARTI", "K_FRMGESTREPARTI"},
    {"K_FRMGRPREP", "K_FRMGESTREPARTI"},
    {"K_FRMPLU", "K_FRMINIT"},
    {"K_FRMGESTPLU", "K_FRMPLU"},
    {"K_FRMGESTOFFERTE", "K_FRMPLU"},
    {"K_FRMGESTDIRPLU", "K_FRMPLU"},
    {"K_FRMPREZZOPESO", "K_FRMPLU"},
    {"K_FRMOPZCASSA", "K_FRMINIT"},
    {"K_FRMGLBCASSA", "K_FRMOPZCASSA"},
    {"K_FRMMODPAG", "K_FRMOPZCASSA"},
    {"K_FRMVALUTE", "K_FRMOPZCASSA"},
    {"K_FRMCARRESTO", "K_FRMOPZCASSA"},
    {"K_FRMPROMOZIONI", "K_FRMINIT"},
    {"K_FRMSCOMAG", "K_FRMPROMOZIONI"},
    {"K_FRMBOLLINI", "K_FRMPROMOZIONI"},
    {"K_FRMFIDELIZZA", "K_FRMPROMOZIONI"},
    {"K_FRMOPECAMCLI", "K_FRMINIT"},
    {"K_FRMOPERATORI", "K_FRMOPECAMCLI"},
    {"K_FRMCAMERIERI", "K_FRMOPECAMCLI"},
    {"K_FRMCLIENTI", "K_FRMOPECAMCLI"},
    {"K_FRMGCLIENTI", "K_FRMOPECAMCLI"},
    {"K_FRMFMULT", "K_FRMINIT"},
    {"K_FRMADVERTISE", "K_FRMINIT"},
};

// Removes by key alone and keeps the order of the rest. Children of a removed node stay in the
// list, so a group has to be given together with all of its children.
Nodes Without(Nodes nodes, const std::vector<std::string>& keys) {
    std::erase_if(nodes, [&](const auto& n) { return std::find(keys.begin(), keys.end(), n.first) != keys.end(); });
    return nodes;
}

class NavigatorTest : public test::MainWindowTest {
protected:
    frmDocument& Navigator() { return *gfrmDocument; }

    // Flattens the tree into the same form as kEveryNode, so one comparison covers keys, parents
    // and order.
    Nodes Tree() {
        Nodes nodes;
        // The iterator goes depth first and visits nodes inside closed groups too, so the result
        // does not depend on what is expanded. The top node has no parent, for which KeyOf gives
        // the empty key.
        for (QTreeWidgetItemIterator it(Navigator().tvwConfig); *it != nullptr; ++it)
            nodes.emplace_back(frmDocument::KeyOf(*it), frmDocument::KeyOf((*it)->parent()));
        return nodes;
    }

    void Click(std::string_view key) {
        QTreeWidgetItem* node = Navigator().NodeOf(key);
        // A failure here leaves this helper only; the calling test runs on, and its next check
        // fails as well.
        ASSERT_NE(node, nullptr) << key;
        QTreeWidget* tree = Navigator().tvwConfig;
        // Brings the node into view first, so that the rectangle taken on the next line lies where
        // a click can land.
        tree->scrollToItem(node);
        // The click goes to the viewport, since that is the widget whose coordinates
        // visualItemRect uses.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    NotBuiltWindow* Shown() { return dynamic_cast<NotBuiltWindow*>(FormShown()); }
};

TEST_F(NavigatorTest, AModelWithEveryCapabilityHasEveryNode) {
    Open(test::kVortenaPlus);
    EXPECT_EQ(Tree(), kEveryNode);
    // Two nodes carry the same caption, one the group and one its child, which is why the tests
    // find nodes by key and not by text.
    EXPECT_EQ(Navigator().NodeOf(K_FRMREPARTI)->text(0), QStringLiteral("Departments"));
    EXPECT_EQ(Navigator().NodeOf(K_FRMGESTREPARTI)->text(0), QStringLiteral("Departments"));
}

TEST_F(NavigatorTest, ALateModelLacksNineNodesButKeepsTheGroups) {
    Open(test::kGalvo);
    // Nine of the 34 nodes go, leaving 25. Every group still has a child, so no group is left
    // empty: the departments group, for one, loses K_FRMGRPREP and keeps K_FRMREPARTI.
    EXPECT_EQ(Tree(), Without(kEveryNode, {"K_FRMGRPREP", "K_FRMGESTOFFERTE", "K_FRMGESTDIRPLU", "K_FRMVALUTE",
                                           "K_FRMCARRESTO", "K_FRMBOLLINI", "K_FRMFIDELIZZA", "K_FRMCAMERIERI",
                                           "K_FRMGCLIENTI"}));
}

TEST_F(NavigatorTest, ARegisterReleaseWithoutCustomerGroupsHasNoSuchNode) {
    // The model is the one that has every node, so the release is the only difference that can
    // remove this one.
    Open(test::kVortenaPlus, "R012999");
    EXPECT_EQ(Tree(), Without(kEveryNode, {"K_FRMGCLIENTI"}));
}

TEST_F(NavigatorTest, AMissingNodeTextGivesAnEmptyNode) {
    // Written before Open(), while the captions are still to be read. The file keeps no node text
    // at all, yet the tree must have its full shape: keys and parents do not depend on the
    // captions.
    test::WriteFile(gLangFile, "[Caption]\r\n1=Navigator\r\n");
    Open(test::kVortenaPlus);
    EXPECT_EQ(Tree(), kEveryNode);
    EXPECT_EQ(Navigator().NodeOf(K_FRMPLU)->text(0), QString());
    EXPECT_FALSE(Navigator().cmdHello->isVisibleTo(&Navigator())) << "no caption: the button is hidden";
}

TEST_F(NavigatorTest, EveryNodeTextShowsWholeEvenWithEveryNodeOpen) {
    Open(test::kVortenaPlus);
    QTreeWidget& tree = *Navigator().tvwConfig;
    tree.expandAll();
    // Lets the expanded tree lay itself out, so that the scroll bar and the rectangles read below
    // are the final ones.
    QApplication::processEvents();
    EXPECT_FALSE(tree.horizontalScrollBar()->isVisible());
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        const QRect text = tree.visualItemRect(*it);
        // Adds the width of the text to the place where it starts, because the item's rectangle
        // does not tell how wide its text is. A text 80 pixels wide that starts at 60 needs a
        // viewport of at least 140.
        EXPECT_LE(text.left() + tree.fontMetrics().horizontalAdvance((*it)->text(0)), tree.viewport()->width())
            << FromQt((*it)->text(0));
    }
}

TEST_F(NavigatorTest, TheCommunicationWindowComesFirstItsNodeSelected) {
    Open(test::kVortenaPlus);
    EXPECT_EQ(gstrFormKey, K_FRMCOMM);
    ASSERT_NE(dynamic_cast<frmComm*>(FormShown()), nullptr);
    EXPECT_EQ(FormShown()->windowTitle(), QStringLiteral("Communication"));
    QTreeWidgetItem* comm = Navigator().NodeOf(K_FRMCOMM);
    // The first window is opened by the load and not by a click, so the tree's selection has to be
    // brought into line with it.
    EXPECT_EQ(Navigator().tvwConfig->currentItem(), comm);
    EXPECT_TRUE(comm->parent()->isExpanded());
    EXPECT_FALSE(bPGBActive);
    // Asks for the close as the user's close box would; the request must be refused and the window
    // stay up.
    Navigator().SubWindow()->close();
    EXPECT_TRUE(Navigator().SubWindow()->isVisible()) << "the user cannot close the navigator";

    // Moving the selection in code opens nothing; a click does.
    Navigator().tvwConfig->setCurrentItem(Navigator().NodeOf(K_FRMOPGEN));
    EXPECT_EQ(gstrFormKey, K_FRMCOMM);
    Click(K_FRMOPGEN);
    EXPECT_EQ(gstrFormKey, K_FRMOPGEN);
    EXPECT_EQ(Shown()->windowTitle(), QStringLiteral("General options"));
}

TEST_F(NavigatorTest, ANodeClickShowsItsWindowBesideTheNavigator) {
    Open(test::kVortenaPlus);
    Navigator().NodeOf(K_FRMGESTREPARTI)->setExpanded(true);
    Click(K_FRMREPARTI);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(gstrFormKey, K_FRMREPARTI);
    EXPECT_EQ(Shown()->windowTitle(), QStringLiteral("Departments"));
    EXPECT_EQ(Shown()->lblNotBuilt->text(), QStringLiteral("This part of Corvadet is not available in this version yet."));
    const QRect navigator = Navigator().SubWindow()->geometry();
    const QRect child = Shown()->SubWindow()->geometry();
    // QRect::right() is the last pixel inside the rectangle, so the neighbour starts one further:
    // a navigator at 0 and 146 wide ends at 145, and the child begins at 146.
    EXPECT_EQ(child.left(), navigator.right() + 1);
    EXPECT_EQ(child.top(), navigator.top());
    EXPECT_EQ(child.height(), navigator.height());
    // The child takes what is left of the 820 pixels after the navigator and a margin of 20. With
    // a navigator 146 wide that makes 654.
    EXPECT_EQ(child.width(), 820 - navigator.width() - 20);

    Click(K_FRMINIT);
    EXPECT_EQ(gstrFormKey, K_FRMINIT);
    EXPECT_EQ(Shown()->windowTitle(), QStringLiteral("Configuration")) << "the VEK family's own window";
}

TEST_F(NavigatorTest, CollapsingAGroupNodeSelectsIt) {
    Open(test::kVortenaPlus);
    QTreeWidgetItem* group = Navigator().NodeOf(K_FRMOPZCASSA);
    group->setExpanded(true);
    EXPECT_EQ(gstrFormKey, K_FRMCOMM) << "expanding selects nothing";
    Navigator().tvwConfig->collapseItem(group);
    EXPECT_EQ(gstrFormKey, K_FRMOPZCASSA);
    // A group key is recorded as the current one but has no window of its own, so the
    // communication window is gone and nothing takes its place.
    EXPECT_EQ(FormShown(), nullptr);
}

TEST_F(NavigatorTest, TheKeyboardOpensWhatAClickOpensOnce) {
    int opened = 0;
    // The stand-ins the switcher falls back on, as rows, so that their opening is counted.
    std::vector<FormKeyRow> rows = ProgramFormKeyRows();
    for (std::string_view key : {K_FRMREPARTI, K_FRMOPGEN}) rows.push_back(NotBuiltRow(key));
    for (FormKeyRow& row : rows) {
        // Wraps each row's creator in one that counts. The old creator is copied into the lambda
        // first, because the assignment replaces it; the counter is held by reference, so all the
        // rows add to the same number.
        row.create = [create = row.create, &opened] {
            ++opened;
            return create();
        };
    }
    // Set before Open(), so that the windows of this run come from the counting rows. The load
    // opens one itself, which is why the count is put back to zero before each check.
    SetFormKeyRows(rows);
    Open(test::kVortenaPlus);
    test::WalkKeyboard(Navigator(), nullptr);
    QTreeWidget& tree = *Navigator().tvwConfig;
    const auto keyTo = [&](std::string_view key) { test::KeyToRow(tree, tree.indexFromItem(Navigator().NodeOf(key))); };

    // The main Return key and the keypad's Enter are different keys to Qt, and the second arrives
    // with the keypad modifier, so each gets a case.
    for (const auto& [key, pressed, modifiers] : {std::tuple{K_FRMREPARTI, Qt::Key_Return, Qt::NoModifier},
                                                  std::tuple{K_FRMOPGEN, Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(key);
        // A copy, since the key press below changes gstrFormKey.
        const std::string before = gstrFormKey;
        opened = 0;
        keyTo(key);  // past closed groups: Right opens them, which opens no window
        EXPECT_EQ(gstrFormKey, before) << "the arrows only move";
        EXPECT_EQ(opened, 0);
        test::Press(tree, pressed, modifiers);
        EXPECT_EQ(gstrFormKey, key);
        // Exactly one: a key handled both as an activation and as a click would open the window
        // twice and give 2.
        EXPECT_EQ(opened, 1);
    }

    keyTo(K_FRMREPARTI);
    test::Press(tree, Qt::Key_Return);
    opened = 0;
    // The window opened took the focus: the keys go to the tree itself.
    test::TypeKey(Qt::Key_Left);
    EXPECT_EQ(gstrFormKey, K_FRMREPARTI) << "Left on a node without children opens nothing";
    EXPECT_EQ(opened, 0);
    keyTo(K_FRMGESTREPARTI);
    // Left closes an open node but moves to the parent from a closed one, so without this the key
    // press could test something else.
    ASSERT_TRUE(tree.currentItem()->isExpanded());
    test::TypeKey(Qt::Key_Left);
    EXPECT_FALSE(tree.currentItem()->isExpanded());
    EXPECT_EQ(gstrFormKey, K_FRMGESTREPARTI) << "Left closing a node is its collapse";
    EXPECT_EQ(opened, 0) << "a group key opens no window";
}

TEST_F(NavigatorTest, TheBarShowsTheSharedProgressOnEachTick) {
    Open(test::kVortenaPlus);
    SetPGBRange(10, 20);
    // The value starts at the bottom of the range, so one step gives 11. The bar is a copy of the
    // shared numbers and takes them over at the tick.
    IncPGBValue();
    Main().tmrMain_Timer();
    EXPECT_EQ(Navigator().pgbOper->minimum(), 10);
    EXPECT_EQ(Navigator().pgbOper->maximum(), 20);
    EXPECT_EQ(Navigator().pgbOper->value(), 11);
}

// The hello buttons against a register on the fake line.
class HelloButtonTest : public NavigatorTest {
protected:
    // The port is installed before Open(), so that the load finds it. The link settings come
    // after, because the load brings in a register's settings and would replace any made earlier.
    void SetUp() override {
        NavigatorTest::SetUp();
        SetLinkPort(&port_);
        Open(test::kVortenaPlus);
        gnComPort = 1;
        gCassaConf.gnP911 = 128;  // direct line, no DTR pause
        gCassaConf.gnHelloType = 1;
        SetDefTimeouts(0, gLink);
    }
    // The port is closed while it is still the installed one, then released, and the windows go
    // last.
    void TearDown() override {
        LinkPort().Close();
        SetLinkPort(nullptr);
        NavigatorTest::TearDown();
    }
    test::RegisterPort port_{clock_};
};

TEST_F(HelloButtonTest, AGreetingThatSucceedsShowsTheStatusWindow) {
    // One command is queued beforehand, so that the emptied slot checked below shows that the
    // greeting cleared the queue.
    std::string queued = "*2;";
    ASSERT_TRUE(AddCmd(queued, 0, 2.5, ""));
    // The queued command's wait display brought the transfer window up, which
    // keeps the navigator disabled: the handler runs as the button would.
    EXPECT_FALSE(Navigator().isEnabled());
    Navigator().cmdHello_Click();
    ASSERT_FALSE(port_.heard.empty());
    EXPECT_EQ(port_.heard.front(), "DC1");
    EXPECT_TRUE(gbHelloShown);
    ASSERT_NE(HelloWindow(), nullptr);
    EXPECT_EQ(gCmdQueue[1].nState, kCmdFree) << "the queue was emptied";
    EXPECT_EQ(gLink.nState, 0);
    EXPECT_EQ(ProgressLoaded(), nullptr) << "the wait display ended, the transfer window with nothing to read gone";
    // The greeting emptied the queue: the main timer's next tick ends the run
    // for the windows.
    Main().tmrMain_Timer();
    EXPECT_TRUE(Navigator().isEnabled());

    // Counted after the greeting, so that any byte sent by the second button would show as a
    // difference.
    const std::size_t heard = port_.heard.size();
    gnIdentStatus = 1;
    // A real click works here only because the tick above enabled the navigator again; a disabled
    // button would ignore it.
    QTest::mouseClick(Navigator().cmdShowHello, Qt::LeftButton);
    EXPECT_EQ(HelloWindow()->lblStato[2][0]->text(), "1") << "the words shown again";
    EXPECT_EQ(port_.heard.size(), heard) << "without a greeting";
}

TEST_F(HelloButtonTest, ASilentRegisterIsGreetedOnceWithoutRetry) {
    port_.silent = true;
    QTest::mouseClick(Navigator().cmdHello, Qt::LeftButton);
    // The register does not answer and the retry flag is normally on, so a greeting that left the
    // flag alone would send DC1 again.
    EXPECT_EQ(port_.heard, std::vector<std::string>{"DC1"});
    EXPECT_TRUE(gLink.bHelloRetry) << "the retry flag is put back";
    EXPECT_FALSE(gbHelloShown);
    ASSERT_NE(ProgressLoaded(), nullptr) << "kept: an error to read";
    EXPECT_FALSE(ProgressLoaded()->Text(frmProgress::kErrors).empty());
    // Entries in the error text are parted by an empty line, so its absence means a single entry.
    EXPECT_EQ(ProgressLoaded()->Text(frmProgress::kErrors).find("\r\n\r\n"), std::string::npos) << "one entry";
    EXPECT_EQ(gLink.nState, 0);
}

TEST_F(HelloButtonTest, NothingHappensWhileTheEngineWorks) {
    gLink.nState = 1;  // a command runs
    port_.Open();
    port_.in = "bytes the command waits for";
    // Taken after the test's own Open(), so that only an opening by the button would change it.
    const int opens = port_.opens;
    QTest::mouseClick(Navigator().cmdHello, Qt::LeftButton);
    EXPECT_TRUE(port_.heard.empty());
    EXPECT_EQ(port_.opens, opens);
    EXPECT_EQ(port_.in, "bytes the command waits for") << "the running command's bytes are not dropped";
    EXPECT_EQ(ProgressLoaded(), nullptr) << "not even the wait display";
    EXPECT_FALSE(gbHelloShown);
}

TEST_F(HelloButtonTest, ALineThatIsNotReadyIsReportedAndNotGreeted) {
    // The port refuses to open, so the handler has to stop before it sends anything.
    port_.refuseOpen = true;
    QTest::mouseClick(Navigator().cmdHello, Qt::LeftButton);
    EXPECT_TRUE(port_.heard.empty());
    ASSERT_NE(ProgressLoaded(), nullptr);
    EXPECT_FALSE(ProgressLoaded()->Text(frmProgress::kErrors).empty());
    EXPECT_EQ(ProgressLoaded()->Text(frmProgress::kErrors).find("\r\n\r\n"), std::string::npos) << "one entry";
    // The wait display writes the register's number into this field, so an empty field shows that
    // the window came up for the error alone.
    EXPECT_TRUE(ProgressLoaded()->tCassa->text().isEmpty()) << "no wait display";
}

}  // namespace
}  // namespace corvadet::ui
