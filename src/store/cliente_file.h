// A customer file held open under a file number (core/filenums.h), so that a
// caller reading record by record, or a transfer, keeps only the number.
#pragma once

#include "core/filenums.h"
#include "platform/recordfile.h"

#include <cstdint>
#include <filesystem>

namespace corvadet {

struct ClienteFile : NumberedFile {
    platform::RecordFile file;
    std::filesystem::path path;
    // Record used by the next read or write that names no record: the first right
    // after opening, then the one after the record last read or written.
    std::uint32_t nextRecord = 1;
};

// The open customer file of that number; nullptr when the number names none.
ClienteFile* FindClienteFile(std::int16_t number);

}  // namespace corvadet
