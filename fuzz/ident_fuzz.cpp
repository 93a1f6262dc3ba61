// Fuzz target for the register's identity answer and the register list it
// rewrites: whatever body an identity frame carries, reading it must end, and
// storing it in the register's config.ini line must leave every register of
// the list with its port, line type, number and enabled flag, in memory and
// read back from the file, so no identity text can move a register to another
// port or drop it from the network.
//
// Input: byte 0 picks the register the answer comes from (0 to 15) and whether
// the run is interactive (bit 4: only then the list is written); the rest is
// the frame body.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "link/identanswer.h"

namespace {

using namespace corvadet;
using fuzz::Require;

constexpr int kRegisters = 16;

// The list of the run: every register configured on one of two ports, odd ones
// on RS-485, every third one disabled.
void WriteList() {
    std::string ini = "[Casse]\r\n";
    for (int i = 0; i < kRegisters; ++i) {
        ini += "C" + std::to_string(i) + "=0|ID" + std::to_string(i) + "|X|R010101|" + std::to_string(1 + i % 2) +
               "|" + (i % 2 == 1 ? "1" : "0") + "|" + std::to_string(i) + "|0|" + (i % 3 == 0 ? "0" : "1") + "\r\n";
    }
    fuzz::WriteBytes(BaseConfigIni(), ini);
}

struct Kept {
    std::string port, rs485, number;
    bool enabled = false;
    bool configured = false;
};

std::array<Kept, kRegisters> KeptFields() {
    std::array<Kept, kRegisters> kept;
    for (int i = 0; i < kRegisters; ++i) {
        const CassaEntry& e = gaCasse[static_cast<std::size_t>(i)];
        kept[static_cast<std::size_t>(i)] = {e.strComPort, e.strRS485, e.strNumero, e.bEnabled, e.bConfigured};
    }
    return kept;
}

bool Same(const std::array<Kept, kRegisters>& a, const std::array<Kept, kRegisters>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].port != b[i].port || a[i].rs485 != b[i].rs485 || a[i].number != b[i].number ||
            a[i].enabled != b[i].enabled || a[i].configured != b[i].configured)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    fuzz::UseQuietPort();
    gstrBaseDir = fuzz::ScratchDir();
    gCassaDir = gstrBaseDir;
    ConfigLevel::Instance().InitOffLine(107, "Z020036");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int index = data[0] & 15;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    WriteList();
    ReadCasseList();
    const std::array<Kept, kRegisters> before = KeptFields();
    Require(before[0].configured && before[15].configured, "the list is read");
    gbInteractive = (data[0] & 16) != 0;
    gnCassaAttiva = static_cast<std::int16_t>(index);
    gLink.nCassa = static_cast<std::int16_t>(index);

    if (ParseIdentAnswer(body)) Require(body.starts_with("A01"), "an identity answer begins with A01");
    static_cast<void>(TakeIdentBody(body));
    Require(Same(before, KeptFields()), "the identity changes no register's port, line, number or flag");
    ReadCasseList();
    Require(Same(before, KeptFields()), "the list read back keeps every register's port, line, number and flag");
    return 0;
}
