#include "link/modem.h"

#include <algorithm>
#include <cstdint>

#include "core/cassaconf.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/status.h"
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

// Sends every command of `commands`; false at the first not acknowledged.
bool SendModemCmds(const std::vector<std::string>& commands) {
    return std::all_of(commands.begin(), commands.end(), [](const std::string& c) { return SendModemCmd(c); });
}

// Waits for the carrier until `deadline` or the user's abort; true when it is up.
bool WaitCarrier(double deadline) {
    platform::SerialPort& port = LinkPort();
    while (true) {
        // What the modem says meanwhile ("CONNECT ...") means nothing here and
        // is emptied after the wait anyway; reading it keeps the wait asleep.
        if (WaitLineInput(deadline)) static_cast<void>(port.Input());
        if (port.CDHolding()) return true;
        if (gDialler.bAbortReq) {
            gDialler.bAbortReq = false;
            return false;
        }
        if (LinkNow() >= deadline) return false;
    }
}

}  // namespace

void ResetModem() { gDialler = ModemDiallerState{}; }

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
    if (!command.empty() && !port.Output(command + "\r")) return false;
    std::string reply;
    const double deadline = LinkNow() + kModemCmdTimeout;
    while (true) {
        if (WaitLineInput(deadline)) {
            reply += port.Input();
            if (reply.find("OK") != std::string::npos) return true;
        }
        if (LinkNow() >= deadline) return false;
    }
}

bool RunInitScript(int entry) { return SendModemCmds(InitScript(entry)); }

bool ModemDial(const std::string& number, int entry) {
    platform::SerialPort& port = LinkPort();
    if (port.CDHolding()) return true;
    ShowStatusMsg("86", "2");
    if (!RunInitScript(entry)) return false;
    if (!SendModemCmds(ModemCmdList("Connect1"))) return false;
    ClearInBuffer();

    // Without a dial prefix nothing is dialled, but the carrier is still awaited
    // (a modem that dials by itself, or a leased line).
    const std::string dial = ModemValue("Connect1", "Dial");
    const bool dialled = dial.empty() || port.Output(dial + number + "\r");
    const bool connected = dialled && WaitCarrier(LinkNow() + kModemDialTimeout);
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
