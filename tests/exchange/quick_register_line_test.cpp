// A register quicker than the program, end to end: its ACK comes in one write
// with its next frame, or comes only after the program's wait for it is over,
// or the program's ACK reaches it garbled so that it says a frame again. Every
// record must still go and come exactly once, none lost, on a direct line and
// on RS-485, also while the machine is busy with other work.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/text.h"
#include "exchange/line_fixture.h"
#include "link/cmdload.h"
#include "link/cmdreport.h"
#include "link/cmdsend.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/items.h"

namespace corvadet {
namespace {

using Strings = std::vector<std::string>;

// Department n as the departments window stores it (89 bytes).
std::string Department(int n) {
    return Format(n, "0000") + PadRight("DEPARTMENT " + Format(n, "000"), 30) + "001" + "000" +
           Format(n * 10, "00000000") + "00000000" + "00000000" + "1" + "00" + "0000" + "00" + "000" + "000" +
           "00000000" + "\r\n";
}

// A data part of department n as the register delivers it.
std::string DepartmentData(int n) {
    return std::to_string(n) + ":LOADED " + std::to_string(n) + ":1:7:0:0:1:0:0:0:0:0:0:0:";
}

// Every processor but one kept busy while it lives: the program and the
// register compete for the one left, as on a machine running a suite.
class BusyMachine {
public:
    BusyMachine() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            threads_.emplace_back([this] {
                unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin * 31 + 7;
                sink_.fetch_add(spin, std::memory_order_relaxed);
            });
        }
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::atomic<unsigned long> sink_{0};
    std::vector<std::thread> threads_;
};

class QuickRegisterLine : public test::ExchangeLine {
protected:
    void SetUp() override {
        ExchangeLine::SetUp();
        exchange_ = regsim::TableExchange();  // each case of a table starts afresh
        exchange_.Map("*F", regsim::TokenKind::kSend, "80");
        exchange_.Map("&L", regsim::TokenKind::kRead, "07");
        exchange_.Map("*A", regsim::TokenKind::kRead, "02");
    }

    void Start(regsim::Options o) { ASSERT_NO_FATAL_FAILURE(BeginDirect(exchange_.Wrap(), o)); }

    // Register 0, direct or on RS-485, writing its ACK and its next frame at once.
    static regsim::Options Joined(bool rs485) {
        regsim::Options o = FastOptions();
        o.rs485 = rs485;
        o.gapMs = 0;
        o.joinAck = true;
        return o;
    }

    void WriteDepartments(int n) {
        std::string table;
        for (int i = 1; i <= n; ++i) table += Department(i);
        test::WriteFile(Folder(0) / "Reparti.txt", table);
    }

    // The frames of the program the register took again: each was acknowledged
    // and counted once.
    std::size_t Repeats() {
        const std::vector<regsim::Received> log = Log();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const regsim::Received& r) {
            return r.kind == regsim::EventKind::kRepeat;
        }));
    }

    // The register's record of departments 1 to n sent: n answers, each once, then "*".
    void ExpectDepartmentsSentOnce(int n) {
        const Strings answers = exchange_.Answers("80");
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(n + 1));
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(answers[static_cast<std::size_t>(i - 1)].starts_with(std::to_string(i) + ":DEPARTMENT "))
                << "answer " << i << ": " << answers[static_cast<std::size_t>(i - 1)];
        }
        EXPECT_EQ(answers.back(), "*");
    }

    // Reparti.txt after a load of departments 1 to n: those in `loaded` (the
    // first one included) as delivered, the others as they were.
    void ExpectDepartmentsLoaded(int n, const std::vector<int>& loaded) {
        const std::string table = test::ReadFile(Folder(0) / "Reparti.txt");
        ASSERT_EQ(table.size(), static_cast<std::size_t>(n) * 89);
        for (int i = 1; i <= n; ++i) {
            const std::string record = table.substr(static_cast<std::size_t>(i - 1) * 89, 89);
            if (std::find(loaded.begin(), loaded.end(), i) == loaded.end()) {
                EXPECT_EQ(record, Department(i)) << "department " << i << " not delivered";
            } else {
                EXPECT_EQ(Trim(record.substr(4, 30)), "LOADED " + std::to_string(i)) << "department " << i;
            }
        }
    }

    regsim::TableExchange exchange_;
};

// The register's ACK comes in the same write as its next request or data
// frame: the program takes the ACK, sends nothing again, and reads the frame.
TEST_F(QuickRegisterLine, AJoinedAckIsTakenAndTheFrameBehindItRead) {
    for (const bool rs485 : {false, true}) {
        for (const bool send : {true, false}) {
            SCOPED_TRACE(std::string(rs485 ? "RS-485" : "direct") + (send ? ", send" : ", load"));
            ASSERT_NO_FATAL_FAILURE(Start(Joined(rs485)));
            WriteDepartments(5);
            exchange_.SetTableData("07", {DepartmentData(2), DepartmentData(3), DepartmentData(4)});

            ASSERT_TRUE(send ? CmdSendReparti(1, 5) : CmdLoadRepartiL(1, 5));
            Run();
            if (send) {
                ExpectDepartmentsSentOnce(5);
            } else {
                ExpectDepartmentsLoaded(5, {2, 3, 4});
            }
            EXPECT_EQ(Repeats(), 0u) << "a frame acknowledged is never sent again";
            EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().text;
            TearDown();
            SetUp();
        }
    }
}

// The register acknowledges the first record of a send, or the load command,
// only after the program's wait for the ACK has timed out: the program sends
// the frame again, and the register acknowledges the repeat without taking it
// a second time. The stale ACK that follows is skipped; every record goes and
// comes once, and the late ACK does not end the command.
TEST_F(QuickRegisterLine, AnAckAfterTheWaitTimesOutBringsARepeatTakenOnce) {
    for (const bool rs485 : {false, true}) {
        for (const bool send : {true, false}) {
            SCOPED_TRACE(std::string(rs485 ? "RS-485" : "direct") + (send ? ", send" : ", load"));
            regsim::Options o = FastOptions();
            o.rs485 = rs485;
            o.replyTimeoutMs = 20000;  // the register waits out the program's repeat
            const regsim::Handler exchange = exchange_.Wrap();
            bool delayed = false;
            ASSERT_NO_FATAL_FAILURE(BeginDirect(
                [&](const regsim::Received& r) {
                    const bool late = r.kind == regsim::EventKind::kFrame &&
                                      r.frame.body.starts_with(send ? "1:" : "0;*2;+4;&L");
                    if (late && !delayed) {
                        delayed = true;
                        // 1.5 s past the program's wait of 5 s.
                        sim_->QueueFaults({regsim::Fault::AckLate(6500)});
                    }
                    return exchange(r);
                },
                o));
            ASSERT_DOUBLE_EQ(gLink.sngTmoAck, 5.0);
            WriteDepartments(3);
            exchange_.SetTableData("07", {DepartmentData(1), DepartmentData(3)});

            ASSERT_TRUE(send ? CmdSendReparti(1, 3) : CmdLoadRepartiL(1, 3));
            Run();
            if (send) {
                ExpectDepartmentsSentOnce(3);
            } else {
                ExpectDepartmentsLoaded(3, {1, 3});
                EXPECT_EQ(exchange_.Commands().size(), 1u) << "the load command taken once";
            }
            EXPECT_TRUE(delayed);
            EXPECT_EQ(Repeats(), 1u) << "the program sent the frame again after its wait";
            EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().text;
            EXPECT_TRUE(test::LoggedCodes().empty());
            TearDown();
            SetUp();
        }
    }
}

// The program's ACK of a report line reaches the register garbled, so the
// register says the line again: the line is acknowledged again and written once.
TEST_F(QuickRegisterLine, AReportLineTheRegisterSaysAgainIsWrittenOnce) {
    for (const bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        regsim::Options o = FastOptions();
        o.rs485 = rs485;
        o.replyTimeoutMs = 300;  // the register repeats its line soon
        ASSERT_NO_FATAL_FAILURE(Start(o));
        exchange_.SetTableData("02", {"DEPARTMENT REPORT", " 1 WINE      150,00", " 2 MILK       99,00"});
        sim_->QueueFaults({regsim::Fault::AckGarbled()});

        ASSERT_TRUE(CmdReportA(RegisterStep::kNextRegister));
        Run();
        EXPECT_EQ(test::ReadFile(Folder(0) / "Reparti.rpt"),
                  "DEPARTMENT REPORT\r\n 1 WINE      150,00\r\n 2 MILK       99,00\r\n");
        EXPECT_EQ(sim_->PendingFaults(), 0u) << "the ACK was garbled";
        EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().text;
        TearDown();
        SetUp();
    }
}

// The register's ACK of the send command, or of the program's answer to its
// request for department 20, reaches the program garbled into noise, and the
// register's next request follows it: that request stands for the ACK. Of 250
// departments each is answered exactly once and nothing goes twice, no error
// is reported, and handling a request never nests another: the stack is as
// deep while the register takes its answers 200 to 239 as it was for its
// answers 10 to 49.
TEST_F(QuickRegisterLine, AGarbledAckIsTakenFromTheNextRequestAndEachDepartmentIsAnsweredOnce) {
    constexpr int kDepartments = 250;
    constexpr std::uintptr_t kStackSlack = 2 * 1024;
    for (const bool rs485 : {false, true}) {
        for (const bool onCommand : {true, false}) {
            SCOPED_TRACE(std::string(rs485 ? "RS-485" : "direct") + (onCommand ? ", command" : ", answer 20"));
            // On RS-485 the register says its next frame only when the program's
            // frame gives it the turn: then in one write with its ACK.
            regsim::Options o = rs485 ? Joined(true) : FastOptions();
            const regsim::Handler exchange = exchange_.Wrap();
            std::atomic<int> answers{0};
            bool garbled = false;
            ASSERT_NO_FATAL_FAILURE(BeginDirect(
                [&](const regsim::Received& r) {
                    if (r.kind == regsim::EventKind::kFrame) {
                        const std::string& body = r.frame.body;
                        const bool isAnswer = !body.starts_with("0;") && body != "*";
                        if (isAnswer) ++answers;
                        if (!garbled && (onCommand ? body.find("*F") != std::string::npos : body.starts_with("20:"))) {
                            garbled = true;
                            sim_->QueueFaults({regsim::Fault::OwnAckGarbled()});
                        }
                    }
                    return exchange(r);
                },
                o));
            WriteDepartments(kDepartments);
            ASSERT_TRUE(CmdSendReparti(1, kDepartments));
            // The register always answers: a loaded machine must not end the send.
            test::AllowSlowAnswers();

            // The stack's depth below this frame while the register takes its
            // answers 10 to 49, and while it takes answers 200 to 239. Frame
            // addresses, not those of locals: the sanitizers may keep locals
            // on a stack of their own.
            const auto topAt = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            std::uintptr_t early = 0;
            std::uintptr_t late = 0;
            ui_.onProcessEvents = [&, tick = ui_.onProcessEvents] {
                const std::uintptr_t depth = topAt - reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
                const int taken = answers;
                if (taken >= 10 && taken < 50) early = std::max(early, depth);
                if (taken >= 200 && taken < 240) late = std::max(late, depth);
                if (tick) tick();
            };
            Run();
            ExpectDepartmentsSentOnce(kDepartments);
            EXPECT_TRUE(garbled);
            EXPECT_EQ(sim_->PendingFaults(), 0u) << "the ACK went out garbled";
            EXPECT_EQ(Repeats(), 0u) << "no frame of the program was sent again";
            EXPECT_EQ(exchange_.Commands().size(), 1u) << "the command taken once";
            EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().text;
            EXPECT_TRUE(test::LoggedCodes().empty());
            EXPECT_GT(early, 0u);
            EXPECT_LE(late, early + kStackSlack) << "the stack grew with the departments sent";
            TearDown();
            SetUp();
        }
    }
}

// A register that answers with no gap at all after its ACK, while every
// processor but one is busy: 250 departments sent and 2,000 PLU items loaded,
// each exactly once.
TEST_F(QuickRegisterLine, ManyRecordsOverAZeroGapRegisterOnABusyMachineGoAndComeOnce) {
    // A register with the PLU items' extension, as the item tests have it.
    ConfigLevel::Instance().InitOffLine(107, "R013000");
    regsim::Identity identity;
    identity.release = "R022050";
    greeting_.SetIdentity(identity);
    ASSERT_NO_FATAL_FAILURE(Start(Joined(false)));
    test::WriteFile(Folder(0) / "Cassa.txt", "[P9]\r\n11=136\r\n");
    ASSERT_TRUE(MakeCassaCurrent(0));
    regsim::MapItemTransfers(exchange_);
    exchange_.Map("&z", regsim::TokenKind::kRead, "78");  // the PLU settings read before the items
    WriteDepartments(250);
    constexpr int kItems = 2000;
    Strings items;
    for (int code = 1; code <= kItems; ++code) items.push_back(std::to_string(code) + ":" + std::to_string(code % 97 + 1) +
                                                             ":1:ITEM " + std::to_string(code) + ":0:0:0:1:0:0:0:");
    exchange_.SetTableData("08", items);
    {
        const BusyMachine busy;
        ASSERT_TRUE(CmdSendReparti(1, 250));
        Run();
        ASSERT_TRUE(CmdLoadPLU("&M1:32000"));
        Run();
    }
    ExpectDepartmentsSentOnce(250);
    const std::string plu = test::ReadFile(Folder(0) / "PLU.txt");
    ASSERT_EQ(plu.size() % 89, 0u);
    ASSERT_EQ(plu.size() / 89, static_cast<std::size_t>(kItems)) << "every item once";
    for (int code = 1; code <= kItems; ++code) {
        const std::string record = plu.substr(static_cast<std::size_t>(code - 1) * 89, 89);
        ASSERT_EQ(Trim(record.substr(0, 13)), std::to_string(code)) << "item " << code;
        ASSERT_EQ(Trim(record.substr(25, 30)), "ITEM " + std::to_string(code));
    }
    EXPECT_EQ(Repeats(), 0u);
    EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().text;
}

}  // namespace
}  // namespace corvadet
