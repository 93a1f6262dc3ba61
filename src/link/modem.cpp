#include "link/modem.h"

#include <algorithm>
#include <cstdint>

#include "core/cassaconf.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/phonebookini.h"
#include "link/port.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

constexpr std::size_t kModemValueSize = 128;
constexpr int kEscapeGuardMs = 200;
constexpr int kAfterDisconnectMs = 200;
constexpr int kAfterDtrDropMs = 500;

std::string ModemValue(const std::string& section, const std::string& key) {
    return profile::GetString(gModemIni, section, key, "", kModemValueSize);
}

// What the modem said in reply to the last command, and why the last dial failed.
std::string gstrModemReply;
std::string gstrDialFailure;

// The last line the modem said, its control bytes dropped ("ERROR" of
// "ATZ\r\r\nERROR\r\n"); empty when it said nothing.
std::string LastWords(const std::string& reply) {
    std::string line;
    std::string last;
    for (const char c : reply) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) last = line;
            line.clear();
        } else if (static_cast<unsigned char>(c) >= ' ') {
            line += c;
        }
    }
    return line.empty() ? last : line;
}

// Sends every command of `commands`; false at the first not acknowledged,
// saying which and what the modem answered.
bool SendModemCmds(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) {
        if (SendModemCmd(command)) continue;
        const std::string words = LastWords(gstrModemReply);
        gstrDialFailure = words.empty() ? "the modem did not answer \"" + command + "\""
                                        : "the modem answered \"" + words + "\" to \"" + command + "\"";
        return false;
    }
    return true;
}

// Waits for the carrier until `deadline` or the user's abort; true when it is
// up. What the modem says meanwhile is kept in `said`.
bool WaitCarrier(double deadline, std::string& said) {
    platform::SerialPort& port = LinkPort();
    while (true) {
        if (WaitLineInput(deadline)) said += TakeLineInput();
        // A port without modem lines cannot show the carrier: the modem's word stands for it.
        if (!port.HasModemLines() && said.find("CONNECT") != std::string::npos) port.AssumeCarrier(true);
        if (port.CDHolding()) return true;
        if (gDialler.bAbortReq) {
            gDialler.bAbortReq = false;
            gstrDialFailure = "the dial was stopped";
            return false;
        }
        if (LinkNow() >= deadline) return false;
    }
}

}  // namespace

void ResetModem() {
    gDialler = ModemDiallerState{};
    gstrModemReply.clear();
    gstrDialFailure.clear();
}

const std::string& DialFailure() { return gstrDialFailure; }

std::vector<std::string> ModemCmdList(const std::string& section, const std::string& suffix) {
    std::vector<std::string> commands;
    for (int k = 1;; ++k) {
        std::string command = ModemValue(section, "Cmd" + std::to_string(k) + suffix);
        if (command.empty()) return commands;
        commands.push_back(std::move(command));
    }
}

std::vector<std::string> InitScript(int entry) {
    const std::string suffix = "(" + std::to_string(entry) + ")";
    const bool own = !ModemValue("Init1", "Cmd1" + suffix).empty();
    return ModemCmdList("Init1", own ? suffix : "");
}

bool ModemConnected() { return gbLinkReady && LinkPort().CDHolding(); }

bool SendModemCmd(const std::string& command) {
    platform::SerialPort& port = LinkPort();
    std::string& reply = gstrModemReply;
    reply.clear();
    if (!command.empty() && !port.Output(command + "\r")) return false;
    const double deadline = LinkNow() + kModemCmdTimeout;
    while (true) {
        if (WaitLineInput(deadline)) {
            reply += TakeLineInput();
            if (reply.find("OK") != std::string::npos) return true;
        }
        if (LinkNow() >= deadline) return false;
    }
}

bool RunInitScript(int entry) { return SendModemCmds(InitScript(entry)); }

bool ModemDial(const std::string& number, int entry) {
    platform::SerialPort& port = LinkPort();
    gstrDialFailure.clear();
    if (port.CDHolding()) return true;
    ShowStatusMsg("86", "2");
    if (!RunInitScript(entry)) return false;
    if (!SendModemCmds(ModemCmdList("Connect1"))) return false;
    ClearInBuffer();

    // Without a dial prefix nothing is dialled, but the carrier is still awaited
    // (a modem that dials by itself, or a leased line).
    const std::string dial = ModemValue("Connect1", "Dial");
    const std::string dialCommand = dial.empty() ? std::string() : dial + number;
    const bool dialled = dial.empty() || port.Output(dialCommand + "\r");
    std::string said;
    const bool connected = dialled && WaitCarrier(LinkNow() + kModemDialTimeout, said);
    if (!dialled) {
        gstrDialFailure = "the modem took no dial command";
    } else if (!connected && gstrDialFailure.empty()) {
        const std::string words = LastWords(said);
        gstrDialFailure = "no carrier within " + Format(static_cast<std::int64_t>(kModemDialTimeout), "0") + " s" +
                          (dial.empty() ? std::string() : " of \"" + dialCommand + "\"") +
                          (words.empty() ? std::string() : " (the modem said \"" + words + "\")");
    }
    if (!connected) ModemDisconnect();
    ClearInBuffer();
    return connected;
}

bool ModemEscape() {
    platform::SerialPort& port = LinkPort();
    bool written = true;
    for (int i = 0; i < 3; ++i) {
        written = port.Output("+") && written;
        Delay(kEscapeGuardMs);
    }
    return written;
}

void ModemDisconnect() {
    platform::SerialPort& port = LinkPort();
    if (!ModemLink() || !port.IsOpen()) return;
    // Whatever the modem answers to the steps before it, the DTR drop below
    // hangs up a carrier that stays, so their results decide nothing.
    static_cast<void>(ModemEscape());
    static_cast<void>(SendModemCmd(""));
    const std::string disconnect = ModemValue("Disconnect1", "Disconnect");
    if (!disconnect.empty()) {
        static_cast<void>(SendModemCmd(disconnect));
        Delay(kAfterDisconnectMs);
    }
    if (port.CDHolding()) {
        // Raised again by the next open of the port.
        port.SetDTREnable(false);
        Delay(kAfterDtrDropMs);
    }
    for (const std::string& command : ModemCmdList("Disconnect1")) static_cast<void>(SendModemCmd(command));
    ClearInBuffer();
}

void LoadModemDialler() {
    const int entry = profile::GetInt(CassaTxtPath(), "Communication", "PhoneBookIndex", 0);
    gCassaConf.gnPhoneBookIndex = static_cast<std::int16_t>(std::clamp(entry, 0, static_cast<int>(INT16_MAX)));
    gDialler.bConnected = ModemConnected();
    gDialler.bDialing = false;
    gDialler.bAbortReq = false;
}

DialOutcome DialConnection(const std::function<void()>& dialing) {
    // A dial running already keeps the user's abort request: it is for that dial.
    if (gDialler.bDialing) return DialOutcome::kNone;
    gDialler.bAbortReq = false;
    if (gDialler.bConnected) return DialOutcome::kNone;
    gDialler.bDialing = true;
    if (dialing) dialing();
    const int entry = gCassaConf.gnPhoneBookIndex;
    const bool connected = ModemDial(GetNumber(entry), entry);
    if (connected) gDialler.bConnected = true;
    gDialler.bDialing = false;
    return connected ? DialOutcome::kConnected : DialOutcome::kNotConnected;
}

bool ModemConnect() {
    if (Ui().HasWindows()) {
        Ui().ShowModemConnection();
    } else {
        LoadModemDialler();
        static_cast<void>(DialConnection());  // the carrier below is the answer
    }
    return LinkPort().CDHolding();
}

void ClosePortAtEnd() {
    platform::SerialPort& port = LinkPort();
    if (!port.IsOpen()) return;
    if (ModemConnected()) ModemDisconnect();
    port.Close();
}

}  // namespace corvadet
