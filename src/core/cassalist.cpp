#include "core/cassalist.h"

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/text.h"
#include "core/uihost.h"
#include "core/switches.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/numparse.h"
#include "platform/profile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace corvadet {

namespace {

constexpr std::string_view kSection = "Casse";
// A value is read through a 128-character buffer: a written line must fit in 127.
constexpr std::size_t kMaxLine = 127;

std::string Key(int i) { return "C" + Format(i, "0"); }

std::string ReadLine(int i) { return profile::GetString(BaseConfigIni(), kSection, Key(i), ""); }

const char* Flag(bool b) { return b ? "1" : "0"; }

// Fills `entry` from a config.ini value. False, and `entry` untouched, when the
// value has fewer than seven "|". The enabled flag is taken from the ninth field
// only when the line has one and no batch enable mask is given.
bool ParseLine(std::string_view value, CassaEntry& entry) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (int sep = 0; sep < 8; ++sep) {
        std::size_t bar = value.find('|', start);
        if (bar == std::string_view::npos) break;
        fields.push_back(value.substr(start, bar - start));
        start = bar + 1;
    }
    if (fields.size() < 7) return false;

    entry.strP013 = fields[0];
    entry.strIdent4 = fields[1];
    entry.strIdent2 = fields[2];
    entry.strVersion = fields[3];
    entry.strComPort = fields[4];
    entry.strUsbVirtual = fields[5];
    entry.strRS485 = fields[6];
    entry.bConfigured = true;
    if (fields.size() == 8) {
        entry.strNumero = fields[7];
        if (gstrSwE.empty()) entry.bEnabled = Val(value.substr(start)) == 1;
    } else {
        entry.strNumero = value.substr(start);
    }
    return true;
}

// Texts the register reported about itself go into one "|" field of a config.ini
// line: a separator or a control byte in them would shift or break the fields.
std::string OneField(std::string text) {
    for (char& c : text)
        if (c == '|' || static_cast<unsigned char>(c) < 32) c = ' ';
    return text;
}

void ClearEntry(CassaEntry& entry) {
    entry.strP013.clear();
    entry.strIdent4.clear();
    entry.strIdent2.clear();
    entry.strVersion.clear();
    entry.strComPort.clear();
    entry.strRS485.clear();
    entry.strNumero.clear();
    entry.strUsbVirtual.clear();
    entry.bConfigured = false;
    entry.bEnabled = false;
}

bool InList(int index) { return index >= 0 && index < kCasseSlots; }

void WriteLine(int index) {
    profile::WriteString(BaseConfigIni(), kSection, Key(index), CassaLine(gaCasse[index]));
}

}  // namespace

void ResetCassaList() {
    gaCasse.fill(CassaEntry{});
    gnCassaAttiva = 0;
    gnComPort = 0;
    gbUsbVirtual = false;
    gsngRunStart = 0.0;
}

void ReadCasseList() {
    for (int i = 0; i < kMaxCasse; ++i) {
        CassaEntry& entry = gaCasse[i];
        std::string value = ReadLine(i);
        // A line too short to read is dropped on its own; the registers after it are still read.
        if (value.empty() || !ParseLine(value, entry)) {
            ClearEntry(entry);
            continue;
        }
        ConfigLevel::Instance().SetCashVersion(i, entry.strVersion);
    }
}

bool ReadCassaEntry() {
    // Every key is looked at, so a register after a gap in the list is still found.
    for (int i = 0; i < kMaxCasse; ++i) {
        std::string value = ReadLine(i);
        if (value.empty()) continue;
        CassaEntry scratch = gaCasse[i];
        if (!ParseLine(value, scratch)) continue;
        if (!IsLinkRegister(scratch)) continue;
        gnComPort = static_cast<std::int16_t>(ValInt(scratch.strComPort, 0, kMaxComPort, 0));
        gbUsbVirtual = Val(scratch.strUsbVirtual) == 1;
        gaCasse[i] = scratch;
        break;
    }
    return true;
}

bool IsLinkRegister(const CassaEntry& entry) {
    return ValInt(entry.strNumero, 0, kMaxCasse - 1, -1) == gLink.nCassa;
}

std::string CassaLine(const CassaEntry& e) {
    std::string ident4 = OneField(e.strIdent4);
    std::string ident2 = OneField(e.strIdent2);
    std::string version = OneField(e.strVersion);
    // The other fields come from config.ini itself; a stray CR read from a damaged
    // line would make every later write of the list fail.
    const std::string p013 = OneField(e.strP013);
    const std::string comPort = OneField(e.strComPort);
    const std::string usbVirtual = OneField(e.strUsbVirtual);
    const std::string rs485 = OneField(e.strRS485);
    const std::string numero = OneField(e.strNumero);
    auto build = [&] {
        return p013 + "|" + ident4 + "|" + ident2 + "|" + version + "|" + comPort + "|" + usbVirtual + "|" + rs485 +
               "|" + numero + "|" + Flag(e.bEnabled);
    };
    std::string line = build();
    // Cut the identity texts, never the fields after them, so the line reads back whole.
    for (std::string* text : {&ident4, &ident2}) {
        if (line.size() <= kMaxLine) break;
        text->resize(text->size() - std::min(text->size(), line.size() - kMaxLine));
        line = build();
    }
    return line;
}

bool WriteCassaEntry() {
    if (!gbInteractive) return true;
    std::error_code ec;
    if (!std::filesystem::exists(BaseConfigIni(), ec) && !platform::WriteFileAtomic(BaseConfigIni(), "")) return false;
    // One replacement of the file: a crash leaves the whole old list or the whole new one.
    std::vector<profile::KeyWrite> lines;
    for (int i = 0; i < kMaxCasse; ++i) {
        if (gaCasse[i].bConfigured) lines.push_back({std::string(kSection), Key(i), CassaLine(gaCasse[i])});
    }
    return profile::WriteStrings(BaseConfigIni(), lines);
}

void WriteCassaCur() {
    if (!gbInteractive || gnCassaAttiva < 0 || gnCassaAttiva >= kMaxCasse) return;
    CassaEntry& entry = gaCasse[gnCassaAttiva];
    entry.strIdent4 = OneField(gstrIdent4);
    entry.strIdent2 = OneField(gstrIdent2);
    entry.strVersion = OneField(gstrIdent3);
    // A release from the line too long even with both identity texts cut would push
    // the port, RS-485 and number fields past what reads back, dropping the register
    // from the list: such a release is cut to what fits.
    const std::size_t length = CassaLine(entry).size();
    if (length > kMaxLine)
        entry.strVersion.resize(entry.strVersion.size() - std::min(entry.strVersion.size(), length - kMaxLine));
    WriteLine(gnCassaAttiva);
    ConfigLevel::Instance().SetCashVersion(gnCassaAttiva, entry.strVersion);
}

void ResetCassaEntry(int index) {
    if (!InList(index)) return;
    CassaEntry& entry = gaCasse[index];
    entry.strNumero = Format(gLink.nCassa, "0");
    entry.strIdent4.clear();
    entry.strP013 = Format(gCassaConf.gnP013, "0");
    entry.strComPort = Format(gnComPort, "0");
    entry.strUsbVirtual = Flag(gbUsbVirtual);
    entry.strRS485 = Flag(gLink.bRS485);
    entry.strIdent2.clear();
    entry.strVersion.clear();
    entry.bConfigured = true;
    entry.bEnabled = false;
    entry.bDone = false;
}

void ClearGreetedFlags() {
    for (int i = 0; i < kMaxCasse; ++i) gaCasse[i].bGreeted = false;
}

void ResetCassaTimers() {
    for (int i = 0; i < kMaxCasse; ++i) {
        gaCasse[i].bDone = false;
        gaCasse[i].bHelloFailed = false;
        gaCasse[i].bRetried = false;
    }
    gsngRunStart = platform::GetClock().Now();
}

bool OneCassaEnabled() {
    int enabled = 0;
    for (int i = 0; i < kMaxCasse; ++i) {
        if (gaCasse[i].bEnabled && ++enabled > 1) return false;
    }
    return enabled == 1;
}

bool CheckCassaAttiva() {
    const int k = gLink.nCassaSel;
    if (InList(k) && gaCasse[k].bEnabled) return true;
    LangMsgBox("82", kMbOkOnly, "20");
    return false;
}

bool AskSaveChanges() { return LangMsgBox("81", kMbYesNo, "19") != kMbResNo; }

}  // namespace corvadet
