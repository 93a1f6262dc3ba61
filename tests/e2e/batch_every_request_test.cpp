// Every request code of the batch request table, alone in a night's job over
// two enabled registers of one RS-485 line, each a simulated register that
// does what a register does (keeps what it is sent, delivers what it holds):
// the run ends on its own with status 0, and each register receives the
// request's command frame exactly once. A request that restarted the register
// stepping or the run's clock would serve the first register again after the
// second, for ever; one that stepped on would serve a register twice or not
// at all. One ctest entry per request code, so the table runs in parallel.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/bulkstream.h"
#include "regsim/program_register.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Item;
using test::ReadFile;
using test::WriteFile;

struct EveryRequestCase {
    const char* request;
    // The command frame the request sends each register ("0;" and its
    // template), as the register's command language writes it.
    const char* frame;
    // The target's bytes, written to a file of the shop folder; empty: no target.
    std::string file{};
    // What follows the target file's name ("|" and history keys); only with a file.
    const char* keys = "";
    // A table each register folder holds before the run: its name and bytes.
    const char* table = "";
    std::string tableBytes{};
    // How often each register receives `frame`: the identity request's empty
    // command is the same frame as the greeting's, which comes before it.
    int times = 1;
};

std::ostream& operator<<(std::ostream& os, const EveryRequestCase& c) { return os << c.request; }

// Items for the PLU, offer and fast PLU files.
const std::string kItems = Item("10") + Item("20");
const std::string kOffers = Item("999999990001");

// A customer of Clienti.txt in the record version of the run's model (169
// bytes): code (12), two names (30 each), four option fields, the third
// name, a line (30 each) and the tax code (16), CR LF.
std::string Customer(const std::string& code) {
    return std::string(12 - code.size(), ' ') + code + test::Field("Rossi Mario", 30) + test::Field("Via Roma", 30) +
           "1" "2" "003" "00001000" "000" "005" + test::Field("Third", 30) + std::string(30, ' ') +
           test::Field("IT123", 16) + "\r\n";
}

const EveryRequestCase kEveryRequest[] = {
    {"*2", "0;*2;"},
    {"*3", "0;*3;"},
    {"@0", "0;+4;@0;"},
    {"@1", "0;+4;@1;"},
    {.request = "#A", .frame = "0;", .times = 2},
    {"#Z", "0;*2;+3;#Z;*3;"},
    {"#H", "0;*2;#P;#H;*3;", "history", "|XXXX:XX"},
    {"*B1:99", "0;*2;+2;*B1:99;#H;*3;"},
    {"*K1:99", "0;*2;+2;*K1:99;#H;*3;"},
    {"*A", "0;*2;+2;*A;#H;*3;"},
    {"*C", "0;*2;+2;*C;#H;*3;"},
    {"*D", "0;*2;+2;*D;#H;*3;"},
    {"*E", "0;*2;+2;*E;#H;*3;"},
    {"*f", "0;*2;+2;*f;#H;*3;"},
    {"*g", "0;*2;+2;*g;#H;*3;"},
    {"*R", "0;*2;+2;*R;#H;*3;"},
    {"*S", "0;*2;+2;*S;#H;*3;"},
    {"*h", "0;*2;+2;*h;#H;*3;"},
    {"*u", "0;*2;+2;*u;#H;*3;"},
    {"*w", "0;*2;+2;*w;#H;*3;"},
    {"*b", "0;*2;+2;*b;#H;*3;"},
    {"*q1:5", "0;*2;+2;*q1:5;#H;*3;"},
    {"#D", "0;*2;+3;#D;*3;"},
    {"#E", "0;*2;+3;#E;*3;"},
    {"#G", "0;*2;+3;#G;*3;"},
    {"#I", "0;*2;+3;#I;*3;"},
    {"#K", "0;*2;+3;#K;*3;"},
    {"#X", "0;*2;+3;#X;*3;"},
    {"#J", "0;*2;+3;#J;*3;"},
    {"#q1:5", "0;*2;+3;#q1:5;*3;"},
    {"#i", "0;*2;+4;#i;*3;"},
    {"#d1:4", "0;*2;+4;#d1:4;*3;"},
    {"#C", "0;*2;+4;#C;*3;"},
    {"#L10:20", "0;*2;+4;#L10:20;*3;"},
    {"#M", "0;*2;+4;#M;*3;"},
    {"#N1:9", "0;*2;+4;#N1:9;*3;"},
    {"#l1:9", "0;*2;+4;#l1:9;*3;"},
    {"*m", "0;*2;+4;*m;*3;"},
    {"*W", "0;*2;+4;*W;*3;"},
    {"*Q", "0;*2;+4;*Q;*3;"},
    {"*Y", "0;*2;+4;*Y;*3;"},
    {"*F", "0;*2;+4;*F;*3;"},
    {"^e", "0;*2;+4;^e;*3;"},
    {"^d", "0;*2;+4;^d;*3;"},
    {"^f", "0;*2;+4;^f;*3;"},
    {.request = "*M", .frame = "0;*2;+4;*M;*3;", .table = "Clienti.txt", .tableBytes = Customer("7") + Customer("42")},
    {"*L", "0;*2;+4;*L;*3;", kOffers},
    {"*G", "0;*2;+4;*G;*3;", kItems},
    {"#z", "0;*1;+4;#z2;*3;", kItems},
    {"^D", "0;*2;+4;^D;*3;"},
    {"^F", "0;*2;+4;^F;*3;"},
    {"^E1:5", "0;*2;+4;^E1:5;#H;*3;"},
    {"&L1:5", "0;*2;+4;&L1:5;#H;*3;"},
    {"&H", "0;*2;+4;&H;#H;*3;"},
    {"&M1:99", "0;*2;+4;&M1:99;#H;*3;"},
    {"&I1:9", "0;*2;+4;&I1:9;#H;*3;"},
    {"&c", "0;*2;+4;&c;#H;*3;"},
    {"&i", "0;*2;+4;&i;#H;*3;"},
    {"&K", "0;*2;+4;&K;#H;*3;"},
    {"&k", "0;*2;+4;&k;#H;*3;"},
    {"&l", "0;*2;+4;&l;#H;*3;"},
    {"&m", "0;*2;+4;&m;#H;*3;"},
    {"&N", "0;*2;+4;&N;#H;*3;"},
    {"&O", "0;*2;+4;&O;#H;*3;"},
    {"&o", "0;*2;+4;&o;#H;*3;"},
    {"&P", "0;*2;+4;&P;#H;*3;"},
    {"&p", "0;*2;+4;&p;#H;*3;"},
    {"&Q", "0;*2;+4;&Q;#H;*3;"},
    {"&q", "0;*2;+4;&q;#H;*3;"},
    {"&R", "0;*2;+4;&R;#H;*3;"},
    {"&r", "0;*2;+4;&r;#H;*3;"},
    {"&S", "0;*2;+4;&S;#H;*3;"},
    {"&s", "0;*2;+4;&s;#H;*3;"},
    {"&t", "0;*2;+4;&t;#H;*3;"},
    {"&u", "0;*2;+4;&u;#H;*3;"},
    {"&v", "0;*2;+4;&v;#H;*3;"},
    {"&W", "0;*2;+4;&W;#H;*3;"},
    {"&Z", "0;*2;+4;&Z;#H;*3;"},
    {"&z", "0;*2;+4;&z;#H;*3;"},
    {"&T", "0;*2;+4;&T;#H;*3;"},
    {"^L", "0;*2;+4;^L;#H;*3;"},
};

class BatchEveryRequestTest : public BatchRunTest, public ::testing::WithParamInterface<EveryRequestCase> {
protected:
    // Registers 1 and 2 on one RS-485 line, each keeping its memory in a
    // folder of its own.
    void StartRegisters() {
        regsim::Options o = LineOptions();
        o.rs485 = true;
        o.registerIndex = 0;
        o.moreRegisters = {1};
        bulk_ = std::make_unique<regsim::BulkStream>(true);
        for (int index : {0, 1}) {
            registers_.push_back(
                std::make_unique<regsim::ProgramRegister>(index + 1, Root() / ("register" + std::to_string(index + 1)), 1));
            std::string error;
            ASSERT_TRUE(registers_.back()->Prepare(error)) << error;
        }
        sim_ = std::make_unique<regsim::Simulator>(o);
        for (int index : {0, 1}) sim_->SetHandler(index, registers_[static_cast<std::size_t>(index)]->Wrap(*bulk_));
        ASSERT_TRUE(sim_->Start()) << sim_->LastError();
        WriteFile(Root() / "setup.ini", "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
        AddRegister(0, true);
        AddRegister(1, true);
    }

    void TearDown() override {
        sim_.reset();
        BatchRunTest::TearDown();
    }

    std::unique_ptr<regsim::BulkStream> bulk_;
    std::vector<std::unique_ptr<regsim::ProgramRegister>> registers_;
};

TEST_P(BatchEveryRequestTest, EndsAndServesEachRegisterOnce) {
    const EveryRequestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRegisters());
    std::string target;
    if (!c.file.empty()) {
        const std::filesystem::path file = Root() / "target.txt";
        if (c.file != "history") WriteFile(file, c.file);
        target = file.string() + c.keys;
    }
    if (*c.table != '\0') {
        for (int index : {0, 1}) WriteFile(Folder(index) / c.table, c.tableBytes);
    }
    WriteBatch({{c.request, target}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_TRUE(LoggedCodes().empty()) << ReadFile(ErrLog());
    EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    for (int index : {0, 1}) {
        const std::vector<std::string> frames = FramesTo(index);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), c.frame), c.times)
            << "register " << index + 1 << ": " << testing::PrintToString(frames);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRequestCode, BatchEveryRequestTest, ::testing::ValuesIn(kEveryRequest),
                         [](const ::testing::TestParamInfo<EveryRequestCase>& info) {
                             // A test name holds letters, digits and "_" only.
                             std::string name = std::to_string(info.index) + "_";
                             for (char ch : std::string(info.param.request)) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             }
                             return name;
                         });

}  // namespace
}  // namespace corvadet
