#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace corvadet::platform {
namespace {

using Steady = std::chrono::steady_clock;

long ElapsedMs(Steady::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - since).count());
}

// The far end of a pseudo-terminal; the port under test opens SlaveName().
class PtyPeer {
public:
    PtyPeer() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = ptsname(master_);
        }
    }
    ~PtyPeer() { CloseMaster(); }
    const std::string& SlaveName() const { return slave_; }

    void Write(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads until `count` bytes came or timeoutMs passed.
    std::string Read(std::size_t count, int timeoutMs) {
        std::string got;
        const Steady::time_point start = Steady::now();
        while (got.size() < count && ElapsedMs(start) < timeoutMs) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    std::string slave_;
};

TEST(LineSettingsTest, AcceptsTheLinkSpeedsWithFixedFraming) {
    const struct {
        const char* text;
        const char* normal;  // nullptr: refused
    } cases[] = {
        {"9600,n,8,1", "9600,n,8,1"},
        {"19200,n,8,1", "19200,n,8,1"},
        {"38400,n,8,1", "38400,n,8,1"},
        {"57600,n,8,1", "57600,n,8,1"},
        {"115200,N,8,1", "115200,n,8,1"},
        {"", nullptr},
        {"9600", nullptr},
        {"9600,n,8", nullptr},
        {"9600,n,8,1,", nullptr},
        {"4800,n,8,1", nullptr},
        {"230400,n,8,1", nullptr},
        {"9600,e,8,1", nullptr},
        {"9600,n,7,1", nullptr},
        {"9600,n,8,2", nullptr},
        {" 9600,n,8,1", nullptr},
        {"9600x,n,8,1", nullptr},
        {"-9600,n,8,1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SerialPort port;
        ASSERT_TRUE(port.SetSettings("57600,n,8,1"));
        EXPECT_EQ(port.SetSettings(c.text), c.normal != nullptr);
        EXPECT_EQ(port.Settings(), c.normal ? c.normal : "57600,n,8,1");
        if (!c.normal) {
            EXPECT_NE(port.LastError().find("invalid line settings"), std::string::npos);
        }
    }
}

TEST(ResolvePortDeviceTest, DefaultsToTtySAndTakesPortsOverride) {
    test::TempDir dir;
    const std::filesystem::path ini = dir / "setup.ini";
    EXPECT_EQ(ResolvePortDevice(1, {}), "/dev/ttyS0");
    EXPECT_EQ(ResolvePortDevice(4, ini), "/dev/ttyS3");  // no file yet

    test::WriteFile(ini, "[Casse]\r\nC0=X\r\n[ports]\r\nCOM2=/dev/ttyUSB0\r\ncom3=\r\n");
    EXPECT_EQ(ResolvePortDevice(2, ini), "/dev/ttyUSB0");
    EXPECT_EQ(ResolvePortDevice(3, ini), "/dev/ttyS2");  // empty value: default
    EXPECT_EQ(ResolvePortDevice(1, ini), "/dev/ttyS0");
}

TEST(SerialPortTest, OpenFailuresAreReportedNotThrown) {
    test::TempDir dir;
    SerialPort port;
    EXPECT_FALSE(port.OpenDevice(dir / "no-such-tty"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastError(), (dir / "no-such-tty").string() + ": no such device");
    EXPECT_EQ(port.LastOpenFailure(), OpenFailure::kNoDevice);

    test::WriteFile(dir / "plain.txt", "x");
    EXPECT_FALSE(port.OpenDevice(dir / "plain.txt"));
    EXPECT_NE(port.LastError().find("not a serial device"), std::string::npos) << port.LastError();
    EXPECT_EQ(port.LastOpenFailure(), OpenFailure::kNotSerial);

    // A port number whose [Ports] device is missing.
    test::WriteFile(dir / "setup.ini", "[Ports]\r\nCOM7=" + (dir / "gone").string() + "\r\n");
    port.SetSetupIni(dir / "setup.ini");
    ASSERT_TRUE(port.SetCommPort(7));
    EXPECT_FALSE(port.Open());
    EXPECT_NE(port.LastError().find((dir / "gone").string()), std::string::npos) << port.LastError();

    EXPECT_FALSE(port.SetCommPort(0));
    EXPECT_FALSE(port.SetCommPort(256));
    EXPECT_EQ(port.CommPort(), 7);
    // Closed: every query answers quietly.
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), "");
    EXPECT_FALSE(port.CDHolding());
    EXPECT_FALSE(port.Output("x"));
}

// Another program on the device a port opens: its own descriptor, holding the
// device by the lock serial tools take, by the terminal's exclusive mode, or
// by neither (a probe). Its line runs raw at 57600.
class Holder {
public:
    Holder(const std::string& device, bool lock, bool exclusive) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        cfsetispeed(&tio, B57600);
        cfsetospeed(&tio, B57600);
        tcsetattr(fd_, TCSANOW, &tio);
        if (lock) locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
        if (exclusive) exclusive_ = ::ioctl(fd_, TIOCEXCL) == 0;
    }
    ~Holder() {
        if (fd_ < 0) return;
        if (exclusive_) ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }
    int Fd() const { return fd_; }
    bool Locked() const { return locked_; }
    bool Exclusive() const { return exclusive_; }
    // The device's exclusive mode, whoever set it.
    bool DeviceExclusive() const {
        int on = 0;
        return ::ioctl(fd_, TIOCGEXCL, &on) == 0 && on != 0;
    }

private:
    int fd_ = -1;
    bool locked_ = false;
    bool exclusive_ = false;
};

speed_t LineSpeed(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return B0;
    return cfgetospeed(&tio);
}

int BytesWaiting(int fd) {
    int count = -1;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// Two programs on one line take each other's bytes: a device held elsewhere
// is refused as in use and left exactly as its holder has it (its speed, the
// bytes waiting for it), with no byte written; once let go it opens.
TEST(SerialPortTest, ADeviceAnotherProgramHoldsIsRefusedAsInUseAndLeftUntouched) {
    enum class By { kPortOfThisProgram, kLockOnly, kExclusiveModeOnly };
    for (const By by : {By::kPortOfThisProgram, By::kLockOnly, By::kExclusiveModeOnly}) {
        SCOPED_TRACE(static_cast<int>(by));
        // Root's opens get past the exclusive mode: there the lock decides.
        if (by == By::kExclusiveModeOnly && ::geteuid() == 0) continue;
        PtyPeer peer;
        ASSERT_FALSE(peer.SlaveName().empty());
        auto first = std::make_unique<SerialPort>();
        std::unique_ptr<Holder> holder;
        int heldFd = -1;
        if (by == By::kPortOfThisProgram) {
            ASSERT_TRUE(first->SetSettings("57600,n,8,1"));
            ASSERT_TRUE(first->OpenDevice(peer.SlaveName())) << first->LastError();
            heldFd = first->InputDescriptor();
        } else {
            holder = std::make_unique<Holder>(peer.SlaveName(), by == By::kLockOnly, by == By::kExclusiveModeOnly);
            ASSERT_TRUE(holder->Locked() || holder->Exclusive());
            heldFd = holder->Fd();
        }
        ASSERT_GE(heldFd, 0);
        peer.Write("abc");
        // The bytes cross the pseudo-terminal on the system's own time: they
        // are there for the holder before the second opener comes.
        const Steady::time_point start = Steady::now();
        while (BytesWaiting(heldFd) < 3 && ElapsedMs(start) < 5000) {
            pollfd p{heldFd, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        ASSERT_EQ(BytesWaiting(heldFd), 3);

        SerialPort second;
        ASSERT_TRUE(second.SetSettings("9600,n,8,1"));
        EXPECT_FALSE(second.OpenDevice(peer.SlaveName()));
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.LastOpenFailure(), OpenFailure::kInUse);
        EXPECT_EQ(second.LastError(), peer.SlaveName() + ": in use by another program");
        EXPECT_FALSE(second.Output("x"));
        // The holder's own byte goes after whatever reached the line before it.
        ASSERT_EQ(::write(heldFd, "#", 1), 1);
        EXPECT_EQ(peer.Read(1, 5000), "#") << "nothing written to a line another program holds";
        EXPECT_EQ(LineSpeed(heldFd), B57600) << "its holder's speed kept";
        EXPECT_EQ(BytesWaiting(heldFd), 3) << "the bytes for its holder not flushed";

        first.reset();
        holder.reset();
        ASSERT_TRUE(second.OpenDevice(peer.SlaveName())) << second.LastError();
        EXPECT_EQ(second.LastOpenFailure(), OpenFailure::kNone);
        ASSERT_TRUE(second.Output("z"));
        EXPECT_EQ(peer.Read(1, 2000), "z");

        // Closed, the port lets the device go: lock and exclusive mode both.
        second.Close();
        Holder probe(peer.SlaveName(), true, false);
        EXPECT_TRUE(probe.Locked());
        EXPECT_FALSE(probe.DeviceExclusive());
    }
}

TEST(SerialPortTest, OpensThePortNumberNamedInSetupIni) {
    PtyPeer peer;
    ASSERT_FALSE(peer.SlaveName().empty());
    test::TempDir dir;
    test::WriteFile(dir / "setup.ini", "[Ports]\r\nCOM3=" + peer.SlaveName() + "\r\n");

    SerialPort port;
    port.SetSetupIni(dir / "setup.ini");
    ASSERT_TRUE(port.SetCommPort(3));
    ASSERT_TRUE(port.SetSettings("38400,n,8,1"));
    ASSERT_TRUE(port.SetHandshaking(Handshaking::kRtsCts));
    ASSERT_TRUE(port.Open()) << port.LastError();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.DevicePath(), peer.SlaveName());
    EXPECT_FALSE(port.SetCommPort(4)) << "number cannot change while open";
    EXPECT_FALSE(port.OpenDevice(peer.SlaveName())) << "already open";

    // Settings change on the open port; a pseudo-terminal has no modem lines.
    EXPECT_TRUE(port.SetSettings("115200,n,8,1"));
    EXPECT_TRUE(port.SetHandshaking(Handshaking::kNone));
    port.SetDTREnable(false);
    EXPECT_FALSE(port.DTREnable());
    EXPECT_FALSE(port.CDHolding());
    EXPECT_TRUE(port.IsOpen());

    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.DevicePath().empty());
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.DTREnable()) << "every open raises DTR afresh";
}

// A pseudo-terminal has no modem lines: the carrier is what the modem said,
// until the other side hangs up, DTR is dropped or the port closes.
TEST(SerialPortTest, WithoutModemLinesTheCarrierIsTheModemsWordUntilTheLineHangsUp) {
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.OpenDevice(peer.SlaveName())) << port.LastError();
    EXPECT_FALSE(port.HasModemLines());
    EXPECT_FALSE(port.CDHolding()) << "nothing said yet";
    port.AssumeCarrier(true);
    EXPECT_TRUE(port.CDHolding());
    port.SetDTREnable(false);
    EXPECT_FALSE(port.CDHolding()) << "dropping DTR hangs the modem up";

    port.SetDTREnable(true);
    port.AssumeCarrier(true);
    port.Close();
    ASSERT_TRUE(port.OpenDevice(peer.SlaveName()));
    EXPECT_FALSE(port.CDHolding()) << "a port opened afresh has no carrier yet";

    port.AssumeCarrier(true);
    ASSERT_TRUE(port.CDHolding());
    peer.CloseMaster();
    EXPECT_FALSE(port.CDHolding()) << "the other side hung up";
    port.AssumeCarrier(true);
    EXPECT_FALSE(port.CDHolding());
}

TEST(SerialPortTest, CarriesEveryByteValueBothWays) {
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.OpenDevice(peer.SlaveName())) << port.LastError();

    const std::string toPort = std::string("\x04\x3d  0;\x00\x03\x11\x13\r\n\xff", 13);
    peer.Write(toPort);
    ASSERT_TRUE(port.WaitReadable(2000));
    const Steady::time_point start = Steady::now();
    while (port.InBufferCount() < static_cast<int>(toPort.size()) && ElapsedMs(start) < 2000) {
        port.WaitReadable(20);
    }
    EXPECT_EQ(port.InBufferCount(), static_cast<int>(toPort.size()));
    EXPECT_EQ(port.Input(), toPort);
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), "");

    const std::string fromPort = std::string("\x06\x15\x16\x00\x80\xa0\xc0", 7);
    ASSERT_TRUE(port.Output(fromPort));
    EXPECT_EQ(peer.Read(fromPort.size(), 2000), fromPort);
    EXPECT_EQ(port.OutBufferCount(), 0);

    peer.Write("stale");
    ASSERT_TRUE(port.WaitReadable(2000));
    port.DiscardInput();
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), "");
}

TEST(SerialPortTest, WaitReadableBlocksUntilDataOrDeadline) {
    PtyPeer peer;
    SerialPort port;

    // Closed port: sleeps out the time, so a caller's loop cannot spin.
    Steady::time_point start = Steady::now();
    EXPECT_FALSE(port.WaitReadable(60));
    EXPECT_GE(ElapsedMs(start), 55);

    ASSERT_TRUE(port.OpenDevice(peer.SlaveName()));
    start = Steady::now();
    EXPECT_FALSE(port.WaitReadable(60));
    EXPECT_GE(ElapsedMs(start), 55);

    peer.Write("A");
    start = Steady::now();
    EXPECT_TRUE(port.WaitReadable(5000));
    EXPECT_LT(ElapsedMs(start), 2000) << "data must end the wait at once";
    EXPECT_EQ(port.Input(), "A");

    // The other side hung up: no data will come; the wait still lasts its time.
    peer.CloseMaster();
    start = Steady::now();
    EXPECT_FALSE(port.WaitReadable(60));
    EXPECT_GE(ElapsedMs(start), 55);
    EXPECT_EQ(port.Input(), "");
}

}  // namespace
}  // namespace corvadet::platform
