#include "link/port.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/modem.h"
#include "platform/clock.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

// Models whose line runs at 38400 when config.ini names no speed.
constexpr std::array<std::string_view, 20> kFastModels{
    "VEK_TRIVALDEJ", "VEK_MONDALINE",  "VEK_MONDALINEPLUS", "VEK_NEXA",    "VEK_VORTENABASIC",
    "VEK_VORTENAPLUS", "VEK_TALURILITE", "VEK_TALURIPLUS",  "VEK_BRUSTEN", "VEK_PM58",
    "VEK_PM60",      "VEK_PM80",       "VEK_PM50",          "VEK_ZIRPO",   "VEK_KP730",
    "VEK_GALVO",     "VEK_Q7400",      "VEK_Q7400BT",       "VEK_DATOMERK", "VEK_ISKO",
};

constexpr std::int32_t kMaxDTRDelayMs = 10000;
constexpr int kBaudFast = 3;
constexpr int kBaudDefault = 2;

// Longest sleep of one wait turn: the waits' callers look at the deadline, the
// stop request and a modem's carrier between turns. Window events do not wait
// for a turn's end: the wait wakes for them.
constexpr int kWaitSliceMs = 10;
// Sleep between two looks at the output queue.
constexpr int kOutputPollMs = 1;

platform::SerialPort*& InstalledPort() {
    static platform::SerialPort* port = nullptr;
    return port;
}

// Why the link is not ready (LinkFailure), and the lost line's latch (LineLost).
std::string gstrLinkFailure;
bool gbLineLost = false;
// The last open failed because another program holds the device (PortHeldElsewhere).
bool gbPortHeldElsewhere = false;
// Bytes read from the port but not used yet (KeepLineInput).
std::string gstrKeptInput;

std::filesystem::path PortDevice() { return platform::ResolvePortDevice(gnComPort, gSetupIni); }

std::string PhoneBookTag() { return std::to_string(gCassaConf.gnPhoneBookIndex); }

bool NeedsReopen(platform::SerialPort& port, const std::string& settings) {
    if (!port.IsOpen()) return true;
    if (port.Settings() != settings) return true;
    if (port.CommPort() != gnComPort) return true;
    return ModemLink() && (!port.CDHolding() || port.Tag() != PhoneBookTag());
}

// Sets the port up afresh and opens it; false when the port refuses.
bool OpenAfresh(platform::SerialPort& port, const std::string& settings) {
    port.SetSetupIni(gSetupIni);
    const auto handshaking = ModemLink() ? platform::Handshaking::kRtsCts : platform::Handshaking::kNone;
    return port.SetSettings(settings) && port.SetCommPort(gnComPort) && port.SetHandshaking(handshaking) &&
           port.Open();
}

// Sleeps up to `ms` and lets the window events run: as they come on a port of
// the system, so that a window's question is answered at once however long the
// line keeps the engine; after the sleep on a stand-in without a descriptor
// (the sleep on the program's clock, which a test moves by hand).
void PauseForLine(platform::SerialPort& port, int ms) {
    if (ms > 0 && port.InputDescriptor() >= 0) {
        Ui().WaitLineOrEvents(-1, ms);
        return;
    }
    if (ms > 0) platform::GetClock().SleepMs(ms);
    Ui().ProcessEvents();
}

}  // namespace

bool ModemLink() { return (gCassaConf.gnP911 & kP911Modem) != 0; }

void ResetPortSettings() {
    gnBaudIndex = 0;
    glDTRDelay = 0;
    gstrLinkFailure.clear();
    gbLineLost = false;
    gbPortHeldElsewhere = false;
    gstrKeptInput.clear();
}

platform::SerialPort& LinkPort() {
    static platform::SerialPort own;
    platform::SerialPort* installed = InstalledPort();
    return installed != nullptr ? *installed : own;
}

void SetLinkPort(platform::SerialPort* port) { InstalledPort() = port; }

double LinkNow() { return platform::GetClock().Now(); }

int BaudSpeed(int baudIndex) {
    switch (baudIndex) {
        case 1: return 9600;
        case 2: return 19200;
        case 3: return 38400;
        case 4: return 57600;
        default: return 115200;
    }
}

std::string BaudSettings(int baudIndex) {
    platform::LineSettings settings;
    settings.speed = BaudSpeed(baudIndex);
    return platform::FormatLineSettings(settings);
}

void SetDefTimeouts(int mode, CommLinkRec& rec) {
    if (mode == 0) {
        rec.sngTmoChar = 1.0;
        rec.sngTmoAns = rec.bConnTest ? 0.1 : 3.0;
        rec.sngTmoAck = 5.0;
        rec.sngTmoBulk = 1.0;
        rec.sngTmoStep = 3.0;
        rec.sngTmoDrain = 0.3;
    } else if (mode == 1) {
        rec.sngTmoChar = 5.0;
        rec.sngTmoAns = 5.0;
        rec.sngTmoAck = 5.0;
        rec.sngTmoBulk = 5.0;
        rec.sngTmoStep = 5.0;
        rec.sngTmoDrain = 3.0;
    }
}

void LoadCommSettings() {
    int baud = profile::GetInt(BaseConfigIni(), "Communication", "baud", -1);
    if (baud == -1) {
        const std::string& model = ConfigLevel::Instance().CashType();
        const bool fast = std::find(kFastModels.begin(), kFastModels.end(), model) != kFastModels.end();
        baud = fast ? kBaudFast : kBaudDefault;
    }
    gnBaudIndex = static_cast<std::int16_t>(std::clamp(baud, -32768, 32767));
    // The pause blocks the window thread: a value beyond ten seconds is taken as no pause.
    glDTRDelay = profile::GetInt(gSetupIni, "Communication", "DTRDelay", 0);
    if (glDTRDelay < 0 || glDTRDelay > kMaxDTRDelayMs) glDTRDelay = 0;
}

bool SaveBaud() { return profile::WriteString(BaseConfigIni(), "Communication", "baud", Format(gnBaudIndex, "0")); }

void OpenPort() {
    const std::string settings = BaudSettings(gnBaudIndex);
    platform::SerialPort& port = LinkPort();
    if (!NeedsReopen(port, settings)) return;

    if (gnCassaAttiva >= 0 && gnCassaAttiva < kCasseSlots) gaCasse[gnCassaAttiva].bGreeted = false;
    if (port.IsOpen()) {
        if (ModemLink() && ModemConnected()) ModemDisconnect();
        port.Close();
    }
    gbLineLost = false;
    gstrLinkFailure.clear();
    gbPortHeldElsewhere = false;
    // A new line: nothing of the old one is still to be read or repeated.
    gstrKeptInput.clear();
    gLink.strLastRxFrame.clear();
    if (!OpenAfresh(port, settings)) {
        // A port that cannot be opened (no such device, no access) never counts as ready.
        gbLinkReady = false;
        gbPortHeldElsewhere = port.LastOpenFailure() == platform::OpenFailure::kInUse;
        // The port's own words name the device; a port that gives none is named here.
        const std::string& error = port.LastError();
        const std::string device = PortDevice().string();
        gstrLinkFailure = error.starts_with(device) ? error
                          : error.empty()           ? device + ": cannot be opened"
                                                    : device + ": " + error;
        return;
    }
    WaitDTRDelay();

    if (!ModemLink()) {
        gbLinkReady = true;
        return;
    }
    if (ModemConnect()) {
        port.SetTag(PhoneBookTag());
        gbLinkReady = true;
    } else {
        gbLinkReady = false;
        // A dialler window closed before its dial says nothing of its own.
        gstrLinkFailure = PortDevice().string() + ": " + (DialFailure().empty() ? "no modem connection" : DialFailure());
    }
}

const std::string& LinkFailure() { return gstrLinkFailure; }

bool PortHeldElsewhere() { return gbPortHeldElsewhere; }

std::string LinkRegisterLabel() { return "register " + Format(gLink.nCassa + 1, "0"); }

std::string PortSource() {
    const std::string port = "port " + Format(gnComPort, "0");
    const std::string key = "COM" + Format(gnComPort, "0");
    const bool named = !gSetupIni.empty() && !profile::GetString(gSetupIni, "Ports", key, "", 4096).empty();
    if (named) return port + ", [Ports] " + key + " of " + gSetupIni.string();
    std::error_code ec;
    std::string why = gSetupIni.string() + " names no [Ports] " + key;
    if (gSetupIni.empty()) {
        why = "no setup.ini";
    } else if (!std::filesystem::exists(gSetupIni, ec)) {
        why = gSetupIni.string() + " is not there";
    }
    return port + ": " + why + ", the system's default";
}

std::string DescribePort() { return PortDevice().string() + " (" + PortSource() + ")"; }

bool LineLost() {
    platform::SerialPort& port = LinkPort();
    // A closed port has no line to lose: the loss has been dealt with.
    if (!port.IsOpen()) return false;
    if (gbLineLost) return true;
    if (!gbLinkReady || !ModemLink() || port.CDHolding()) return false;
    gbLineLost = true;
    gbLinkReady = false;
    gstrLinkFailure = PortDevice().string() + ": the modem lost the carrier";
    return true;
}

void WaitDTRDelay() {
    // P911 bit A (128): the line needs no pause after opening.
    if ((gCassaConf.gnP911 & kP911BitA) != 0) return;
    ShowStatusMsg("86", "2");
    if (glDTRDelay > 0) Delay(glDTRDelay);
}

namespace {
// When the line last brought a byte (any byte: a SYN of a busy register counts).
double gsngLastHeard = 0.0;
}  // namespace

double LastHeardAt() { return gsngLastHeard; }

void ClearInBuffer() {
    // Bytes dropped unread were still heard: the register is alive.
    static_cast<void>(InputPending());
    gstrKeptInput.clear();
    LinkPort().DiscardInput();
}

bool InputPending() {
    // Bytes kept back were heard when they were first read.
    if (LinkPort().InBufferCount() != 0) {
        gsngLastHeard = LinkNow();
        return true;
    }
    return !gstrKeptInput.empty();
}

std::string TakeLineInput() {
    std::string bytes = std::move(gstrKeptInput);
    gstrKeptInput.clear();
    const std::string fresh = LinkPort().Input();
    if (!fresh.empty()) gsngLastHeard = LinkNow();
    bytes += fresh;
    return bytes;
}

void KeepLineInput(std::string bytes) { gstrKeptInput.insert(0, bytes); }

double QueuedOutputSeconds() {
    platform::SerialPort& port = LinkPort();
    const int queued = port.OutBufferCount();
    if (queued <= 0) return 0.0;
    const std::optional<platform::LineSettings> settings = platform::ParseLineSettings(port.Settings());
    const int speed = settings ? settings->speed : 9600;  // the slowest the link uses
    return queued * 10.0 / speed;
}

bool OutputFrame() {
    platform::SerialPort& port = LinkPort();
    // What did not leave in time is dropped: held back by flow control it would
    // otherwise go out later, glued in front of the repeat or of the next message.
    if (!port.Output(gLink.strTxFrame)) {
        port.DiscardOutput();
        return false;
    }
    platform::Clock& clock = platform::GetClock();
    const double deadline = clock.Now() + gLink.sngTmoAck;
    while (port.OutBufferCount() > 0) {
        if (clock.Now() >= deadline) {
            port.DiscardOutput();
            return false;
        }
        PauseForLine(port, kOutputPollMs);
    }
    return true;
}

void WaitLineBytes(std::size_t count, double deadline) {
    constexpr double kBitsPerByte = 10.0;  // start bit, 8 data bits, stop bit
    const double now = LinkNow();
    const double until = std::min(now + static_cast<double>(count) * kBitsPerByte / BaudSpeed(gnBaudIndex), deadline);
    // Whole milliseconds, rounded down: waking before the bytes are in only costs one look more.
    const int ms = static_cast<int>(std::min<double>(kWaitSliceMs, std::floor((until - now) * 1000.0)));
    PauseForLine(LinkPort(), ms);
}

bool WaitLineInput(double deadline) {
    if (!gstrKeptInput.empty()) {
        Ui().ProcessEvents();
        return true;
    }
    const double left = deadline - LinkNow();
    const int ms = left <= 0.0 ? 0 : static_cast<int>(std::min<double>(kWaitSliceMs, std::ceil(left * 1000.0)));
    platform::SerialPort& port = LinkPort();
    const int fd = port.InputDescriptor();
    bool ready = false;
    if (fd >= 0) {
        // Whatever woke the wait (bytes, a window event, a line that hung up),
        // the port says whether bytes are in.
        Ui().WaitLineOrEvents(fd, ms);
        ready = port.InBufferCount() > 0;
    } else {
        ready = port.WaitReadable(ms);
        Ui().ProcessEvents();
    }
    if (ready) gsngLastHeard = LinkNow();
    return ready;
}

}  // namespace corvadet
