// The batch error codes a run wrote to its error log.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace corvadet::test {

// The codes of the batch error log `log`, in order, as "[011]", "[255-089]" ...
inline std::vector<std::string> LoggedCodesIn(const std::filesystem::path& log) {
    std::vector<std::string> codes;
    const std::string text = ReadFile(log);
    for (std::size_t at = text.find(" ["); at != std::string::npos; at = text.find(" [", at + 1))
        codes.push_back(text.substr(at + 1, text.find(']', at) - at));
    return codes;
}

}  // namespace corvadet::test
