// The departments window against Reparti.txt and the command queue: a
// department edited and saved field by field, the checks that refuse it, the
// ranges of a load or send and the templates they queue, the change question,
// the saves at a pick, a switch and a close, the pick list, and a file that
// cannot be read or written.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRect>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/money.h"
#include "link/cassaload.h"
#include "platform/profile.h"
#include "ui/core/picklist.h"
#include "ui/items/departments_fixture.h"
#include "ui/main/frmdocument.h"
#include "ui/main/notbuilt.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace {

using test::Dept;
using test::QueuedCmd;

// Expected files are put together byte by byte from Records, With and Dept::Bytes, so comparing
// the whole of Reparti() also shows that the neighbouring records kept their place and content.
class Departments : public test::DepartmentsTest {
protected:
    // An amount written with a point, as the window shows and takes it under
    // the locale the suite runs in (read apart from the window).
    static std::string LocalMark(std::string text) {
        // "1.50" becomes "1,50" where the suite's mark is a comma and stays as it is where it is a
        // point. Every point is replaced, so the text may hold only the decimal one.
        for (char& c : text) {
            if (c == '.') c = test::SuiteDecimalMark();
        }
        return text;
    }
    // The same written with the other mark: no number under the locale.
    static std::string OtherMark(std::string text) {
        for (char& c : text) {
            // "12.50" becomes "12,50" where the suite's mark is a point and stays "12.50" where it
            // is a comma, so either way it carries the mark the window must refuse.
            if (c == '.') c = test::SuiteDecimalMark() == '.' ? ',' : '.';
        }
        return text;
    }

    // The file with record n (from 1) replaced by `record`.
    static std::string With(const std::string& file, int n, const std::string& record) {
        std::string out = file;
        // A record is 87 bytes of fields and the line end, 89 in all, so record 5 starts at byte 4
        // * 89 = 356. `record` must be 89 bytes too, or the records after it shift; `file` must
        // hold at least n - 1 records, or replace throws.
        out.replace(static_cast<std::size_t>(n - 1) * 89, 89, record);
        return out;
    }
};

TEST_F(Departments, TheNodeOpensTheWindowBesideTheNavigatorOnceTheItemWindowsAreRegistered) {
    ResetFormSwitch();
    OpenMain(kModel);
    OpenForm<NotBuiltWindow>(K_FRMREPARTI);  // the stand-in before the registration

    RegisterItemForms();
    frmReparti& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Departments"));
    EXPECT_EQ(w.Chooser()->count(), 250);
    EXPECT_EQ(w.Chooser()->currentIndex(), -1) << "nothing shown until a department is chosen";
    const QRect room = gfrmDocument->SubWindow()->geometry();
    const QRect placed = w.SubWindow()->geometry();
    // QRect::right() is left + width - 1, the last column inside the rectangle, so a window that
    // touches it without overlap starts one further on.
    EXPECT_EQ(placed.left(), room.right() + 1);
    EXPECT_EQ(placed.top(), room.top());
    EXPECT_EQ(placed.height(), room.height());
    // The frames scroll in the room; the buttons stay in view under them.
    EXPECT_TRUE(w.rect().contains(QRect(w.cmdSend->mapTo(&w, QPoint(0, 0)), w.cmdSend->size())));

    // The refresh after a load reads nothing while no department is chosen.
    RefreshFormKey();
    EXPECT_TRUE(w.txtP120->text().isEmpty());
    EXPECT_EQ(w.CurrentEntry(), "");
}

TEST_F(Departments, KeyboardAndPicture) {
    // The flag bytes are sums of bits: 129 is bits 0 and 7, 192 is bits 6 and 7, and 9 is bits 0
    // and 3. They are the ones the full edit in the next test sets by clicks.
    Dept d1{.number = "0001", .description = "Milk", .p121a = "129", .p121b = "192", .p123 = "00000150",
            .p125 = "3", .p130 = "11", .p126 = "0020", .p132 = "07", .p127 = "009", .p128 = "250"};
    WriteReparti(d1.Bytes());
    frmReparti& w = Open();
    Pick(w, 1);
    Picture(w, "frmReparti");
    test::WalkKeyboard(w, nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Queued().empty()) << "Return sent nothing";
}

TEST_F(Departments, AFullyEditedDepartmentIsSavedAndTheOthersKept) {
    // With two decimals an amount is stored in hundredths: 1.5 is written as 00000150. The
    // fixture's TearDown resets the money settings.
    SetCurrencyDec(2);
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    EXPECT_EQ(w.txtP120->text(), QStringLiteral("Dept 5"));

    Type(w.txtP120, "Fresh bread");
    // Box i of this row stands for bit i, so boxes 0 and 7 give 1 + 128 = 129. The two single
    // boxes after them give 64 + 128 = 192 together.
    Click(w.chkP121A[0]);
    Click(w.chkP121A[7]);
    Click(w.chkP121BA);
    Click(w.chkP121BB);
    Type(w.txtP123, ToQt(LocalMark("1.5")));
    Type(w.txtP122, ToQt(LocalMark("2.25")));
    // One decimal more than the currency has: the record gets 00001234, so the third digit does
    // not raise the second.
    Type(w.txtP124, ToQt(LocalMark("12.345")));
    Type(w.txtP125, "3");
    Type(w.txtP130, "11");
    w.cbxP126->setCurrentIndex(20);
    Type(w.txtP132, "7");
    // Boxes 0 and 3 give 1 + 8, stored as 009.
    Click(w.chkP127[0]);
    Click(w.chkP127[3]);
    Type(w.txtP128, "250");
    // The largest amount the field holds: 999999.99 in hundredths is 99999999, which fills all
    // eight digits.
    Type(w.txtP129, ToQt(LocalMark("999999.99")));
    Click(w.cmdSave);

    const std::string record = "0005Fresh bread                   129192000001500000022500001234311002007009250"
                               "99999999\r\n";
    EXPECT_EQ(Reparti(), With(file, 5, record));
    ExpectOtherFolderUntouched();
    EXPECT_TRUE(boxes.empty()) << "Save asks nothing";
    EXPECT_EQ(Status(), "");

    // Going to 6 and back replaces the typed text with what was stored, so 1.5 returns as 1.50 and
    // 12.345 as 12.34. Neither pick may ask or write, as nothing has been edited since the Save.
    Pick(w, 6);
    Pick(w, 5);
    EXPECT_EQ(w.txtP123->text(), ToQt(LocalMark("1.50")));
    EXPECT_EQ(w.txtP124->text(), ToQt(LocalMark("12.34")));
    EXPECT_EQ(w.cbxP126->currentText(), QStringLiteral("20"));
    EXPECT_EQ(Reparti(), With(file, 5, record)) << "showing it again changes nothing";
}

// Reparti.txt written by someone else while a department is shown (a load, an
// import, another program): Save says so before it writes over it. No reads the
// department again; Yes writes the values shown.
TEST_F(Departments, SaveAsksBeforeWritingOverAFileChangedSinceTheDepartmentWasRead) {
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Fresh bread");

    Dept newer;
    newer.number = "0005";
    newer.description = "Renamed";
    newer.p128 = "250";
    const std::string changed = With(file, 5, newer.Bytes());
    const auto writeLater = [](const std::string& bytes) {
        // The time has to be taken before the write, which sets a new one; adding two seconds to
        // the old time then makes the file differ from what the window read.
        const std::filesystem::file_time_type before = std::filesystem::last_write_time(gCassaDir / "Reparti.txt");
        WriteReparti(bytes);
        // A later write than the read, whatever the clock's step.
        std::filesystem::last_write_time(gCassaDir / "Reparti.txt", before + std::chrono::seconds(2));
    };
    writeLater(changed);
    // `replies` holds the answers to the questions to come, in order, and `boxes` collects the
    // questions shown, so its size counts on through the test.
    replies = {kMbResNo};
    Click(w.cmdSave);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt.rfind("Reparti.txt changed since this entry was read", 0), 0u) << boxes[0].prompt;
    EXPECT_EQ(Reparti(), changed) << "nothing written";
    EXPECT_EQ(w.txtP120->text(), QStringLiteral("Renamed")) << "read again";
    EXPECT_EQ(w.txtP128->text(), QStringLiteral("250"));

    // Another department changed since: Yes writes this one over the file.
    Type(w.txtP120, "Fresh bread");
    Dept other;
    other.number = "0002";
    other.description = "Other";
    // The outside change is to department 2 while 5 is shown: the question is about the file as a
    // whole, not only the record on screen.
    const std::string changedAgain = With(changed, 2, other.Bytes());
    writeLater(changedAgain);
    replies = {kMbResYes};
    Click(w.cmdSave);
    EXPECT_EQ(boxes.size(), 2u);
    // Starts from `newer` because the No above read that record again, so its P128 of 250 is on
    // screen and is saved with the new description. Department 2 must keep "Other": the save puts
    // one record into the file as it is now, not into an older copy.
    Dept saved = newer;
    saved.description = "Fresh bread";
    EXPECT_EQ(Reparti(), With(changedAgain, 5, saved.Bytes()));

    // After its own write the window has to take the file's new state as the known one, or each
    // further Save would ask again.
    Type(w.txtP120, "Fresh rolls");
    Click(w.cmdSave);
    EXPECT_EQ(boxes.size(), 2u) << "the window's own write is no change from outside";
    saved.description = "Fresh rolls";
    EXPECT_EQ(Reparti(), With(changedAgain, 5, saved.Bytes()));
    ExpectOtherFolderUntouched();
}

TEST_F(Departments, ALongerStoredDescriptionIsKeptWholeAndTypingStopsAtTheModelsLength) {
    Dept d5{.number = "0005", .description = "A description of thirty chars."};
    const std::string file = Records(4) + d5.Bytes();
    WriteReparti(file);
    frmReparti& w = Open(9);  // descriptions of 21 characters
    Pick(w, 5);
    // A QLineEdit's maxLength also cuts text set by code, so a limit of 21 in force while the
    // record is shown would drop the last nine characters, and the Save below would write that
    // loss to the file.
    EXPECT_EQ(w.txtP120->text().size(), 30);
    Click(w.cmdSave);
    EXPECT_EQ(Reparti(), file);

    Type(w.txtP120, "Twenty-five characters!!!");
    // Of the 25 characters typed the first 21 stay; "s!!!" is dropped.
    EXPECT_EQ(w.txtP120->text(), QStringLiteral("Twenty-five character"));
}

TEST_F(Departments, AFieldOutOfRangeRefusesTheDepartment) {
    SetCurrencyDec(2);
    struct Case {
        const char* what;
        // A pointer to member lets the table name a box before there is a window; `w.*c.box` finds
        // it in the window of each round.
        QLineEdit* frmReparti::*box;
        const char* text;  // a "." stands for the locale's decimal mark
        bool unread = false;     // no number: refused as one not read
        bool otherMark = false;  // the "." stands for the mark that is not the locale's
    };
    // The limits follow from the stored form. At two decimals 1000000 is 100000000, one above the
    // eight digits, and 99999999 becomes 9999999900, which is beyond a 32-bit integer as well. The
    // upper values next to 251 and 12, namely 250 and 11, are accepted in the full edit above.
    const std::vector<Case> cases = {
        {"P128 251", &frmReparti::txtP128, "251"},
        {"P130 12", &frmReparti::txtP130, "12"},
        {"VAT code 6", &frmReparti::txtP125, "6"},
        {"P132 100", &frmReparti::txtP132, "100"},
        {"a negative amount", &frmReparti::txtP123, "-1"},
        {"an amount above 99999999", &frmReparti::txtP122, "1000000"},
        {"99999999 at two decimals", &frmReparti::txtP129, "99999999"},
        // Text that is no amount is refused, never stored as 0.
        {"an amount that is no number", &frmReparti::txtP123, "abc", true},
        {"a letter O for a nought", &frmReparti::txtP124, "12.5O", true},
        {"the other mark than the locale's", &frmReparti::txtP129, "12.50", true, true},
        // One digit alone: the field holds one character.
        {"VAT code +3", &frmReparti::txtP125, "+3"},
        {"VAT code 09", &frmReparti::txtP125, "09"},
        {"VAT code .5", &frmReparti::txtP125, ".5"},
        {"no VAT code", &frmReparti::txtP125, ""},
    };
    const std::string file = Records(6);
    for (const Case& c : cases) {
        WriteReparti(file);
        ClearQueue();
        frmReparti& w = Open();
        Pick(w, 5);
        // A valid edit beside the bad one: the refusal has to cover the whole department, so this
        // description must not reach the file either.
        Type(w.txtP120, "Edited");
        Type(w.*c.box, ToQt(c.otherMark ? OtherMark(c.text) : LocalMark(c.text)));
        Click(w.cmdSave);
        EXPECT_EQ(Reparti(), file) << c.what;
        const std::string why =
            c.unread ? "number not read; the decimal mark is " + std::string(1, test::SuiteDecimalMark()) : "value out of range";
        EXPECT_EQ(Status(), "Department 5-" + why) << c.what;
        EXPECT_EQ(w.CurrentEntry(), "5") << c.what;
        EXPECT_EQ(w.Chooser()->currentText(), QStringLiteral("5")) << c.what;
        // Send saves the department shown before it queues anything, so the same bad field has to
        // stop the command too.
        Click(w.cmdSend);
        EXPECT_EQ(Reparti(), file) << c.what;
        EXPECT_TRUE(Queued().empty()) << c.what;
    }
}

TEST_F(Departments, TheVatCodesOfTheModelAndNinePass) {
    for (const char* code : {"0", "5", "9"}) {
        WriteReparti(Records(5));
        frmReparti& w = Open();
        Pick(w, 5);
        Type(w.txtP125, code);
        Click(w.cmdSave);
        // Department 5 starts at byte 4 * 89, and its VAT code follows 64 bytes of earlier fields:
        // 4 + 30 + 3 + 3 + 8 + 8 + 8.
        EXPECT_EQ(Reparti().substr(4 * 89 + 64, 1), code);
    }
}

TEST_F(Departments, TheFlagBytesKeepOnlyTheBitsTheWindowShows) {
    Dept d1{.number = "0001", .description = "Flags", .p121b = "255", .p127 = "255"};
    WriteReparti(d1.Bytes());
    frmReparti& w = Open();
    Pick(w, 1);
    // Save without an edit still builds the flag bytes from the check boxes: of 255, P121B keeps
    // bits 6 and 7 (192) and P127 keeps bits 0 to 3 (15). Bits without a box are lost.
    Click(w.cmdSave);
    Dept saved = d1;
    saved.p121b = "192";
    saved.p127 = "015";
    EXPECT_EQ(Reparti(), saved.Bytes());
}

TEST_F(Departments, ARangeOutOfBoundsQueuesNothing) {
    struct Case {
        const char* from;
        const char* to;
    };
    // In turn: the ends reversed, a start below the first department, an end one past the model's
    // 250, an end too large for 16 bits, and text that is no number.
    const std::vector<Case> cases = {{"9", "5"}, {"0", "5"}, {"1", "251"}, {"1", "70000"}, {"a", "b"}};
    frmReparti& w = Open();
    for (const Case& c : cases) {
        for (QPushButton* button : {w.cmdLoad, w.cmdSend}) {
            ClearQueue();
            // Each round expects the same message, so the old one is cleared to prove that this
            // click wrote it.
            Ui().SetStatusText("");
            Type(w.txtFrom, c.from);
            Type(w.txtTo, c.to);
            Click(button);
            EXPECT_TRUE(Queued().empty()) << c.from << ":" << c.to;
            EXPECT_EQ(Status(), "Value out of range - check the range") << c.from << ":" << c.to;
        }
    }
}

TEST_F(Departments, LoadAndSendQueueTheirRangeAndTheLoyaltyRecordsWithTheExtension) {
    WriteReparti(Records(9));
    frmReparti& w = Open();
    // Ticking the box locks the two range fields and makes the range the whole model, 1 to 250,
    // whatever the fields hold.
    Click(w.chkAll);
    EXPECT_FALSE(w.txtFrom->isEnabled());
    Click(w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&L1:250;#H;*3;", 1, 4.5}}));
    ClearQueue();  // the run over the registers has ended

    // The second click unticks the box, so the two fields count again. The From and To buttons
    // copy into them the department picked at that moment, which is why each follows its own Pick.
    Click(w.chkAll);
    Pick(w, 5);
    Click(w.cmdFrom);
    Pick(w, 9);
    Click(w.cmdTo);
    EXPECT_EQ(w.txtFrom->text(), QStringLiteral("5"));
    EXPECT_EQ(w.txtTo->text(), QStringLiteral("9"));
    ClearQueue();
    Click(w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&L5:9;#H;*3;", 1, 4.5}}));
    ClearQueue();
    Click(w.cmdSend);
    // The range 5 to 9 is not part of the send command, whereas the load command carries it as
    // L5:9.
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*F;*3;", 1, 2.5}}));

    // The selected register's settings decide, though the run starts with the
    // other register, which lacks the extension.
    ClearQueue();
    // With 64 here each button queues a second command after the one for the departments: ^E with
    // the same range for a load, ^e without a range for a send.
    gCassaConf.gnP019_1 = 64;
    ASSERT_TRUE(SaveCassaConf());
    Click(w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&L5:9;#H;*3;", 1, 4.5}, {"*2;+4;^E5:9;#H;*3;", 1, 4.5}}));
    ClearQueue();
    Click(w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*F;*3;", 1, 2.5}, {"*2;+4;^e;*3;", 1, 2.5}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Departments, ARegisterNotEnabledQueuesAndSavesNothing) {
    const std::string file = Records(5);
    WriteReparti(file);
    frmReparti& w = Open();
    gaCasse[kSelected].bEnabled = false;
    Pick(w, 5);
    // Leaves an unsaved edit, so a button that saved before looking at the register's state would
    // show up in the file.
    Type(w.txtP120, "Edited");
    Click(w.cmdLoad);
    Click(w.cmdSend);
    // One message for each button and nothing else, so the change question was not asked either.
    EXPECT_EQ(Prompts(), std::vector<std::string>(2, GetLangText("Msg", "82")));
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Reparti(), file);
}

TEST_F(Departments, TheChangeQuestionDecidesWhatIsWrittenWhenAnotherDepartmentIsPicked) {
    Dept d4{.number = "0004", .description = "Dept 4", .p128 = "007"};
    const std::string file = With(Records(6), 4, d4.Bytes());
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Changed");
    replies = {kMbResNo};
    // No drops the edit and the pick goes on: the file stays as it was and department 6 is shown.
    Pick(w, 6);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"});
    EXPECT_EQ(Reparti(), file);
    EXPECT_EQ(w.txtP120->text(), QStringLiteral("Dept 6"));

    Type(w.txtP120, "Changed");
    replies = {kMbResYes};
    Pick(w, 4);
    Dept d6{.number = "0006", .description = "Changed"};
    // Yes writes to department 6, the one being left, and not to 4, the one picked.
    EXPECT_EQ(Reparti(), With(file, 6, d6.Bytes()));

    // "007" typed for a stored 7 is no change.
    boxes.clear();
    EXPECT_EQ(w.txtP128->text(), QStringLiteral("7"));
    Type(w.txtP128, "007");
    // Changes are judged by value and not by text: "007" and the "7" shown are both stored as 007,
    // so the pick goes through without a question.
    Pick(w, 3);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Reparti(), With(file, 6, d6.Bytes()));
}

TEST_F(Departments, EditsARefusedSaveLeftBehindAreNotWrittenOnNo) {
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Changed");
    Type(w.txtP128, "251");
    Click(w.cmdSave);
    ASSERT_EQ(Reparti(), file);
    // P128 is back at its stored value, so the description alone is left to raise the question.
    // The refused Save must neither have made that edit count as stored nor let No write it.
    Type(w.txtP128, "0");
    replies = {kMbResNo};
    Pick(w, 6);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"});
    EXPECT_EQ(Reparti(), file);
}

TEST_F(Departments, TheUserCannotCloseItAndASwitchSavesWithTheQuestion) {
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Switched");
    // The close is refused: the window stays the one shown, and the unsaved edit raises no
    // question at this point.
    w.SubWindow()->close();
    EXPECT_EQ(FormShown(), &w);
    EXPECT_TRUE(boxes.empty());

    replies = {kMbResYes};
    SelectFormKey(K_FRMGRPREP);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"});
    Dept d5{.number = "0005", .description = "Switched"};
    EXPECT_EQ(Reparti(), With(file, 5, d5.Bytes()));
}

TEST_F(Departments, AFileThatCannotBeWrittenSendsNothing) {
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Lost");
    std::filesystem::remove(gCassaDir / "Reparti.txt");
    // On Linux every write to /dev/full fails for want of space, while the name still exists and
    // can be opened. The old file is removed first because a link cannot be made over an existing
    // name.
    std::filesystem::create_symlink("/dev/full", gCassaDir / "Reparti.txt");
    // Keep the edits, and write them over the file that was replaced.
    replies = {kMbResYes, kMbResYes};
    Click(w.cmdSend);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt.rfind("Reparti.txt changed since this entry was read", 0), 0u);
    // Send goes on to the queue only after a successful save, so the failed write leaves it empty
    // and the status names the department and the file.
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Status(), "Department 5-file not written: Reparti.txt");
}

TEST_F(Departments, AReadThatFailsLeavesNoDepartmentToSave) {
    const std::string file = Records(6);
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Never read");
    const std::filesystem::path table = gCassaDir / "Reparti.txt";
    // A directory under the file's name makes the read fail even for a user whom file permissions
    // would not stop. The records are set aside to be put back below.
    std::filesystem::rename(table, gCassaDir / "kept");
    std::filesystem::create_directory(table);
    RefreshFormKey();
    EXPECT_TRUE(w.txtP120->text().isEmpty());
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(w.CurrentEntry(), "");

    // The directory has to go first, since a file cannot be renamed over one.
    std::filesystem::remove(table);
    std::filesystem::rename(gCassaDir / "kept", table);
    // The file is whole again, but the window holds no department since the failed read, so Save
    // must write neither blanks nor the lost edit over record 5.
    Click(w.cmdSave);
    EXPECT_EQ(Reparti(), file);
}

TEST_F(Departments, ThePickListShowsTheDepartmentChosenAfterSavingTheOneLeft) {
    Dept d12{.number = "0012", .description = "Twelve", .p130 = "03", .p132 = "07"};
    const std::string file = With(Records(12), 12, d12.Bytes());
    WriteReparti(file);
    frmReparti& w = Open();
    Pick(w, 5);
    Type(w.txtP120, "Left");
    std::vector<std::string> row;
    int rows = 0;
    // Runs while the click on the list button is still in progress, so it has to be set
    // beforehand; what it collects is checked once the click returns. The cast to a reference
    // throws if another kind of dialog appears.
    driver = [&](QDialog& dialog) {
        auto& list = dynamic_cast<frmList&>(dialog);
        rows = list.RowCount();
        // Rows count from 0, so row 11 is department 12. Numbers are padded with blanks and not
        // noughts: 0012 reads "  12" and P130's 03 reads " 3".
        for (int col = 0; col < 4; ++col) row.push_back(list.List(11, col));
        list.RowClick(11);
        list.OKButton_Click();
    };
    replies = {kMbResYes};
    Click(w.cmdList);
    EXPECT_EQ(rows, 250) << "a department past the end of the file reads as a blank one";
    EXPECT_EQ(row, (std::vector<std::string>{"  12", "Twelve", " 3", " 7"}));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"});
    Dept d5{.number = "0005", .description = "Left"};
    // The edit went to department 5, the one left, before 12 was shown; the file still has its 12
    // records although the list had 250 rows.
    EXPECT_EQ(Reparti(), With(file, 5, d5.Bytes()));
    EXPECT_EQ(w.CurrentEntry(), "12");
    EXPECT_EQ(w.txtP120->text(), QStringLiteral("Twelve"));
}

}  // namespace
}  // namespace corvadet::ui
