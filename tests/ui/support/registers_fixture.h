// A window test with registers: the test's folder is the base folder, with
// registers configured in config.ini and their folders, the first of them
// selected and current, a model with every capability, and the command queue
// and run words at their start. Queued() lists what the windows queued.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "link/cassaload.h"
#include "link/cmdqueue.h"
#include "platform/profile.h"
#include "support/tempdir.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::test {

struct QueuedCmd {
    std::string templ;
    int answers = 0;
    double timeout = 0;
    bool operator==(const QueuedCmd&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const QueuedCmd& q) {
    return os << q.templ << " (" << q.answers << ", " << q.timeout << " s)";
}

class RegistersTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gstrBaseDir = dir_.path();
        gbInteractive = true;
        ConfigLevel::Instance().InitOffLine(10, "Z020036");
        ResetCmdQueue();
        ResetRunState();
        ResetCassaList();
        Configure(0, true);
        gLink.nCassaSel = 0;
        SetCassaAttiva();
    }

    // Register `index` (folder "Cassa" & index + 1) in config.ini and in memory.
    static void Configure(int index, bool enabled, const std::string& release = "") {
        CassaEntry& e = gaCasse[static_cast<std::size_t>(index)];
        e = CassaEntry{};
        e.strComPort = "1";
        e.strUsbVirtual = "0";
        e.strRS485 = "0";
        e.strNumero = std::to_string(index);
        e.strVersion = release;
        e.bConfigured = true;
        e.bEnabled = enabled;
        profile::WriteString(BaseConfigIni(), "Casse", "C" + std::to_string(index), CassaLine(e));
        std::filesystem::create_directories(Folder(index));
        // Without its settings file a register made current is written anew, not enabled.
        if (!std::filesystem::exists(Folder(index) / "Cassa.txt")) WriteFile(Folder(index) / "Cassa.txt", "[P9]\r\n11=128\r\n");
    }

    static std::filesystem::path Folder(int index) {
        return gstrBaseDir / ("Cassa" + std::to_string(index + 1));
    }

    static std::vector<QueuedCmd> Queued() {
        std::vector<QueuedCmd> out;
        for (int i = 1; i <= kCmdQueueSize; ++i) {
            const CmdQueueEntry& e = gCmdQueue[static_cast<std::size_t>(i)];
            if (e.nState == kCmdQueued) out.push_back({e.strCmd, e.nAnsCount, e.sngTimeout});
        }
        return out;
    }

    static void ClearQueue() {
        ResetCmdQueue();
        ResetRunState();
    }
};

}  // namespace corvadet::test
