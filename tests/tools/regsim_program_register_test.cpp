// One register of the simulator program through its handler: what the PC's
// deletions, zeroings and closures change, the history's read position, and
// what a register started again on the same folder still holds.
#include "regsim/program_register.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace corvadet::regsim {
namespace {

using Bodies = std::vector<std::string>;

class ProgramRegisterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }

    void Start() {
        reg_ = std::make_unique<ProgramRegister>(1, dir_ / "register", 1);
        std::string error;
        ASSERT_TRUE(reg_->Prepare(error)) << error;
        handler_ = reg_->Wrap(bulk_);
    }

    // The bodies of the frames the register sends in reply to the PC's frame `body`.
    Bodies Reply(const std::string& body) {
        Received r;
        r.kind = EventKind::kFrame;
        r.registerIndex = 0;
        r.frame.body = body;
        Bodies bodies;
        for (const OutFrame& f : handler_(r).frames) bodies.push_back(f.body);
        return bodies;
    }
    // A send: the command, then each answer after the register's request, then the end.
    void Send(const std::string& command, const Bodies& answers) {
        Reply(command);
        for (const std::string& a : answers) Reply(a);
        Reply("*");
    }
    // The data parts of a read, the end line's included.
    Bodies Read(const std::string& command) {
        Bodies data;
        for (const std::string& body : Reply(command)) data.push_back(body.substr(body.find(':', body.find(':', 4) + 1) + 1));
        return data;
    }

    test::TempDir dir_;
    BulkStream bulk_;
    std::unique_ptr<ProgramRegister> reg_;
    Handler handler_;
};

TEST_F(ProgramRegisterTest, DeletionsRemoveWhatTheyNameAndNothingElse) {
    Send("0;*2;+4;*G;*3;", {"10:1:1:A:0:0:0:9", "20:1:1:B:0:0:0:9", "30:1:1:C:0:0:0:9"});
    Send("0;*2;+4;*L;*3;", {"999999990001:1:1:O:0:0:0:9"});
    Send("0;*2;+4;*M;*3;", {"1:A:::0:0:0:0:", "2:B:::0:0:0:0:", "3:C:::0:0:0:0:"});
    Send("0;*2;+4;*l;*3;", {"1:1:K1:0", "2:1:1:5", "1:2:K2:0", "1:3:K3:0"});
    Send("0;*2;+4;*o;*3;", {"1:ONE", "2:TWO"});
    const struct {
        const char* command;
        const char* read;
        Bodies left;
    } cases[] = {
        {"0;*2;+4;#L20:20;*3;", "0;*2;+4;&M1:999999999999;#H;*3;",
         {"10:1:1:A:0:0:0:9:0:0:0:", "30:1:1:C:0:0:0:9:0:0:0:", "999999990001:1:1:O:0:0:0:9:0:0:0:", "*"}},
        // A range naming no item deletes nothing.
        {"0;*2;+4;#L40:50;*3;", "0;*2;+4;&M1:35;#H;*3;", {"10:1:1:A:0:0:0:9:0:0:0:", "30:1:1:C:0:0:0:9:0:0:0:", "*"}},
        {"0;*2;+4;#C;*3;", "0;*2;+4;&M1:999999999999;#H;*3;", {"*"}},
        {"0;*2;+4;#N2:3;*3;", "0;*2;+4;&I1:9;#H;*3;", {"1:A:::0:0:0:0:0:0", "*:0:0"}},
        {"0;*2;+4;#M;*3;", "0;*2;+4;&I1:9;#H;*3;", {"*:0:0"}},
        {"0;*2;+4;#l2:3;*3;", "0;*2;+4;&H;#H;*3;", {"1:1:K1:0:", "2:1:5:", "*"}},
        // "#F" with a range deletes customer groups; alone it clears a card.
        {"0;*2;+4;#F;*3;", "0;*2;+4;&b;#H;*3;", {"1:ONE:", "2:TWO:", "*"}},
        {"0;*2;+4;#F2:2;*3;", "0;*2;+4;&b;#H;*3;", {"1:ONE:", "*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Reply(c.command);
        EXPECT_EQ(Read(c.read), c.left);
    }
}

TEST_F(ProgramRegisterTest, AZeroingLeavesItsReportAtZero) {
    Send("0;*2;+4;*F;*3;", {"2:MILK:0:0:0:0:1:0:0:0:0:0:0:0", "5:WINE:0:0:0:0:1:0:0:0:0:0:0:0"});
    const Bodies report = {"MILK                        3,00", "WINE                        7,50",
                           "TOTALE                     10,50", "*"};
    EXPECT_EQ(Read("0;*2;+2;*A;#H;*3;"), report);
    Reply("0;*2;+3;#G;*3;");  // the PLU report's
    EXPECT_EQ(Read("0;*2;+2;*A;#H;*3;"), report);
    Reply("0;*2;+3;#I;*3;");
    const Bodies zeroed = {"MILK                        0,00", "WINE                        0,00",
                           "TOTALE                      0,00", "*"};
    EXPECT_EQ(Read("0;*2;+2;*A;#H;*3;"), zeroed);
    // The summary names the reports zeroed and every data code it delivered.
    const std::map<std::string, int> counts = reg_->Counts();
    EXPECT_EQ(counts.at("report REPARTI (02) zeroed"), 1);
    EXPECT_EQ(counts.at("report PLU (04) zeroed"), 1);
    EXPECT_EQ(counts.at("C02 (report REPARTI) records delivered"), 9) << "three reports of three lines";
    Read("0;*2;+4;&c;#H;*3;");
    EXPECT_EQ(reg_->Counts().count("C63 (chip card customers) records delivered"), 1u);

    // Started again on its folder, the register keeps its zeroings as it keeps its deletions.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Read("0;*2;+2;*A;#H;*3;"), zeroed);
}

TEST_F(ProgramRegisterTest, AClosureAddsToTheHistoryAndAReadOfTheUnreadTakesOnlyThat) {
    const auto history = [this](const std::string& keys) {
        EXPECT_EQ(Reply("0;*2;#P;#H;*3;"), Bodies{"B90"});
        return Reply(keys + ";#H;");
    };
    EXPECT_EQ(history("****:**").size(), 5u) << "the four lines a register starts with, and the end";
    EXPECT_EQ(history("****:**"), Bodies{"C00:ZZZZ:ZZ:*"});
    // The closure's request 45 carries its closing data after the separator;
    // the PC's "0;" answers it.
    EXPECT_EQ(Reply("0;*2;+3;#Z;*3;"), Bodies{"B45:CHIUSURA N.1"});
    EXPECT_EQ(Reply("0;"), Bodies{});
    EXPECT_EQ(reg_->Counts().at("B45 (closing data) answered"), 1);
    EXPECT_EQ(history("****:**"),
              (Bodies{"C01:0005:01:CHIUSURA N.1", "C00:0006:01:VENDITA REP.1   1,50", "C00:ZZZZ:ZZ:*"}));
    EXPECT_EQ(history("XXXX:XX").size(), 7u);
    EXPECT_EQ(reg_->Counts().at("history lines delivered"), 4 + 2 + 6) << "the end lines not counted";

    // Started again on its folder, the register has its history, its read
    // position, its tables and its direct keys.
    Send("0;*2;+4;*F;*3;", {"1:BREAD:0:0:0:0:1:0:0:0:0:0:0:0"});
    Reply("0;*2;+4;*i;*3;");
    Reply("10:3");
    Reply("*");
    Reply("0;*2;+3;#Z;*3;");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(history("****:**"),
              (Bodies{"C01:0007:01:CHIUSURA N.2", "C00:0008:01:VENDITA REP.1   1,50", "C00:ZZZZ:ZZ:*"}));
    EXPECT_EQ(Read("0;*2;+4;&L1:9;#H;*3;"), (Bodies{"1:BREAD:0:0:0:0:1:0:0:0:0:0:0:0:", "*"}));
    EXPECT_EQ(Read("0;*2;+4;&l;#H;*3;"), (Bodies{"10:3:", "*"}));
}

}  // namespace
}  // namespace corvadet::regsim
