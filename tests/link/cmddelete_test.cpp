// The deletion of a list of PLU and offer codes that a batch request's target
// file gives, one record of the PLU file's layout per code.
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "link/builder_cases.h"
#include "link/cmddelete.h"

namespace corvadet {
namespace {

// One record of 89 bytes: the code right-aligned in 13 characters, the other
// fields, CR LF.
std::string ListRecord(const std::string& code) {
    // The count is unsigned, so a code of more than 13 characters would wrap round to a huge
    // padding and throw. A record is 13 + 74 + 2 = 89 bytes.
    return std::string(13 - code.size(), ' ') + code + std::string(74, '0') + "\r\n";
}

std::string List(const std::vector<std::string>& codes) {
    std::string bytes;
    for (const std::string& c : codes) bytes += ListRecord(c);
    return bytes;
}

// Distinct four-digit codes from 1001 upwards, so the last one tells the length of the list: 127
// codes end in 1127.
std::vector<std::string> Codes(int n) {
    std::vector<std::string> codes;
    for (int i = 1; i <= n; ++i) codes.push_back(std::to_string(1000 + i));
    return codes;
}

// Each test puts its codes in a file named by gstrReqFile, the global that the /f switch sets, and
// compares the command texts left in the queue.
class DeletionList : public test::BuilderCases {
protected:
    void SetUp() override {
        BuilderCases::SetUp();
        StartFrom({});
        gstrReqFile = (dir_ / "delete.txt").string();
    }

    // Settings of the working register for the code checks.
    static void PLUOptions(int p210, int p211) {
        gCassaConf.gnP210 = static_cast<std::int16_t>(p210);
        gCassaConf.gnP211 = static_cast<std::int16_t>(p211);
    }

    // The checks on each entry do not stop the test, so a wrong answer count or timeout still
    // leaves the full list of texts to compare. 2.5 has an exact binary form, so plain equality
    // holds.
    std::vector<std::string> Queued() const {
        std::vector<std::string> out;
        for (const test::Queued& q : QueuedEntries()) {
            EXPECT_EQ(q.answers, 0);
            EXPECT_EQ(q.timeout, 2.5);
            out.push_back(q.text);
        }
        return out;
    }
};

TEST_F(DeletionList, OneDeletionPerListedCodeForTheNextRegister) {
    PLUOptions(0, 12);
    // The blank line after the last record must not count as a fourth code.
    test::WriteFile(gstrReqFile, List({"1001", "42", "999999990007"}) + "\r\n");
    EXPECT_TRUE(CmdDelArc("#L", RegisterStep::kNextRegister));
    // Each code becomes a range from itself to itself, without the blanks that pad it in the file.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"*2;+4;#L1001:1001;*3;", "*2;+4;#L42:42;*3;",
                                                  "*2;+4;#L999999990007:999999990007;*3;"}));
    EXPECT_EQ(gnCassaAttiva, 5);
    // The backup must match the queue after the last deletion has been added, not an earlier
    // state.
    EXPECT_EQ(gCmdQueueBackup, gCmdQueue);
}

TEST_F(DeletionList, TakesAt127CodesAndRefusesALongerOrEmptyList) {
    PLUOptions(0, 12);
    test::WriteFile(gstrReqFile, List(Codes(127)));
    EXPECT_TRUE(CmdDelArcRequest("#L"));
    EXPECT_EQ(Queued().size(), 127U);
    EXPECT_EQ(Queued().back(), "*2;+4;#L1127:1127;*3;");

    // One code over the limit, no bytes at all, and a line end without a record.
    for (const std::string& bytes : {List(Codes(128)), std::string(), std::string("\r\n")}) {
        SCOPED_TRACE(bytes.size());
        StartFrom({});
        gstrReqFile = (dir_ / "delete.txt").string();
        test::WriteFile(gstrReqFile, bytes);
        EXPECT_FALSE(CmdDelArcRequest("#L"));
        EXPECT_TRUE(Queued().empty());
        EXPECT_TRUE(gaCasse[2].bDone) << "no step taken";
    }

    // The path stays set, so the refusal comes from reading the file and not from an empty name.
    std::filesystem::remove(gstrReqFile);
    EXPECT_FALSE(CmdDelArcRequest("#L")) << "a list that cannot be read";
}

// A code is written twice into the command, so "1;#Z" would give "#L1;#Z:1;#Z;", with a separator
// in the middle of the range.
TEST_F(DeletionList, ACodeTheFieldDoesNotAllowRefusesTheWholeList) {
    const struct {
        const char* name;
        std::string code;
        int p210;
        int p211;
        bool taken;
    } cases[] = {
        {"a closure hidden in a code", "1;#Z", 1, 12, false},
        {"a further range in a code", "1:9", 1, 12, false},
        {"a control byte", std::string("12\x03") + "4", 1, 12, false},
        {"a blank code", "", 0, 12, false},
        {"letters without alphanumeric PLU codes", "AB12", 0, 12, false},
        {"letters with alphanumeric PLU codes", "AB12", 1, 12, true},
        {"longer than the PLU code length", "123456789", 0, 8, false},
        {"an offer code whatever the PLU code length", "999999990001", 0, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom({});
        gstrReqFile = (dir_ / "delete.txt").string();
        // With P211 at 8 the nine digits of "123456789" are refused, while the twelve-digit offer
        // code passes.
        PLUOptions(c.p210, c.p211);
        // The code under test stands between two good ones, so an empty queue shows that 1001 was
        // not left behind.
        test::WriteFile(gstrReqFile, List({"1001", c.code, "1003"}));
        EXPECT_EQ(CmdDelArc("#L", RegisterStep::kNextRegister), c.taken);
        EXPECT_EQ(Queued().size(), c.taken ? 3U : 0U);
        if (!c.taken) {
            EXPECT_EQ(ui_.StatusText(), "Mbadcmd - not sent");
        }
    }
}

TEST_F(DeletionList, ARangeMayEndInOneSeparatorButHoldNoneInside) {
    // The token carries its own range here, so no list file is named.
    gstrReqFile.clear();
    EXPECT_TRUE(CmdDelArc("#L999999990000:999999999999;", RegisterStep::kNextRegister));
    // The token's own separator is kept and another is added, hence the two in a row.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"*2;+4;#L999999990000:999999999999;;*3;"}));
    for (const char* token : {"#L1;#Z:2;", "#L1:2;;", "#L1:2;*3;"}) {
        SCOPED_TRACE(token);
        StartFrom({});
        EXPECT_FALSE(CmdDelArc(token, RegisterStep::kNextRegister));
        EXPECT_TRUE(Queued().empty());
    }
}

}  // namespace
}  // namespace corvadet
