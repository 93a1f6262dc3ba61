// The PLU items and offers a simulated register keeps, in the program's own
// PLU.txt and Offerte.txt (89-byte records sorted by code).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "regsim/exchange.h"

namespace corvadet::regsim {

// Puts the items of a send ("code:price:department:description:D:E:F:G[:H]")
// into `file`, replacing those of the same code; the number stored.
int StoreItems(const std::filesystem::path& file, const std::vector<std::string>& answers);

// The PLU archive as a register delivers it: the items of every file, one
// line each, with all eleven fields closed by ":".
std::vector<DataLine> DeliverItems(const std::vector<std::filesystem::path>& files);

}  // namespace corvadet::regsim
