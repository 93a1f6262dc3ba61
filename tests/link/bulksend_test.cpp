// The bulk senders against the simulated register: the fast PLU file and the
// icon file streamed, queried every 100 records, sent again where a register
// got fewer, and every register closed with its level and "*3;".
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/identity.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "link/bulksend.h"
#include "link/cmdqueue.h"
#include "link/engine_fixture.h"
#include "link/plu_item.h"
#include "link/sim_line.h"
#include "regsim/bulkstream.h"

namespace corvadet {
namespace {

using Strings = std::vector<std::string>;
using test::ReadFile;
using test::WriteFile;

// A valid PLU item with the code `code` and the price `price`.
PLURec Item(const std::string& code, int price, const std::string& dept = "001") {
    // The department can be changed because "000" makes an item the sender rejects, which one of
    // the tests needs.
    return test::PluItem(code, price, dept);
}

// The tests run the bulk senders over a real exchange with a simulated register. Line() enables
// the registers and starts the simulated port with a fresh recorder, PluFile() writes the item
// file and puts the link into the state the sender expects, and GestSendPLU() or GestSendIco()
// then does the work. What arrived is read back from bulk_ (records, number frames, end mark) and
// from the command frames the register heard. Line() comes first, because it replaces bulk_ and
// with it any loss or busy time set earlier.
class BulkSend : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetRunState();
        ResetIdentity();
        ResetNavigatorState();
        ResetCmdQueue();
        // The tests compare whole messages, so these texts are part of the expected values: 90
        // gives "Not taken", and 89 joined with entry 28 of Msg1 gives "Rejected-see
        // PLUTxErr.txt".
        WriteFile(gLangFile,
                  "[Errori]\r\n4=No answer\r\nNAK=NAK\r\nBadChks=Bad checksum\r\nBadMsg=Bad message\r\n"
                  "UnrecCmd=Unknown\r\n[Msg]\r\n86=Wait\r\n60=No greeting\r\n23=Fast PLU\r\n66=Icons\r\n"
                  "89=Rejected\r\n90=Not taken\r\n[Msg1]\r\n2=Line\r\n12=timed out\r\n28=see PLUTxErr.txt\r\n");
        gCassaDir = dir_.path();
        gCassaConf.gnP211 = 13;
        gLink.sngTmoStep = 0.2;
        gLink.sngTmoAns = 0.5;
        // No register here leaves a query unanswered, so a passing run never
        // waits this out; a loaded machine may take a while to answer.
        gLink.sngTmoBulk = 5.0;
        // This hook lets a test step in while the sender is still streaming. It watches the
        // records register 0 holds, and a threshold of 0 means off. Each threshold is cleared
        // before it acts, so the abort or the refusal happens once and not at every later event.
        ui_.onProcessEvents = [this] {
            const int held = static_cast<int>(bulk_.Records(0).size());
            if (abortAfter_ > 0 && held >= abortAfter_) {
                abortAfter_ = 0;
                gLink.bAbort = true;
            }
            if (refuseAfter_ > 0 && held >= refuseAfter_) {
                refuseAfter_ = 0;
                sim_->QueueFaults({regsim::Fault::Nak()});
            }
        };
    }

    // Registers `indices` of port 1, the first one current.
    void Line(const std::vector<int>& indices, bool rs485) {
        for (int index : indices) {
            test::Enable(index, rs485);
            gaCasse[static_cast<std::size_t>(index)].bGreeted = true;
            GreetingOf(index).SetHelloType(1);
        }
        gnCassaAttiva = static_cast<std::int16_t>(indices.front());
        regsim::Options o = FastOptions();
        o.rs485 = rs485;
        // The simulator takes the first register apart from the others, so the rest of the list
        // starts at its second element; with one register that list is empty.
        o.registerIndex = indices.front();
        o.moreRegisters.assign(indices.begin() + 1, indices.end());
        // A new recorder also drops the records of an earlier pass. It has to be in place before
        // Wrap() hands it to the simulated port.
        bulk_ = regsim::BulkStream(rs485);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(Begin(o, bulk_.Wrap()));
        gCassaConf.gnHelloType = 1;
    }

    // FastPLU.txt of `count` items with codes 1 to count; the range all of it.
    std::vector<PLURec> PluFile(int count) {
        std::vector<PLURec> items;
        std::string bytes;
        for (int i = 1; i <= count; ++i) {
            // Code and price both follow from the position: item 5 has code 5 and price 105. A
            // swapped or repeated record therefore differs from the expected list.
            items.push_back(Item(std::to_string(i), 100 + i));
            bytes += items.back().Bytes();
        }
        gstrFastPLUFile = dir_ / "FastPLU.txt";
        WriteFile(gstrFastPLUFile, bytes);
        gRunState.gnTxPLUCur = 1;
        gRunState.gnTxPLULast = count;
        // The command carries the item count, for example "#z120". Command, request flag and state
        // 4 are set by hand so that a test can call GestSendPLU() without running the engine up to
        // that point.
        gLink.strCmd = "*1;+4;#z" + std::to_string(count) + ";*3;";
        gLink.bPLUSendReq = true;
        gLink.nState = 4;
        return items;
    }

    static Strings Fast(const std::vector<PLURec>& items) {
        // The expected records are built with PreparePLURec itself, so these comparisons prove
        // which records arrive and in what order. The bytes inside a record are checked against
        // hand-written values in the last test.
        Strings out;
        for (const PLURec& rec : items) out.push_back(PreparePLURec(rec));
        return out;
    }

    // The command frames one register heard, polls and bulk frames left out.
    Strings Frames(int index) {
        Strings frames;
        for (const std::string& h : RegisterHeard(index))
            if (h.starts_with("[")) frames.push_back(h);
        return frames;
    }

    regsim::BulkStream bulk_;
    int abortAfter_ = 0;
    int refuseAfter_ = 0;
};

// The number frames carry running totals: 100 after the first full group, then 120 for the
// remaining 20 records.
TEST_F(BulkSend, ARangeOf120IsQueriedAfter100And120AndClosed) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    const std::vector<PLURec> items = PluFile(120);
    EXPECT_TRUE(GestSendPLU());
    EXPECT_EQ(bulk_.Records(0), Fast(items));
    EXPECT_EQ(bulk_.Numbers(0), (std::vector<int>{100, 120}));
    EXPECT_TRUE(bulk_.Ended(0));
    const Strings frames = Frames(0);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.back(), "[0;+3;*3;]") << "the level and the unlock close the register";
    EXPECT_EQ(gLink.nState, 4);
    // The range is the same after the send as before it, so the sender must not use these words as
    // its own running position without restoring them.
    EXPECT_EQ(gRunState.gnTxPLUCur, 1);
    EXPECT_EQ(gRunState.gnTxPLULast, 120);
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(BulkSend, TheQueuedCommandTakesTheEngineThroughItsBulkStateBackToIdle) {
    ResetTimerMain();
    ResetMainTimer();
    PrepareMainLoop();
    gLink.sngTmoStep = 0.2;
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    const std::vector<PLURec> items = PluFile(120);
    // As the PLU window starts it: the request, and the command queued.
    gLink.nState = 0;
    gLink.strCmd.clear();
    std::string command = "*1;+4;#z120;*3;";
    ASSERT_TRUE(AddCmd(command, 1, 60.0, ""));
    SaveCmdQueue();

    EXPECT_EQ(test::RunUntilIdle(), (std::vector<int>{4, 0}));
    EXPECT_EQ(bulk_.Records(0), Fast(items));
    EXPECT_EQ(Frames(0),
              (Strings{"[0;]", "[0;]", "[0;*1;+4;#z120;*3;]", "[100;]", "[120;]", "[0;]", "[0;+3;*3;]"}))
        << "the first greeting on the port, the sender's greeting, the queued command, the number frames, "
           "the closing greeting and level";
    EXPECT_FALSE(gLink.bPLUSendReq);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_TRUE(gaCasse[0].bDone);
    EXPECT_FALSE(ui_.waitActive);
}

TEST_F(BulkSend, AShortCountGoesBack100RecordsOrToTheStart) {
    struct Case {
        int lost;
        std::vector<int> numbers;
    };
    // A loss at 110 falls in the second group: 100 is accepted, then the number goes back from 120
    // to 120 - 100 = 20. A loss at 50 already makes the first group short, and 100 - 100 leads to
    // 0, the start. In both cases the register ends up with the full list, without duplicates.
    for (const Case& c : {Case{110, {100, 20, 20, 100, 120}}, Case{50, {0, 0, 100, 120}}}) {
        SCOPED_TRACE(c.lost);
        ASSERT_NO_FATAL_FAILURE(Line({0}, false));
        bulk_.SetLoss(0, regsim::Loss{{c.lost}, 0});
        const std::vector<PLURec> items = PluFile(120);
        EXPECT_TRUE(GestSendPLU());
        EXPECT_EQ(bulk_.Numbers(0), c.numbers);
        EXPECT_EQ(bulk_.Records(0), Fast(items));
        // The next pass starts a simulator of its own, so the port is closed and the old simulator
        // destroyed first.
        LinkPort().Close();
        sim_.reset();
    }
}

TEST_F(BulkSend, ARegisterThatAlwaysLosesRecordsIsDroppedAfterThreeResendsAndStillUnlocked) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    bulk_.SetLoss(0, regsim::Loss{{}, 30});
    PluFile(120);
    EXPECT_FALSE(GestSendPLU());
    // The first group of 100 is short each time, so the sender never gets past it and 100 does not
    // appear: three re-sends with two number frames each make six zeros.
    EXPECT_EQ(bulk_.Numbers(0), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "three re-sends, each queried twice";
    EXPECT_TRUE(bulk_.Ended(0));
    EXPECT_EQ(Frames(0).back(), "[0;+3;*3;]");
    ASSERT_EQ(ui_.errors.size(), 1u);
    // Messages count registers from one, so index 0 is reported as 1. The space after the number
    // belongs to the text.
    EXPECT_EQ(ui_.errors[0].text, "Not taken: 1 ");
}

TEST_F(BulkSend, ARejectedRecordIsListedAndNotSentAndNotCountedAsLost) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    std::vector<PLURec> items = PluFile(120);
    // Item 5 differs from the valid one in its department alone. The file must be written again,
    // because PluFile() has already stored the valid version.
    items[4] = Item("5", 105, "000");
    std::string bytes;
    for (const PLURec& rec : items) bytes += rec.Bytes();
    WriteFile(gstrFastPLUFile, bytes);
    EXPECT_TRUE(GestSendPLU());
    const std::string rejected = items[4].Bytes();
    EXPECT_EQ(ReadFile(dir_ / "PLUTxErr.txt"), "E <06> " + rejected.substr(0, 87) + "\r\n");
    items.erase(items.begin() + 4);
    EXPECT_EQ(bulk_.Records(0), Fast(items));
    // The numbers count records sent and not records read: after 100 items of the file the
    // register should hold 99, at the end 119. If the rejected item were counted, the register
    // would look one short and trigger a re-send.
    EXPECT_EQ(bulk_.Numbers(0), (std::vector<int>{99, 119}));
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "Rejected-see PLUTxErr.txt");
}

TEST_F(BulkSend, TheAcknowledgedSendRepeatsARefusedFrame) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    gbPLUAckRequired = true;
    const std::vector<PLURec> items = PluFile(120);
    // The refusal is armed once the register holds five records, so it strikes in the middle of
    // the stream.
    refuseAfter_ = 5;
    EXPECT_TRUE(GestSendPLU());
    EXPECT_EQ(bulk_.Heard(0).front(), "!");
    EXPECT_EQ(bulk_.Records(0), Fast(items));
    // The count is limited to bulk frames and must be exactly one. It shows that the refusal hit
    // the stream itself; the complete record list above shows that the refused frame was repeated
    // without a gap or a duplicate.
    int naks = 0;
    for (const regsim::Received& r : Log())
        if (r.kind == regsim::EventKind::kBulkFrame && r.answer == regsim::Answer::kNak) ++naks;
    EXPECT_EQ(naks, 1);
}

TEST_F(BulkSend, AnAbortStillSendsTheBulkEndAndTheClosingFrame) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    PluFile(120);
    abortAfter_ = 30;
    EXPECT_FALSE(GestSendPLU());
    // The point at which the sender notices the abort is not fixed, so the test asks just for
    // fewer than 120 records. The bulk end and the closing frame must follow all the same, or the
    // register would stay locked.
    EXPECT_LT(bulk_.Records(0).size(), 120u);
    EXPECT_TRUE(bulk_.Ended(0));
    EXPECT_EQ(Frames(0).back(), "[0;+3;*3;]");
}

TEST_F(BulkSend, TheWaitAfterTheCommandLastsWhileTheRegisterSaysItIsBusy) {
    ASSERT_NO_FATAL_FAILURE(Line({0}, false));
    bulk_.SetBusy(0, 4, 100);
    const std::vector<PLURec> items = PluFile(10);
    const double start = LinkNow();
    EXPECT_TRUE(GestSendPLU());
    // The register reports busy for four times 100 ms, which is 0.4 s, and the normal step wait of
    // 0.2 s comes on top. The send must therefore last at least 0.6 s.
    EXPECT_GE(LinkNow() - start, 0.4 + gLink.sngTmoStep);
    EXPECT_EQ(bulk_.Records(0), Fast(items));
}

TEST_F(BulkSend, TheIconFileGoesToEveryRegisterAndASilentOneIsReported) {
    ConfigLevel::Instance().InitOffLine(14, "R030000");  // TALURI80
    greeting_ = regsim::Greeting{};
    GreetingOf(6).SetSilent(true);
    ASSERT_NO_FATAL_FAILURE(Line({2, 6}, true));
    // Line() marks its registers as greeted, so the silent one has to be unmarked afterwards.
    gaCasse[6].bGreeted = false;
    std::string icons;
    // The pattern repeats after 251 bytes, which is no multiple of the 72-byte record, so the 100
    // records (7200 / 72) all differ and a misplaced one shows.
    for (int i = 0; i < 7200; ++i) icons += static_cast<char>(i % 251);
    gstrLogoBinFile = dir_ / "Bitmap.bin";
    WriteFile(gstrLogoBinFile, icons);
    gLink.strCmd = "*2;+4;#u0;*3;";
    gLink.bIcoSendReq = true;
    // The result is true even though register 6 got nothing; its failure shows in the error text,
    // where index 6 is reported as 7.
    EXPECT_TRUE(GestSendIco());
    const Strings records = bulk_.Records(2);
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records[1], icons.substr(72, 72));
    EXPECT_EQ(Frames(2).back(), "[0;+3;*3;]");
    const Strings heard = RegisterHeard(2);
    const auto stream =
        std::find_if(heard.begin(), heard.end(), [](const std::string& h) { return h.starts_with("bulk["); });
    // The check guards the look at the entry before the stream, which does not exist if the stream
    // comes first.
    ASSERT_NE(stream, heard.begin());
    EXPECT_EQ(*(stream - 1), "ENQ all") << "the registers are polled all at once before the stream";
    EXPECT_TRUE(bulk_.Records(6).empty());
    ASSERT_FALSE(ui_.errors.empty());
    EXPECT_EQ(ui_.errors.back().text, "Not taken: 7 ");
}

TEST(PreparePLURec, TheByteLayoutOfTheFastRecord) {
    // This test has no fixture, so it resets the level and the register settings itself, before
    // its own values and again at the end.
    ResetConfigLevel();
    ResetCassaConf();
    gnCassaAttiva = 0;
    gCassaConf.gnP211 = 13;
    ConfigLevel::Instance().SetCashVersion(0, "R030000");  // code length 13, PLU type 1
    // Every field a value of its own, so that two fields swapped show.
    PLURec rec = Item("123", 258, "7");
    rec.Set(PLURec::G, "3");
    rec.Set(PLURec::D, "4");
    rec.Set(PLURec::E, "1286");        // 0x0506
    rec.Set(PLURec::Ea, "1800");       // 0x0708
    rec.Set(PLURec::Eb, "2314");       // 0x090A
    rec.Set(PLURec::F, "185339150");   // 0x0B0C0D0E
    rec.Set(PLURec::H, "15");
    // Code, A (4), B (1), C (30, NUL-filled), G (1), D (1), E (2), Ea (2), Eb (2), F (4), H (1).
    const std::string expected = std::string("0000000000123") + std::string("\x02\x01\x00\x00", 4) + "\x07" +
                                 "ITEM 123" + std::string(22, '\0') + "\x03" + "\x04" + "\x06\x05" + "\x08\x07" +
                                 "\x0A\x09" + "\x0E\x0D\x0C\x0B" + "\x0F";
    // Numbers go out with the low byte first: the price 258 is 0x0102 and becomes 02 01 00 00. The
    // numeric code "123" is filled with zeros on the left to 13 places. Pieces that contain NUL
    // bytes are built with an explicit length, since a plain literal would end at the first one.
    EXPECT_EQ(PreparePLURec(rec), expected);

    ConfigLevel::Instance().SetCashVersion(0, "R022002");  // code length 12, PLU type 0
    // With this setting a code with letters is accepted. It is filled with NUL bytes on the right,
    // so "AB12" is followed by eight of them to make 12.
    gCassaConf.gnP210 = 1;
    rec.Set(PLURec::code, "AB12");
    rec.Set(PLURec::C, "ITEM AB12");
    // No Ea, Eb for PLU type 0.
    EXPECT_EQ(PreparePLURec(rec), std::string("AB12") + std::string(8, '\0') + std::string("\x02\x01\x00\x00", 4) +
                                      "\x07" + "ITEM AB12" + std::string(21, '\0') + "\x03" + "\x04" + "\x06\x05" +
                                      "\x0E\x0D\x0C\x0B" + "\x0F");

    // An empty record is the sign for an item that cannot be sent, so callers have to check for
    // it.
    gCassaConf.gnP210 = 0;
    EXPECT_EQ(PreparePLURec(Item("1234567890123", 1)), "") << "13 digits do not fit 12, never cut";
    ResetConfigLevel();
}

}  // namespace
}  // namespace corvadet
