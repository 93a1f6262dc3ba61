// A window test with registers: the test's folder is the base folder, with
// two enabled registers configured in config.ini and their folders made as
// the program makes them, the second (kSelected) selected and current, a
// model with every capability, and the command queue and run words at their
// start. Queued() lists what the windows queued.
//
// The other register (kOther) holds tables of its own: a PLU item, an offer
// and a first department the selected register lacks. A window that reads
// the wrong folder shows them; one that writes there changes a folder that
// ExpectOtherFolderUntouched() compares with its state at the start.
#pragma once

#include <filesystem>
#include <map>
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
#include "link/runswitch.h"
#include "platform/profile.h"
#include "store/records.h"
#include "store/tablefiles.h"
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
        Configure(kOther, true);
        Configure(kSelected, true);
        gLink.nCassaSel = kOther;
        SetCassaAttiva();
        GiveOtherTablesOfItsOwn();
        gLink.nCassaSel = kSelected;
        SetCassaAttiva();
        NoteOtherFolder();
    }

    // The register selected in the communication window, and the other one.
    static constexpr int kSelected = 1;
    static constexpr int kOther = 0;
    static std::filesystem::path Selected() { return Folder(kSelected); }

    // What ExpectOtherFolderUntouched() compares with: the other register's folder as it is now.
    void NoteOtherFolder() { otherAtStart_ = FilesIn(Folder(kOther)); }

    // The other register's folder holds what it held at the start (or when
    // last noted), byte for byte.
    void ExpectOtherFolderUntouched() const {
        const std::map<std::string, std::string> now = FilesIn(Folder(kOther));
        for (const auto& [name, bytes] : otherAtStart_) {
            const auto at = now.find(name);
            if (at == now.end()) ADD_FAILURE() << "the other register's " << name << " is gone";
            else if (at->second != bytes) ADD_FAILURE() << "the other register's " << name << " was written";
        }
        for (const auto& [name, bytes] : now)
            if (!otherAtStart_.contains(name)) ADD_FAILURE() << "the other register's folder got " << name;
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

    // The queue and run words at their start, as after a run: a run over the
    // registers leaves the selected register current again.
    static void ClearQueue() {
        ResetCmdQueue();
        ResetRunState();
        if (gnCassaAttiva != gLink.nCassaSel) SetCassaAttiva();
        FollowRun();
    }

private:
    // The files of a folder by name, with their bytes.
    static std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }

    // While the other register is the current one: its tables differ from
    // the defaults the selected register starts with.
    static void GiveOtherTablesOfItsOwn() {
        const std::string plu = std::string(7, ' ') + "999999" + "000001000" + "001" + "Other register" +
                                std::string(16, ' ') + "0000" + "00000" + "000000000" + "9" + "000" + "00000" +
                                "00000" + "\r\n";
        WriteFile(gCassaDir / "PLU.txt", plu);
        WriteFile(gCassaDir / "Offerte.txt", " 999999990099" + plu.substr(13));
        RepartoRec first;
        if (GetReparto("1", first)) {
            first.Set(RepartoRec::P120, "Other register");
            (void)SaveReparto("1", first);
        }
    }

    std::map<std::string, std::string> otherAtStart_;
};

}  // namespace corvadet::test
