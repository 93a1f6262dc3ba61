#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/profile.h"

namespace corvadet::platform {
namespace {

struct SpeedEntry {
    int speed;
    speed_t code;
};

constexpr std::array<SpeedEntry, 5> kSpeeds{{
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

// A write that the driver does not take for this long is given up.
constexpr int kOutputStallMs = 2000;

std::optional<speed_t> SpeedCode(int speed) {
    for (const SpeedEntry& e : kSpeeds) {
        if (e.speed == speed) return e.code;
    }
    return std::nullopt;
}

std::string ErrnoText(int err) { return std::strerror(err); }

constexpr const char* kInUseText = "in use by another program";

// Why a device could not be opened.
OpenFailure OpenFailureOf(int err) {
    switch (err) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return OpenFailure::kNoDevice;
        case EACCES:
        case EPERM: return OpenFailure::kNoPermission;
        // A device another program opened in exclusive mode.
        case EBUSY: return OpenFailure::kInUse;
        case EISDIR: return OpenFailure::kNotSerial;
        default: return OpenFailure::kOther;
    }
}

// The same in the words a shop reads in its logs.
std::string OpenFailureText(int err) {
    switch (err) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return "no such device";
        case EACCES:
        case EPERM: return "permission denied";
        case EBUSY: return kInUseText;
        case EIO: return "the device does not answer (input/output error)";
        case EISDIR: return "not a serial device";
        default: return ErrnoText(err);
    }
}

// A pseudo-terminal's port side (a network serial port is one).
bool IsPseudoTerminal(int fd) {
    constexpr unsigned kPtySlaveMajorFirst = 136;  // the system's pseudo-terminals: 136 to 143
    constexpr unsigned kPtySlaveMajorLast = 143;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return m >= kPtySlaveMajorFirst && m <= kPtySlaveMajorLast;
}

// Takes the open terminal `fd` for this program alone, before anything on it
// changes; kNone when it is ours, else why not (`why`: the words). flock is
// the lock serial tools take on a device, and it holds for every user, root
// too. The exclusive mode (TIOCEXCL) also turns away programs that take no
// lock, except root's; it is no test of another holder, since a program
// killed before it closed leaves it set. It is not set on a pseudo-terminal:
// there it lasts as long as the other side keeps the line, and a run killed
// would leave the port refused to every later run but root's.
OpenFailure TakeDevice(int fd, std::string& why) {
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK) {
            why = kInUseText;
            return OpenFailure::kInUse;
        }
        // A lock that cannot be taken cannot keep another program off the line.
        why = "cannot be locked for this program alone: " + ErrnoText(errno);
        return OpenFailure::kOther;
    }
    // Refused by a device that has no exclusive mode: the lock still holds.
    if (!IsPseudoTerminal(fd)) (void)::ioctl(fd, TIOCEXCL);
    return OpenFailure::kNone;
}

// Gives the device back: out of exclusive mode, then closed, which lets the
// lock go with the descriptor.
void ReleaseDevice(int fd) {
    (void)::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

void SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool HungUp(const pollfd& p) { return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

bool WaitDescriptorReadable(int fd, int timeoutMs) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
        if (r < 0 && errno == EINTR) continue;
        return r > 0 && (p.revents & POLLIN) != 0;
    }
}

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        if (count == parts.size()) return std::nullopt;
        parts[count++] = text.substr(0, comma);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (count != parts.size()) return std::nullopt;

    LineSettings s;
    const std::string_view speed = parts[0];
    const auto [end, ec] = std::from_chars(speed.data(), speed.data() + speed.size(), s.speed);
    if (ec != std::errc() || end != speed.data() + speed.size() || !SpeedCode(s.speed)) {
        return std::nullopt;
    }
    if (parts[1] != "n" && parts[1] != "N") return std::nullopt;
    if (parts[2] != "8" || parts[3] != "1") return std::nullopt;
    return s;
}

std::string FormatLineSettings(const LineSettings& settings) {
    return std::to_string(settings.speed) + "," + settings.parity + "," +
           std::to_string(settings.dataBits) + "," + std::to_string(settings.stopBits);
}

std::filesystem::path ResolvePortDevice(int n, const std::filesystem::path& setupIni) {
    const std::string fallback = "/dev/ttyS" + std::to_string(n - 1);
    if (setupIni.empty()) return fallback;
    // A device path may be longer than the usual 128-character profile buffer.
    const std::string device =
        profile::GetString(setupIni, "Ports", "COM" + std::to_string(n), "", 4096);
    return device.empty() ? std::filesystem::path(fallback) : std::filesystem::path(device);
}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Fail(std::string what) {
    lastError_ = std::move(what);
    return false;
}

bool SerialPort::FailOpen(OpenFailure why, std::string what) {
    openFailure_ = why;
    return Fail(std::move(what));
}

bool SerialPort::SetCommPort(int n) {
    if (IsOpen()) return Fail("port number cannot change while the port is open");
    if (n < 1 || n > 255) return Fail("invalid port number " + std::to_string(n));
    commPort_ = n;
    return true;
}

bool SerialPort::SetSettings(std::string_view text) {
    const std::optional<LineSettings> parsed = ParseLineSettings(text);
    if (!parsed) return Fail("invalid line settings \"" + std::string(text) + "\"");
    if (IsOpen() && !ApplyLineSettings(*parsed, handshaking_)) return false;
    settings_ = FormatLineSettings(*parsed);
    return true;
}

bool SerialPort::SetHandshaking(Handshaking mode) {
    if (mode != Handshaking::kNone && mode != Handshaking::kRtsCts) {
        return Fail("invalid handshaking " + std::to_string(static_cast<int>(mode)));
    }
    if (IsOpen() && !ApplyLineSettings(*ParseLineSettings(settings_), mode)) return false;
    handshaking_ = mode;
    return true;
}

bool SerialPort::ApplyLineSettings(const LineSettings& settings, Handshaking mode) {
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return Fail("cannot read line settings: " + ErrnoText(errno));
    cfmakeraw(&tio);
    // CLOCAL: reads and writes do not depend on the carrier; the modem dialler
    // watches the carrier itself. HUPCL: closing drops DTR, which hangs up a modem.
    tio.c_cflag |= CLOCAL | CREAD | HUPCL;
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    if (mode == Handshaking::kRtsCts) tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t code = *SpeedCode(settings.speed);
    cfsetispeed(&tio, code);
    cfsetospeed(&tio, code);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        return Fail("cannot set line settings: " + ErrnoText(errno));
    }
    return true;
}

bool SerialPort::Open() { return OpenDevice(ResolvePortDevice(commPort_, setupIni_)); }

bool SerialPort::OpenDevice(const std::filesystem::path& device) {
    if (IsOpen()) return FailOpen(OpenFailure::kOther, "port already open");
    openFailure_ = OpenFailure::kNone;
    // O_CLOEXEC: a program this one starts never inherits the device, nor its lock.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return FailOpen(OpenFailureOf(err), device.string() + ": " + OpenFailureText(err));
    }
    if (!isatty(fd)) {
        ::close(fd);
        return FailOpen(OpenFailure::kNotSerial, device.string() + ": not a serial device");
    }
    std::string why;
    const OpenFailure held = TakeDevice(fd, why);
    if (held != OpenFailure::kNone) {
        // Not ours: closed as found.
        ::close(fd);
        return FailOpen(held, device.string() + ": " + why);
    }
    fd_ = fd;
    if (!ApplyLineSettings(*ParseLineSettings(settings_), handshaking_)) {
        const std::string reason = lastError_;
        ReleaseDevice(fd_);
        fd_ = -1;
        return FailOpen(OpenFailure::kOther, device.string() + ": " + reason);
    }
    tcflush(fd_, TCIOFLUSH);
    device_ = device;
    // Every open sets the port up afresh: DTR up, as a modem needs it.
    dtrEnable_ = true;
    assumedCarrier_ = false;
    ApplyDtr();
    return true;
}

void SerialPort::Close() {
    if (!IsOpen()) return;
    // Pending output is dropped, as a close of the port always did; it also keeps
    // close() from waiting on a line held back by flow control.
    tcflush(fd_, TCIOFLUSH);
    ReleaseDevice(fd_);
    fd_ = -1;
    device_.clear();
    assumedCarrier_ = false;
}

void SerialPort::SetDTREnable(bool on) {
    dtrEnable_ = on;
    // Dropping DTR hangs a modem up.
    if (!on) assumedCarrier_ = false;
    if (IsOpen()) ApplyDtr();
}

void SerialPort::ApplyDtr() {
    int bits = TIOCM_DTR;
    // Fails on devices without modem lines (pseudo-terminals): nothing to do there.
    (void)ioctl(fd_, dtrEnable_ ? TIOCMBIS : TIOCMBIC, &bits);
}

bool SerialPort::HasModemLines() const {
    if (!IsOpen()) return false;
    int bits = 0;
    return ioctl(fd_, TIOCMGET, &bits) == 0;
}

bool SerialPort::CDHolding() const {
    if (!IsOpen()) return false;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) == 0) return (bits & TIOCM_CAR) != 0;
    // A device without modem lines: the carrier the modem reported, until the
    // other side hangs up (a device that went away reports its lines no more
    // and hangs up as well).
    if (errno != ENOTTY && errno != EINVAL) return false;
    if (!assumedCarrier_) return false;
    pollfd p{fd_, 0, 0};
    return ::poll(&p, 1, 0) == 0;
}

int SerialPort::InBufferCount() const {
    if (!IsOpen()) return 0;
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0) return 0;
    return count;
}

int SerialPort::OutBufferCount() const {
    if (!IsOpen()) return 0;
    int count = 0;
    if (ioctl(fd_, TIOCOUTQ, &count) != 0) return 0;
    return count;
}

std::string SerialPort::Input() {
    std::string bytes;
    if (!IsOpen()) return bytes;
    char buffer[512];
    while (true) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // nothing more (EAGAIN), or the other side hung up
    }
    return bytes;
}

void SerialPort::DiscardInput() {
    if (IsOpen()) tcflush(fd_, TCIFLUSH);
}

void SerialPort::DiscardOutput() {
    if (IsOpen()) tcflush(fd_, TCOFLUSH);
}

bool SerialPort::Output(std::string_view bytes) {
    if (!IsOpen()) return Fail("port not open");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return Fail("write failed: " + ErrnoText(errno));
        }
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, kOutputStallMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0 || (p.revents & POLLOUT) == 0) return Fail("output stalled");
    }
    return true;
}

bool SerialPort::WaitReadable(int timeoutMs) {
    using Steady = std::chrono::steady_clock;
    if (timeoutMs < 0) timeoutMs = 0;
    if (!IsOpen()) {
        SleepMs(timeoutMs);
        return false;
    }
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (InBufferCount() > 0) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR) {
            SleepMs(static_cast<int>(left));
            return false;
        }
        if (r > 0 && HungUp(p) && InBufferCount() == 0) {
            // Nobody on the other side: nothing will come before the deadline.
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - Steady::now()).count();
            SleepMs(static_cast<int>(rest));
            return false;
        }
    }
}

int SerialPort::InputDescriptor() const {
    if (fd_ < 0) return -1;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && HungUp(p) && InBufferCount() == 0) return -1;
    return fd_;
}

}  // namespace corvadet::platform
