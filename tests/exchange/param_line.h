// Parameter blocks end to end: the program's builders queue the commands, the
// engine sends them over a pseudo-terminal to the simulated register, which
// asks for the blocks (class B, E) or delivers them (class C, F) as its token
// map says, and the exchange handlers answer and store them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/tablesizes.h"
#include "exchange/exchange.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "platform/profile.h"
#include "regsim/exchange.h"
#include "store/advertise.h"

namespace corvadet::test {

// What each token makes the simulated register do (the register's own choice
// of request and data codes).
struct TokenRow {
    const char* token;
    regsim::TokenKind kind;
    const char* code;
    regsim::TokenOptions options{};
};

using regsim::TokenKind;
// clang-format off
inline const TokenRow kParamTokens[] = {
    // Sends: one request per block, or requests until the PC answers "*".
    {"*n", TokenKind::kAskOnce, "72"}, {"*t", TokenKind::kAskOnce, "76"}, {"*I", TokenKind::kAskOnce, "89"},
    {"*s", TokenKind::kAskOnce, "74"}, {"*r", TokenKind::kAskOnce, "75"}, {"*V", TokenKind::kAskOnce, "55"},
    {"*X", TokenKind::kAskOnce, "87"}, {"*p", TokenKind::kAskOnce, "73"}, {"*v", TokenKind::kAskOnce, "77"},
    {"*W", TokenKind::kAskOnce, "69"}, {"*m", TokenKind::kAskOnce, "57"}, {"*z", TokenKind::kAskOnce, "78"},
    {"*T", TokenKind::kSend, "85"}, {"*N", TokenKind::kSend, "50"}, {"*d", TokenKind::kSend, "01", {'E'}},
    // Reads: the test's lines, then the end; the link settings with two fields after each.
    {"&m", TokenKind::kRead, "24", {0, 2}}, {"&u", TokenKind::kRead, "28"}, {"&W", TokenKind::kRead, "14"},
    {"&t", TokenKind::kRead, "27"}, {"&q", TokenKind::kRead, "26"}, {"&Q", TokenKind::kRead, "12"},
    {"&S", TokenKind::kRead, "55"}, {"&o", TokenKind::kRead, "25"}, {"&v", TokenKind::kRead, "29"},
    {"&z", TokenKind::kRead, "78"}, {"&T", TokenKind::kRead, "69"}, {"&f", TokenKind::kRead, "70"},
    {"^l", TokenKind::kRead, "57"}, {"&O", TokenKind::kRead, "10"}, {"&i", TokenKind::kRead, "50"},
    {"&a", TokenKind::kRead, "60"}, {"&b", TokenKind::kRead, "61"}, {"&d", TokenKind::kRead, "01", {'F'}},
};
// clang-format on

class ParamLineTest : public SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetEngine(ui_, dir_.path());
        ResetCassaConf();
        ResetAdvertise();
        InstallExchangeHandlers();
        for (const TokenRow& row : kParamTokens) exchange_.Map(row.token, row.kind, row.code, row.options);
    }

    // Register 0 of `model` on a direct line (or the RS-485 line), its identity
    // giving `release` (which decides the icon periods).
    void Start(int model, bool rs485 = false, std::string_view release = "R022050") {
        ConfigLevel::Instance().InitOffLine(model, "R013000");
        Enable(0, rs485);
        Restart(rs485, release);
    }

    // A new simulated register 0 on a new line (the folders and settings stay),
    // with `more` registers beside it on an RS-485 line.
    void Restart(bool rs485, std::string_view release = "R022050", const std::vector<int>& more = {}) {
        if (sim_) {
            LinkPort().Close();
            sim_.reset();
        }
        regsim::Identity identity;
        identity.release = std::string(release);
        greeting_.SetIdentity(identity);
        greeting_.SetHelloType(rs485 ? 2 : 1);
        regsim::Options o = FastOptions();
        o.rs485 = rs485;
        o.moreRegisters = more;
        for (int index : more) GreetingOf(index).SetHelloType(2);
        ASSERT_NO_FATAL_FAILURE(Begin(o, exchange_.Wrap()));
        exchange_.Clear();
    }

    // Runs the queued commands; true when every one ended with its answers. The
    // register always answers, so no command's time-out is met here.
    ::testing::AssertionResult Run() {
        const std::size_t errors = ui_.errors.size();
        AllowSlowAnswers();
        const std::vector<int> states = RunUntilIdle();
        if (states.empty() || states.back() != 0) return ::testing::AssertionFailure() << "the engine did not end";
        if (ui_.errors.size() != errors) return ::testing::AssertionFailure() << "error: " << ui_.errors.back().text;
        if (gLink.nAnsPending != 0) return ::testing::AssertionFailure() << gLink.nAnsPending << " answers due";
        return ::testing::AssertionSuccess();
    }

    std::filesystem::path Folder(int index = 0) const { return gstrBaseDir / ("Cassa" + std::to_string(index + 1)); }
    // A key of a register's Cassa.txt as the file holds it.
    std::string Saved(const std::string& section, const std::string& key, int index = 0) const {
        return profile::GetString(Folder(index) / "Cassa.txt", section, key, "<none>");
    }

    regsim::TableExchange exchange_;
};

}  // namespace corvadet::test
