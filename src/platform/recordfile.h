// Fixed-length record files, read and written by record number.
//
// Record n (from 1) lives at byte offset (n - 1) * length. A write past the end
// extends the file; if that write fails the file is cut back to its old length,
// so a full disk never leaves a partial record behind. Reading past the end
// gives a short (possibly empty) record and false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace corvadet::platform {

class RecordFile {
public:
    enum class Mode { ReadOnly, ReadWrite };

    RecordFile() = default;
    RecordFile(const std::filesystem::path& file, std::size_t recordLength, Mode mode = Mode::ReadWrite);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // ReadWrite creates the file when missing.
    bool Open(const std::filesystem::path& file, std::size_t recordLength, Mode mode = Mode::ReadWrite);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    std::size_t RecordLength() const { return recordLength_; }
    // File length in bytes (0 when closed).
    std::uint64_t SizeBytes() const;
    // Whole records in the file.
    std::uint32_t RecordCount() const;

    // Reads record n (from 1) into `out`. False when the record is not wholly in the file
    // (out then holds what there was) or n < 1.
    bool Get(std::uint32_t n, std::string& out) const;
    // Writes `record` at record n; it must be exactly RecordLength() bytes.
    [[nodiscard]] bool Put(std::uint32_t n, std::string_view record);
    // Forces written records to disk.
    bool Sync();

private:
    int fd_ = -1;
    std::size_t recordLength_ = 0;
};

// Length in bytes of a file, or -1 when it does not exist.
std::int64_t FileLength(const std::filesystem::path& file);

}  // namespace corvadet::platform
