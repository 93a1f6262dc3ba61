// A table of command builder cases and the fixture that runs them. Each case
// names what the command tables of the register's protocol say a builder does:
// the templates it queues in order (text, answer count, time-out), its result,
// the register step it takes, its status text and progress range, and the
// words it arms. The expected values are written out by hand, never taken from
// the builders.
//
// The step shows in which register becomes current: registers 2 and 5 take
// part in runs and register 2 is already done in the run under way; register 0
// is the selected one and takes no part.
//  - a new run (or a run reset and then stepped): register 2, its done mark cleared;
//  - the next register of the run under way: register 5, register 2 still done;
//  - the current register only (run reset, no step, no snapshot): register 0;
//  - no step at all: register 0, register 2 still done, no snapshot.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel_models.h"
#include "core/langtext.h"
#include "core/status.h"
#include "link/cassaload.h"
#include "link/engine_fixture.h"
#include "store/keyconf.h"

namespace corvadet::test {

enum class Step { kNewRun, kNextRegister, kCurrentOnly, kNone };

enum class Model { kEveryCapability, kLate };

struct Queued {
    std::string text{};
    int answers = 1;
    double timeout = 2.5;

    bool operator==(const Queued&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Queued& q) {
    return os << "{\"" << q.text << "\", " << q.answers << ", " << q.timeout << "}";
}

struct BuilderCase {
    std::string name{};
    std::function<bool()> build{};
    std::vector<Queued> queued{};           // nothing queued: the builder returns false
    Step step = Step::kNewRun;
    Model model = Model::kEveryCapability;
    std::string status = kUntouchedStatus;  // the status text afterwards
    std::optional<std::pair<int, int>> progress{};  // the bar's range when one was set
    std::function<void()> setup{};          // words preset before the builder runs
    std::function<void()> armed{};          // expectations on the words afterwards
    std::string descr{};                    // the first entry's description, when checked
    std::optional<bool> result{};           // when it differs from "something queued"

    static constexpr const char* kUntouchedStatus = "before";
};

// Language texts: "Msg" key k reads "M" & k, "Msg1" "2" reads "in progress".
inline void WriteBuilderTexts() {
    std::string msg = "[Msg]\r\n";
    for (const char* k : {"10", "20", "21", "22", "23", "25", "26", "27", "29", "31", "32", "34", "35", "36",
                          "37", "38", "39", "40", "41", "42", "43", "44", "49", "51", "56", "58", "59", "61",
                          "68", "71", "73", "77", "83", "84", "lcligroups", "ltickrep", "lcligroupsrep", "badcmd"})
        msg += std::string(k) + "=M" + k + "\r\n";
    WriteFile(gLangFile, msg + "[Msg1]\r\n2=in progress\r\n15=refused\r\n71=not sent\r\n23=no more\r\n"
                               "[Protocol_SAVOLT]\r\n*F=Department send\r\n&L=Department read\r\n*tt=Options send\r\n");
}

class BuilderCases : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteBuilderTexts();
        Enable(0, false, 1, false);
        gLink.nCassaSel = 0;
        Enable(2);
        Enable(5);
    }

    static void SelectModel(Model model) {
        if (model == Model::kEveryCapability) {
            ConfigLevel::Instance().InitOffLine(10, "Z020036");
            return;
        }
        for (const CashModel& m : CashModels()) {
            if (m.late) {
                ConfigLevel::Instance().InitOffLine(m.code, "Z020036");
                return;
            }
        }
        FAIL() << "no model of the late set";
    }

    // Each register folder gets its key file, so that making a register current
    // reports no missing key template over the builder's status text.
    static void GiveKeyFiles() {
        for (int i : {0, 2, 5}) {
            MakeCassaCurrent(i);
            if (!std::filesystem::exists(gstrKeyConfFile)) WriteFile(gstrKeyConfFile, "");
        }
    }

    // The run under way: register 2 done, the selected register current.
    void StartFrom(const BuilderCase& c) {
        SelectModel(c.model);
        ResetCmdQueue();
        ResetRunState();
        ResetNavigatorState();
        ResetCassaTimers();
        gbGlobProgRun = false;
        gbInteractive = true;
        gstrReqFile.clear();
        GiveKeyFiles();
        SetCassaAttiva();
        gaCasse[2].bDone = true;
        ui_.SetStatusText(BuilderCase::kUntouchedStatus);
        if (c.setup) c.setup();
    }

    static std::vector<Queued> QueuedEntries() {
        std::vector<Queued> out;
        for (int i = 1; i <= kCmdQueueSize; ++i) {
            const CmdQueueEntry& e = gCmdQueue[static_cast<std::size_t>(i)];
            if (e.nState == kCmdQueued) out.push_back({e.strCmd, e.nAnsCount, e.sngTimeout});
        }
        return out;
    }

    void ExpectStep(Step step, bool queued) {
        const bool snapshot = gCmdQueueBackup == gCmdQueue && gRunStateBackup == gRunState;
        switch (step) {
            case Step::kNewRun:
                if (queued) EXPECT_EQ(gnCassaAttiva, 2) << "a new run starts with the first enabled register";
                else EXPECT_EQ(gnCassaAttiva, 0) << "a run that queued nothing gives the selected register back";
                EXPECT_FALSE(gaCasse[2].bDone);
                EXPECT_TRUE(snapshot || !queued);
                break;
            case Step::kNextRegister:
                EXPECT_EQ(gnCassaAttiva, 5) << "the next register of the run under way";
                EXPECT_TRUE(gaCasse[2].bDone);
                EXPECT_TRUE(snapshot || !queued);
                break;
            case Step::kCurrentOnly:
                EXPECT_EQ(gnCassaAttiva, 0) << "the current register only";
                EXPECT_FALSE(gaCasse[2].bDone) << "the run was reset";
                EXPECT_EQ(gCmdQueueBackup[1].nState, kCmdFree) << "no snapshot";
                break;
            case Step::kNone:
                EXPECT_EQ(gnCassaAttiva, 0);
                EXPECT_TRUE(gaCasse[2].bDone) << "the run was left alone";
                EXPECT_EQ(gCmdQueueBackup[1].nState, kCmdFree) << "no snapshot";
                break;
        }
    }

    void Run(const std::vector<BuilderCase>& cases) {
        for (const BuilderCase& c : cases) {
            SCOPED_TRACE(c.name);
            StartFrom(c);
            const bool result = c.build();
            const bool queued = !c.queued.empty();
            EXPECT_EQ(result, c.result.value_or(queued));
            EXPECT_EQ(QueuedEntries(), c.queued);
            ExpectStep(c.step, queued);
            EXPECT_EQ(ui_.StatusText(), c.status);
            if (c.progress) {
                EXPECT_EQ(std::make_pair(gPGB.min, gPGB.max), *c.progress);
            }
            if (!c.descr.empty()) {
                EXPECT_EQ(gCmdQueue[1].strDescr, c.descr);
            }
            if (c.armed) c.armed();
        }
    }
};

}  // namespace corvadet::test
