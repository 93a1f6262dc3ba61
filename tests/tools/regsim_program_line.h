// The simulator program's register against the program's real exchange: the
// program's command builders, engine and exchange handlers on one side of a
// pseudo-terminal, one register of the simulator program (greeting as itself,
// release R022002, its memory in its own folder) on the other.
//
// The register folder of the program is made small (a few records a table),
// so that a table sent whole takes a moment.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/money.h"
#include "exchange/line_fixture.h"
#include "platform/profile.h"
#include "regsim/bulkstream.h"
#include "regsim/program_register.h"
#include "store/advertise.h"

namespace corvadet::test {

class RegsimProgramLine : public ExchangeLine {
protected:
    void SetUp() override {
        ExchangeLine::SetUp();
        ResetCassaConf();
        ResetAdvertise();
        ConfigLevel::Instance().InitOffLine(107, "R013000");

        // Register 0 on a direct line, known by the release its identity gives.
        Enable(0);
        gaCasse[0].strVersion = std::string(regsim::ProgramRegister::kRelease);
        ASSERT_TRUE(profile::WriteString(BaseConfigIni(), "Casse", "C0", CassaLine(gaCasse[0])));
        ASSERT_TRUE(MakeCassaCurrent(0));
        // A few records a table: the sizes, then every table made again with them.
        for (const char* size : {"objNumOperatori", "objNumCamerieri", "objNumCausaliPag", "objNumReparti",
                                 "objNumMacro", "objNumPluDiretti", "objNumClienti"})
            profile::WriteString(Folder() / "VEKCassa.txt", "Config", std::string(size) + ".lngCurVal", "6");
        profile::WriteString(Folder() / "VEKCassa.txt", "Config", "objNumTagliTicket.lngCurVal", "2");
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name != "Cassa.txt" && name != "VEKCassa.txt" && entry.path().extension() == ".txt")
                std::filesystem::remove(entry.path());
        }
        ASSERT_TRUE(MakeCassaCurrent(0));

        std::string error;
        ASSERT_TRUE(register_.Prepare(error)) << error;
        // The register greets as itself.
        greeting_.SetSilent(true);
        ASSERT_NO_FATAL_FAILURE(Begin(FastOptions(), register_.Wrap(bulk_)));
    }

    void TearDown() override {
        ExchangeLine::TearDown();
        ResetMoney();
    }

    static std::filesystem::path Folder() { return ExchangeLine::Folder(0); }
    std::filesystem::path Memory() const { return dir_ / "register"; }

    // Runs the commands queued to their end: every answer done, no error reported.
    ::testing::AssertionResult Run() {
        const std::size_t errors = ui_.errors.size();
        // The simulator here is a real program; its answers always come.
        AllowSlowAnswers();
        const std::vector<int> states = RunUntilIdle(500000);
        if (states.empty() || states.back() != 0) return ::testing::AssertionFailure() << "the engine did not end";
        if (ui_.errors.size() != errors) return ::testing::AssertionFailure() << "error: " << ui_.errors.back().text;
        if (gLink.nAnsPending != 0) return ::testing::AssertionFailure() << gLink.nAnsPending << " answers due";
        return ::testing::AssertionSuccess();
    }

    // Record `n` (from 1) of a table file of the program's folder, `length` bytes a record.
    std::string RecordOf(const std::string& file, std::size_t length, int n) const {
        const std::string bytes = ReadFile(Folder() / file);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }
    // Puts `record` in place of record `n` of a table file.
    void PutRecord(const std::string& file, std::size_t length, int n, const std::string& record) const {
        std::string bytes = ReadFile(Folder() / file);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        if (bytes.size() < at + length) bytes.resize(at + length, ' ');
        bytes.replace(at, length, record);
        WriteFile(Folder() / file, bytes);
    }
    // Gives a table file its default records again.
    static void MakeDefault(const std::string& file) {
        std::filesystem::remove(Folder() / file);
        ASSERT_TRUE(MakeCassaCurrent(0));
    }

    // The lines of one of the register's memory files.
    std::vector<std::string> Kept(const std::string& table) const {
        std::vector<std::string> lines;
        const std::string text = ReadFile(Memory() / (table + ".txt"));
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    regsim::BulkStream bulk_;
    regsim::ProgramRegister register_{1, dir_ / "register", 1};
};

}  // namespace corvadet::test
