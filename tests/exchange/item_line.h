// PLU items, offers and customers end to end: the builders queue the commands,
// the engine sends them over a pseudo-terminal to the simulated register, which
// asks for the records or delivers its own, and the exchange handlers answer
// them or stage and convert them.
#pragma once

#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/langtext.h"
#include "core/text.h"
#include "exchange/param_line.h"
#include "regsim/items.h"
#include "store/pluoffer.h"

namespace corvadet::test {

class ItemLineTest : public ParamLineTest {
protected:
    void SetUp() override {
        ParamLineTest::SetUp();
        gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
        regsim::MapItemTransfers(exchange_);
    }

    // Register 0 of `model` giving `release`, its protocol level from P911 bit E.
    void StartItems(int model, std::string_view release, int level = 0) {
        ASSERT_NO_FATAL_FAILURE(Start(model, false, release));
        WriteFile(Folder() / "Cassa.txt", std::string("[P9]\r\n11=") + (level > 0 ? "136" : "128") + "\r\n");
    }

    // Runs the queued commands to their end, errors allowed: true when the
    // engine is idle again with no answer outstanding.
    bool RunAll() {
        const std::vector<int> states = RunUntilIdle();
        return !states.empty() && states.back() == 0 && gLink.nAnsPending == 0;
    }

    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : ui_.errors) texts.push_back(e.text);
        return texts;
    }

    std::string File(std::string_view name) const { return ReadFile(Folder() / std::string(name)); }
    bool Exists(std::string_view name) const { return std::filesystem::exists(Folder() / std::string(name)); }
};

// An 89-byte PLU record of the given fields, each at its width.
struct Item {
    std::string code, a = "0", b = "1", c = "", d = "0", e = "0", f = "0", g = "1", h = "0", ea = "0", eb = "0";

    std::string Record() const {
        return PadLeft(code, 13) + PadLeft(a, 9, '0') + PadLeft(b, 3, '0') + PadRight(c, 30) + PadLeft(d, 4, '0') +
               PadLeft(e, 5, '0') + PadLeft(f, 9, '0') + g + PadLeft(h, 3, '0') + PadLeft(ea, 5, '0') +
               PadLeft(eb, 5, '0') + "\r\n";
    }
};

inline std::string Records(const std::vector<Item>& items) {
    std::string bytes;
    for (const Item& i : items) bytes += i.Record();
    return bytes;
}

}  // namespace corvadet::test
