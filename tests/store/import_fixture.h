// What the import tests share: a register folder (StoreTest), the shipped
// language file, a batch error log, a text viewer that only records what it was
// asked to open, and a host that asks for a stop after a number of event pumps.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "platform/launch.h"
#include "store/store_fixture.h"

namespace corvadet::test {

using Lines = std::vector<std::string>;

inline std::string Join(const Lines& recs) {
    std::string out;
    for (const std::string& r : recs) out += r;
    return out;
}

// What an error list shows of a record: all but its CR LF.
inline std::string Shown(const std::string& rec) { return rec.substr(0, rec.size() - 2); }

// Pending window events that set the stop request at pump number `stopAt` (0: never).
class StoppingHost : public HeadlessHost {
public:
    void ProcessEvents() override {
        HeadlessHost::ProcessEvents();
        if (stopAt != 0 && eventPumps == stopAt) gbStopReq = true;
    }
    int stopAt = 0;
};

class ImportTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        SetUi(&host);
        ResetLogs();
        ResetRunMode();
        ResetRunState();
        ResetNavigatorState();
        gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
        gLogErrFile = dir / "errors.log";
        platform::SetLauncher([this](const std::filesystem::path& file) {
            opened.push_back(file);
            return true;
        });
    }
    void TearDown() override {
        platform::SetLauncher({});
        ResetLogs();
        ResetRunMode();
        ResetNavigatorState();
        StoreTest::TearDown();
    }

    // The batch error codes logged so far ("009" ...), in order.
    std::vector<std::string> LoggedCodes() const {
        std::vector<std::string> codes;
        const std::string log = Read("errors.log");
        for (std::size_t at = log.find(" ["); at != std::string::npos; at = log.find(" [", at + 1))
            codes.push_back(log.substr(at + 2, 3));
        return codes;
    }

    // The error list's lines without their CR LF; also checks every line ends in CR LF.
    std::vector<std::string> ListLines(const std::string& name) const {
        std::vector<std::string> lines;
        const std::string text = Read(name);
        std::size_t start = 0;
        for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        EXPECT_EQ(start, text.size()) << name << " does not end in CR LF";
        return lines;
    }

    StoppingHost host;
    std::vector<std::filesystem::path> opened;
};

}  // namespace corvadet::test
