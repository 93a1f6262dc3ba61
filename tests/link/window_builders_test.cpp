// The builders the windows queue their register commands through: each by what
// it does, with the template the command tables give, written out by hand.
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "link/builder_cases.h"
#include "link/cmddelete.h"
#include "link/cmdgeneral.h"
#include "link/cmdload.h"
#include "link/cmdqueue.h"
#include "link/cmdreport.h"
#include "link/cmdsend.h"
#include "link/nextcassa.h"

namespace corvadet {
namespace {

using test::Step;

// Each test here hands a table of cases to the shared runner. A case calls one builder and
// compares what it queued, in order, with templates written out by hand, so a change to a
// builder's text must be repeated here. A case can also prepare globals in setup, check state
// outside the queue in armed, and name the expected register step, where kNone means that no
// register was taken.
class WindowBuilders : public test::BuilderCases {
protected:
    // Sets the two configuration fields that decide the range CmdLoadPLUAll asks for. In the cases
    // below, gnP210 at 0 gives the numeric range up to 999999999999, and at 1 a range from a
    // single space up to as many Z as gnP211 says: 5 gives ZZZZZ, and -1 gives an empty upper end.
    // The fields are 16 bits wide, hence the casts.
    static void PLUOptions(int p210, int p211) {
        gCassaConf.gnP210 = static_cast<std::int16_t>(p210);
        gCassaConf.gnP211 = static_cast<std::int16_t>(p211);
    }
};

// Each read queues two commands, the short "&z" one first and then the range with its longer time.
// Offers share the number space of the PLU codes: offer n is code 999999990000 + n, so offers 3 to
// 12 become 999999990003 to 999999990012. The progress expected for that range ends at 13, one
// past the last offer.
TEST_F(WindowBuilders, ReadsOfItemsAndOffers) {
    Run({
        {.name = "every numeric PLU code",
         .build = CmdLoadPLUAll,
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M1:999999999999;#H;*3;", 1, 20}},
         .status = "M22 - in progress",
         .progress = std::pair{1, 100},
         .setup = [] { PLUOptions(0, 12); }},
        {.name = "every alphanumeric PLU code up to the code length",
         .build = CmdLoadPLUAll,
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M :ZZZZZ;#H;*3;", 1, 20}},
         .status = "M22 - in progress",
         .setup = [] { PLUOptions(1, 5); }},
        // A damaged settings file must not make a code of a negative length.
        {.name = "a code length below 0 reads as none",
         .build = CmdLoadPLUAll,
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M :;#H;*3;", 1, 20}},
         .status = "M22 - in progress",
         .setup = [] { PLUOptions(1, -1); }},
        {.name = "a range of PLU codes",
         .build = [] { return CmdLoadPLURange("15", "300"); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M15:300;#H;*3;", 1, 20}},
         .status = "M22 - in progress"},
        {.name = "every offer",
         .build = CmdLoadOfferteAll,
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M999999990000:999999999999;#H;*3;", 1, 20}},
         .status = "M20 - in progress",
         .progress = std::pair{1, 101}},
        {.name = "offers 3 to 12",
         .build = [] { return CmdLoadOfferteRange(3, 12); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M999999990003:999999990012;#H;*3;", 1, 20}},
         .status = "M20 - in progress",
         .progress = std::pair{3, 13}},
    });
}

// The offer deletions use the same "#L" statement as PLU codes and differ only in the high
// numbers, so offer 2 is 999999990002. The separators are part of the expected text: deleting all
// offers, or keys with the flag true, ends the range with a second ";", while the same builders'
// siblings or the flag false give just one.
TEST_F(WindowBuilders, DeletionsInTheRegister) {
    Run({
        {.name = "every PLU item",
         .build = [] { return CmdDelArcAll(RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#C;*3;", 0, 2.5}}},
        {.name = "PLU codes",
         .build = [] { return CmdDelArcRange("100", "250", RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#L100:250;*3;", 0, 2.5}}},
        {.name = "every offer, the range ended by a separator",
         .build = [] { return CmdDelOfferteAll(RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#L999999990000:999999999999;;*3;", 0, 2.5}}},
        {.name = "offers 2 to 9",
         .build = [] { return CmdDelOfferteRange(2, 9, RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#L999999990002:999999990009;*3;", 0, 2.5}}},
        {.name = "every customer",
         .build = [] { return CmdDelArcCliAll(RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#M;*3;", 0, 2.5}}},
        {.name = "customers",
         .build = [] { return CmdDelArcCliRange("7", "70", RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#N7:70;*3;", 0, 2.5}}},
        {.name = "customer groups",
         .build = [] { return CmdDelClientGRange("1", "40", RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#F1:40;*3;", 0, 2.5}}},
        {.name = "multiple-function keys before their send",
         .build = [] { return CmdDelFunMulRange(1, 250, false); },
         .queued = {{"*2;+4;#l1:250;*3;", 0, 2.5}}},
        {.name = "multiple-function keys by the keys window's own deletion",
         .build = [] { return CmdDelFunMulRange(4, 6, true); },
         .queued = {{"*2;+4;#l4:6;;*3;", 0, 2.5}}},
        {.name = "the icon bitmap",
         .build = CmdDelIcon,
         .queued = {{"*2;+4;#y;*3;", 0, 2.5}},
         .status = ""},
    });
}

// PLU codes and offers share one frame, codes first. The all flag wins over any range given with
// it, and a range goes in only when both its ends are set: a first PLU without a last is dropped,
// as is a last offer without a first. Codes are pasted into the template as text, so "12;#Z" would
// end the deletion and add the statement of the daily closure. One such code refuses the whole
// call, even with a valid offer range beside it.
TEST_F(WindowBuilders, ThePLUOptionsDeletionGoesInOneTemplate) {
    Run({
        {.name = "everything",
         .build = [] { return CmdDelPLUOffers({.all = true, .firstPLU = "1", .lastPLU = "9"}); },
         .queued = {{"*2;+4;#C;*3;", 0, 2.5}}},
        {.name = "PLU codes and offers",
         .build = [] { return CmdDelPLUOffers({.firstPLU = "12", .lastPLU = "80", .firstOffer = 1, .lastOffer = 5}); },
         .queued = {{"*2;+4;#L12:80;#L999999990001:999999990005;*3;", 0, 2.5}}},
        {.name = "offers alone",
         .build = [] { return CmdDelPLUOffers({.firstPLU = "12", .firstOffer = 3, .lastOffer = 4}); },
         .queued = {{"*2;+4;#L999999990003:999999990004;*3;", 0, 2.5}}},
        {.name = "a PLU code holding a statement end queues nothing",
         .build = [] { return CmdDelPLUOffers({.firstPLU = "12;#Z", .lastPLU = "80", .firstOffer = 1, .lastOffer = 5}); },
         .queued = {},
         .step = Step::kNone},
        {.name = "a PLU code holding a range mark queues nothing",
         .build = [] { return CmdDelPLUOffers({.firstPLU = "12", .lastPLU = "1:80"}); },
         .queued = {},
         .step = Step::kNone},
        {.name = "nothing to delete takes no register",
         .build = [] { return CmdDelPLUOffers({.firstPLU = "12", .lastOffer = 4}); },
         .queued = {},
         .step = Step::kNone},
    });
}

// The number after "+" differs by kind of work: 2 for the report, 3 for most zeroings, 4 for the
// ticket commands. The range strings of the customer groups are copied unchanged behind their
// statement. The daily closure must also leave a transfer request in gRunState, which the queue
// alone would not show.
TEST_F(WindowBuilders, ReportsZeroingsAndClears) {
    Run({
        {.name = "customer-group report",
         .build = [] { return CmdReportClientGroups("1:4:1:999999999999", RegisterStep::kStartRun); },
         .queued = {{"*2;+2;*q1:4:1:999999999999;#H;*3;", 1, 5}},
         .status = "Mlcligroupsrep - in progress",
         .progress = std::pair{1, 100}},
        {.name = "customers' totals",
         .build = [] { return CmdZeroing(Zeroing::kCustomers, RegisterStep::kStartRun); },
         .queued = {{"*2;+3;#D;*3;", 0, 25}},
         .status = ""},
        {.name = "operators' totals",
         .build = [] { return CmdZeroing(Zeroing::kOperators, RegisterStep::kStartRun); },
         .queued = {{"*2;+3;#J;*3;", 0, 25}},
         .status = ""},
        {.name = "tickets run in programming mode",
         .build = [] { return CmdZeroing(Zeroing::kTickets, RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#i;*3;", 0, 25}},
         .status = ""},
        {.name = "customer groups' zeroing",
         .build = [] { return CmdZeroClientGroups("2:3:1:5", RegisterStep::kStartRun); },
         .queued = {{"*2;+3;#q2:3:1:5;*3;", 0, 25}},
         .status = ""},
        {.name = "ticket data",
         .build = [] { return CmdClearTicketData(1, 4, RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#d1:4;*3;", 0, 25}},
         .status = ""},
        {.name = "the VAT table's clear",
         .build = CmdClearVatTable,
         .queued = {{"*2;+3;#J;*3;", 0, 25}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "the daily closure in a new run",
         .build = [] { return CmdSendChiusura(RegisterStep::kStartRun); },
         .queued = {{"*2;+3;#Z;*3;", 0, 0.5}},
         .status = "",
         .armed = [] { EXPECT_EQ(gRunState.gnFileTxChiusura, kTransferRequested); }},
    });
}

// The macro puts a ":" after every key code, the last one included, so keys 12, 7 and 140 give
// "12:7:140:". Its template has no "+4;" and closes with "*3" without a separator, unlike the
// others here.
TEST_F(WindowBuilders, SendsOfSettingsHeaderAndMacro) {
    Run({
        {.name = "PLU settings", .build = CmdSendPLUConf, .queued = {{"*2;+4;*z;*3;", 1, 2.5}}},
        {.name = "header enabled", .build = CmdEnableHeader, .queued = {{"*2;+4;#a;*3;", 0, 0.5}}},
        {.name = "a key macro",
         .build = [] { return CmdSendKeyMacro({12, 7, 140}); },
         .queued = {{"*2;#S12:7:140:;*3", 0, 2.5}}},
        {.name = "a macro without keys takes no register",
         .build = [] { return CmdSendKeyMacro({}); },
         .queued = {},
         .step = Step::kNone},
    });
}

// Lock and unlock are the opening "*2;" and the closing "*3;" of an ordinary frame, each queued
// alone. Each setup puts gbKeyLock at the opposite value, so the check in armed sees a real
// change.
TEST_F(WindowBuilders, TheKeyboardLockIsHeldOnlyWhenItsCommandIsQueued) {
    Run({
        {.name = "lock",
         .build = [] { return CmdHoldKeyLock(true); },
         .queued = {{"*2;", 0, 2.5}},
         .status = "",
         .setup = [] { gbKeyLock = false; },
         .armed = [] { EXPECT_TRUE(gbKeyLock); }},
        {.name = "unlock of a held lock keeps its own \"*3;\"",
         .build = [] { return CmdHoldKeyLock(false); },
         .queued = {{"*3;", 0, 2.5}},
         .status = "",
         .setup = [] { gbKeyLock = true; },
         .armed = [] { EXPECT_FALSE(gbKeyLock); }},
    });
    for (const bool lock : {true, false}) {
        StartFrom({});
        gbKeyLock = !lock;
        // Queue slots count from 1. Marking every slot as queued leaves no free one, so the
        // builder has to refuse.
        for (int i = 1; i <= kCmdQueueSize; ++i) gCmdQueue[static_cast<std::size_t>(i)].nState = kCmdQueued;
        EXPECT_FALSE(CmdHoldKeyLock(lock));
        EXPECT_EQ(gbKeyLock, !lock) << "a refused command leaves the hold as it was";
    }
    // The flag is global and the last pass, the refused unlock, leaves it true; later tests would
    // start with the lock held.
    gbKeyLock = false;
}

// The fast PLU and icon sends follow the question their window asks once the
// run has made its first register current.
TEST_F(WindowBuilders, TheFileSendsArmTheirFileInTheCallersRun) {
    // These builders do not take the register step themselves, so setup makes the first register
    // current before the call. The fast send's third argument is the record count, 44 - 5 + 1 =
    // 40, and it goes into "#z40". Icons count from 0 on the wire, so icon 3 is sent as "#u2".
    Run({
        {.name = "fast PLU records 5 to 44",
         .build = [] { return CmdSendPLUFast(5, 44, 40); },
         .queued = {{"*1;+4;#z40;*3;", 1, 60}},
         .setup = [] { ASSERT_TRUE(GestNextCassa(true)); },
         .armed =
             [] {
                 EXPECT_TRUE(gLink.bPLUSendReq);
                 // The cursor starts at the first record and the last record is inclusive; both
                 // are set along with the queued command.
                 EXPECT_EQ(gRunState.gnTxPLUCur, 5);
                 EXPECT_EQ(gRunState.gnTxPLULast, 44);
             }},
        {.name = "icon 3",
         .build = [] { return CmdSendIcon(3); },
         .queued = {{"*2;+4;#u2;*3;", 1, 2.5}},
         .setup = [] { ASSERT_TRUE(GestNextCassa(true)); },
         .armed = [] { EXPECT_TRUE(gLink.bIcoSendReq); }},
    });
}

TEST_F(WindowBuilders, AFileSendTheQueueRefusesLeavesTheFileUnarmedAndTheSelectedRegisterCurrent) {
    // Two lambdas never share a type, so std::function gives the list one element type.
    for (const auto& send : {std::function<bool()>([] { return CmdSendPLUFast(1, 2, 2); }),
                             std::function<bool()>([] { return CmdSendIcon(1); })}) {
        StartFrom({});
        ASSERT_TRUE(GestNextCassa(true));
        // Confirms that the run has moved from the selected register 0 to register 2; without this
        // the last check could pass with nothing restored.
        ASSERT_EQ(gnCassaAttiva, 2);
        // The queue is filled only after the register step, so the refusal comes with register 2
        // already current and the builder has something to undo.
        for (int i = 1; i <= kCmdQueueSize; ++i) gCmdQueue[static_cast<std::size_t>(i)].nState = kCmdQueued;
        EXPECT_FALSE(send());
        EXPECT_FALSE(gLink.bPLUSendReq);
        EXPECT_FALSE(gLink.bIcoSendReq);
        EXPECT_EQ(gnCassaAttiva, 0) << "the selected register";
    }
}

}  // namespace
}  // namespace corvadet
