// What the fuzz targets share: a window host that keeps nothing across millions
// of inputs, a scratch folder for the files a target writes, the input cut into
// the files it stands for, and the check that stops the run when an invariant
// breaks (libFuzzer then keeps the input that broke it).
#pragma once

#include "core/uihost.h"
#include "platform/serial.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet::fuzz {

// No windows: boxes answer OK, status texts, progress lines and event pumps are dropped.
class QuietHost : public HeadlessHost {
public:
    int MessageBox(const std::string&, int, const std::string&) override { return kMbResOk; }
    void SetStatusText(const std::string&) override {}
    void ProcessEvents() override {}
    void AddMessage(const std::string&, bool) override {}
    void AddError(const std::string&, bool) override {}
};

// Installs one QuietHost for the whole run.
void UseQuietHost();

// A line that is always open, takes every byte the link sends (a control byte
// or a frame of its own, else the run stops) and never delivers one.
class QuietPort : public platform::SerialPort {
public:
    bool Open() override { return true; }
    bool OpenDevice(const std::filesystem::path&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool CDHolding() const override { return false; }
    int InBufferCount() const override { return 0; }
    int OutBufferCount() const override { return 0; }
    std::string Input() override { return {}; }
    void DiscardInput() override {}
    bool Output(std::string_view bytes) override {
        if (bytes.empty() || bytes.size() > 255) __builtin_trap();
        return true;
    }
    bool WaitReadable(int) override { return false; }
};

// Installs one QuietPort as the link's port, on a fake clock, for the whole run.
void UseQuietPort();

// A folder of this run's own (under TMPDIR), removed when the run ends normally.
const std::filesystem::path& ScratchDir();

// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// `text` cut at each `separator` into at most `parts` pieces (the last piece keeps
// any further separators).
std::vector<std::string_view> SplitInput(std::string_view text, char separator, std::size_t parts);

// Writes the pieces of `text` cut at the record separator (byte 30) to `files`,
// one piece each; a file the input does not reach is removed (missing).
void WriteInputFiles(std::string_view text, const std::vector<std::filesystem::path>& files);

// The lines of INI text as the profile reader sees them: cut at LF, one CR
// before the LF dropped; cut at CR when the text holds no LF.
std::vector<std::string> IniLines(std::string_view bytes);

// Whole file as bytes ("" when missing) and a file written from bytes.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// Reports `invariant` and aborts when `holds` is false.
void Require(bool holds, const char* invariant);

}  // namespace corvadet::fuzz
