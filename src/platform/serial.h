// The serial port the link talks through: a direct line, an RS-485 converter,
// a USB virtual port or a modem.
//
// The object carries the properties the link layer and the modem dialler work
// with (port number, line settings text "speed,n,8,1", handshaking, open flag,
// DTR, buffer counts, input and output, carrier detect and a free tag) over a
// POSIX terminal device in raw mode. Port number N opens the device named by
// setup.ini [Ports] "COM<N>" (for example /dev/ttyUSB0), by default
// /dev/ttyS<N-1>; a test opens a pseudo-terminal by its name instead.
//
// Nothing here throws. Operations that can fail return false and leave a
// readable reason (with the system's error text) in LastError(); the caller
// decides what a failure means for the link. A failed open also says why in
// a small code (LastOpenFailure), so the link can word each case its own way.
//
// One program at a time on a device: the port takes it with an exclusive
// lock (flock, the lock serial tools take; on a serial device also the
// terminal's exclusive mode) before it changes anything on it, and gives both
// back when it closes. A device another program holds is refused as in use,
// untouched: no setting, no flush, no DTR change and no byte reaches a line
// that is not ours.
//
// Modem lines: a pseudo-terminal (or a network serial port, which is one) has
// no modem-control lines. There DTR changes are ignored, and the carrier
// cannot be read: it counts as up once the modem has said so (AssumeCarrier,
// which the dialler calls when the modem answers "CONNECT") and until the
// other side hangs up, DTR is dropped or the port closes. Neither is an error.
//
// Waiting: WaitReadable() blocks on the descriptor (poll) up to a deadline, so
// the link's wait loops sleep while the line is quiet instead of spinning.
// InputDescriptor() hands the descriptor out to a wait that also watches other
// things (the windows' events) and WaitDescriptorReadable() is such a wait's
// look at it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvadet::platform {

// Flow control of the port, with the numbers the link stores (0 none, 2 RTS/CTS).
enum class Handshaking : int { kNone = 0, kRtsCts = 2 };

// Why the last open failed.
enum class OpenFailure : int {
    kNone = 0,      // the last open succeeded (or none was tried)
    kNoDevice,      // no such device
    kNoPermission,  // the user may not open it
    kInUse,         // another program holds it
    kNotSerial,     // the path is no terminal device
    kOther,         // anything else; LastError() says what
};

// The line settings text "speed,parity,data bits,stop bits" taken apart.
// Accepted: speed 9600, 19200, 38400, 57600 or 115200; parity "n" (either
// case); 8 data bits; 1 stop bit. The link only ever asks for these.
struct LineSettings {
    int speed = 9600;
    char parity = 'n';
    int dataBits = 8;
    int stopBits = 1;
};

// Blocks until `fd` has bytes to read or timeoutMs passed; true when bytes
// wait. A descriptor that hung up or failed ends the wait at once (false).
bool WaitDescriptorReadable(int fd, int timeoutMs);

// Parses a settings text; nullopt when it is not one of the accepted forms.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

// The settings text of `settings` in its normal spelling ("38400,n,8,1").
std::string FormatLineSettings(const LineSettings& settings);

// The device that port number n stands for: setup.ini [Ports] "COM<n>" when
// present and not empty, else /dev/ttyS<n-1>. An empty setupIni path, or a
// file that does not exist, gives the default.
std::filesystem::path ResolvePortDevice(int n, const std::filesystem::path& setupIni);

class SerialPort {
public:
    SerialPort() = default;
    virtual ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // --- configuration (kept while closed, applied on Open) ---

    // Port number (1 to 255). False, and nothing changed, when out of range or
    // while the port is open (close it first, as the link does).
    virtual bool SetCommPort(int n);
    int CommPort() const { return commPort_; }

    // Where Open() looks up [Ports]. Empty: always the default device.
    void SetSetupIni(std::filesystem::path setupIni) { setupIni_ = std::move(setupIni); }

    // Line settings text such as "9600,n,8,1". False, and the previous
    // settings kept, when the text is not accepted or an open port refuses it.
    // On an open port the new settings take effect at once.
    virtual bool SetSettings(std::string_view text);
    // The settings in their normal spelling; "9600,n,8,1" until set.
    const std::string& Settings() const { return settings_; }

    // RTS/CTS flow control or none; takes effect at once on an open port.
    virtual bool SetHandshaking(Handshaking mode);
    Handshaking GetHandshaking() const { return handshaking_; }

    // A free text the caller keeps with the port (the modem link stores the
    // phone-book entry it dialled).
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& Tag() const { return tag_; }

    // --- open and close ---

    // Opens the device of CommPort() (see ResolvePortDevice) in raw mode with
    // the current settings and handshaking, empty buffers and DTR raised, and
    // holds it for this program alone until Close. A device another program
    // holds (its lock; for a user other than root also its exclusive mode)
    // fails with OpenFailure::kInUse, and nothing on it is changed.
    virtual bool Open();
    // The same on an explicit device (a pseudo-terminal in tests).
    virtual bool OpenDevice(const std::filesystem::path& device);
    // Discards both buffers, lets the device go to other programs and closes;
    // harmless when closed.
    virtual void Close();
    virtual bool IsOpen() const { return fd_ >= 0; }
    // The device open now (empty when closed).
    const std::filesystem::path& DevicePath() const { return device_; }

    // --- modem lines ---

    // Raises or drops DTR. Every Open raises it afresh. Ignored where the
    // device has no modem lines.
    virtual void SetDTREnable(bool on);
    bool DTREnable() const { return dtrEnable_; }
    // Carrier detect; false when closed. On a device without modem lines: the
    // carrier assumed, while the other side has not hung up.
    virtual bool CDHolding() const;
    // The device reports its modem lines (a serial port does, a pseudo-terminal
    // does not); false when closed.
    virtual bool HasModemLines() const;
    // On a device without modem lines: the modem reported the carrier up (true)
    // or down. Ignored where the carrier can be read. Open, Close and dropping
    // DTR put it down.
    void AssumeCarrier(bool up) { assumedCarrier_ = up; }

    // --- data ---

    // Bytes received and not yet read; 0 when closed.
    virtual int InBufferCount() const;
    // Bytes written and not yet gone out on the line; 0 when closed.
    virtual int OutBufferCount() const;
    // Every byte waiting, without blocking ("" when none or closed).
    virtual std::string Input();
    // Drops every received byte not yet read.
    virtual void DiscardInput();
    // Drops every written byte that has not gone out on the line yet.
    virtual void DiscardOutput();
    // Writes all of `bytes`. Blocks only while the driver's buffer is full,
    // and gives up (false) when it takes no byte for two seconds, e.g. while
    // the other side holds CTS low.
    virtual bool Output(std::string_view bytes);
    // Blocks until bytes wait or timeoutMs passed; true when bytes wait.
    // A closed or hung-up port sleeps out the time and returns false, so a
    // caller's loop never spins.
    virtual bool WaitReadable(int timeoutMs);
    // The descriptor a wait for input may block on, or -1 when there is none
    // to block on: the port is closed, is no device of the system (a test's
    // stand-in), or its other side hung up with nothing left to read (the
    // descriptor would wake every wait at once).
    virtual int InputDescriptor() const;

    // Why the last failed operation failed; for a device that cannot be opened
    // the device and the reason ("/dev/ttyUSB3: no such device").
    const std::string& LastError() const { return lastError_; }
    // Why the last Open or OpenDevice failed; kNone after one that succeeded.
    OpenFailure LastOpenFailure() const { return openFailure_; }

protected:
    // A failed open: `why` and the words for LastError(); always false. For
    // a stand-in port of a test, too.
    bool FailOpen(OpenFailure why, std::string what);

private:
    bool ApplyLineSettings(const LineSettings& settings, Handshaking mode);
    void ApplyDtr();
    bool Fail(std::string what);

    int fd_ = -1;
    int commPort_ = 1;
    std::filesystem::path setupIni_;
    std::filesystem::path device_;
    std::string settings_ = "9600,n,8,1";
    Handshaking handshaking_ = Handshaking::kNone;
    bool dtrEnable_ = true;
    bool assumedCarrier_ = false;
    std::string tag_;
    std::string lastError_;
    OpenFailure openFailure_ = OpenFailure::kNone;
};

}  // namespace corvadet::platform
