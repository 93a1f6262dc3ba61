// Fuzz target for the dialler's two files: whatever PhoneBook.ini and
// modem.ini hold, the phone book's lookups agree with its entries, and a dial
// writes to the modem exactly the commands modem.ini lists for the entry, in
// order (the entry's own initialisation when it has one), then the dial prefix
// and the entry's number, each ended by CR and nothing else.
//
// Input: byte 0 is the phone-book entry dialled (bits 0-3); the rest is
// PhoneBook.ini and modem.ini cut at the record separator (byte 30). A file
// the input does not reach is missing.
#include "fuzz_support.h"

#include "core/runmode.h"
#include "core/text.h"
#include "link/modem.h"
#include "link/phonebookini.h"
#include "link/port.h"
#include "platform/clock.h"
#include "platform/profile.h"

#include <algorithm>
#include <utility>

namespace {

using namespace corvadet;
using fuzz::Require;

// A modem that answers every line "OK" at once and brings the carrier up when
// the dial command has gone out whole; it keeps what it was written. Its waits move a fake clock.
class DialPort : public platform::SerialPort {
public:
    explicit DialPort(platform::FakeClock& clock) : clock_(clock) {}
    // Nothing written or said yet; `dial` (the prefix and the number) followed
    // by CR dials.
    void Reset(std::string dial) {
        dial_ = std::move(dial);
        written.clear();
        in_.clear();
        carrier_ = false;
    }
    std::string written;

    bool Open() override { return true; }
    bool OpenDevice(const std::filesystem::path&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool CDHolding() const override { return carrier_; }
    int InBufferCount() const override { return static_cast<int>(in_.size()); }
    int OutBufferCount() const override { return 0; }
    std::string Input() override { return std::exchange(in_, {}); }
    void DiscardInput() override { in_.clear(); }
    bool Output(std::string_view bytes) override {
        for (const char c : bytes) {
            written += c;
            if (c != '\r') continue;
            if (!dial_.empty() && written.ends_with(dial_ + "\r")) carrier_ = true;
            in_ += "\r\nOK\r\n";
        }
        return true;
    }
    bool WaitReadable(int timeoutMs) override {
        if (!in_.empty()) return true;
        clock_.Advance(std::max(timeoutMs, 1));
        return false;
    }

private:
    platform::FakeClock& clock_;
    std::string dial_;
    std::string in_;
    bool carrier_ = false;
};

platform::FakeClock gClock;
DialPort gPort{gClock};

std::string Value(const std::filesystem::path& file, const std::string& section, const std::string& key) {
    return profile::GetString(file, section, key, "", kPhoneBookValueSize);
}

// The commands of a modem.ini list as the file holds them: "Cmd1", "Cmd2" ...
// with `suffix`, up to the first missing or empty one.
std::vector<std::string> Listed(const std::string& section, const std::string& suffix) {
    std::vector<std::string> commands;
    for (int k = 1;; ++k) {
        const std::string c = Value(gModemIni, section, "Cmd" + std::to_string(k) + suffix);
        if (c.empty()) return commands;
        commands.push_back(c);
    }
}

void CheckPhoneBook() {
    const std::vector<PhoneBookEntry> book = ReadPhoneBook(gPhoneBookIni);
    for (std::size_t i = 0; i < book.size(); ++i) {
        const PhoneBookEntry& e = book[i];
        Require(e.key == static_cast<int>(i) + 1, "the entries are the keys from 1 without a gap");
        Require(e.name.find('|') == std::string::npos, "a name ends at the first bar");
        Require(GetNumber(e.key) == e.number, "an entry's number is the text after its first bar");
        int index = -1;
        const std::string number = GetConnection(e.name, index);
        const auto first = std::find_if(book.begin(), book.end(), [&](const PhoneBookEntry& o) { return o.name == e.name; });
        Require(index == first->key && number == Trim(first->number), "a name leads to its first entry");
    }
    const int past = static_cast<int>(book.size()) + 1;
    Require(GetNumber(past).empty(), "no number past the last entry");
    int index = -1;
    const std::string unknown = std::string(1, '\x7f') + "no such name";
    const bool named = std::any_of(book.begin(), book.end(), [&](const PhoneBookEntry& e) { return e.name == unknown; });
    if (!named) Require(GetConnection(unknown, index).empty() && index == past, "a name not in the book is new");
}

void CheckDial(int entry) {
    const std::string suffix = "(" + std::to_string(entry) + ")";
    const std::vector<std::string> own = Listed("Init1", suffix);
    std::string expected;
    for (const std::string& c : own.empty() ? Listed("Init1", "") : own) expected += c + "\r";
    for (const std::string& c : Listed("Connect1", "")) expected += c + "\r";
    const std::string dial = Value(gModemIni, "Connect1", "Dial");
    if (!dial.empty()) expected += dial + GetNumber(entry) + "\r";

    gPort.Reset(dial.empty() ? dial : dial + GetNumber(entry));
    const bool connected = ModemDial(GetNumber(entry), entry);
    if (dial.empty()) {
        // Nothing dialled: what follows is the wait for the carrier and the hang-up.
        Require(gPort.written.starts_with(expected), "without a dial prefix nothing is dialled");
        return;
    }
    Require(connected, "a modem that answers every command is dialled");
    Require(gPort.written == expected, "the dial writes modem.ini's commands for the entry, then the number");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    platform::SetClock(&gClock);
    SetLinkPort(&gPort);
    gPhoneBookIni = fuzz::ScratchDir() / "PhoneBook.ini";
    gModemIni = fuzz::ScratchDir() / "modem.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ResetModem();
    const int entry = data[0] & 15;
    fuzz::WriteInputFiles(fuzz::AsText(data + 1, size - 1), {gPhoneBookIni, gModemIni});
    CheckPhoneBook();
    CheckDial(entry);
    return 0;
}
