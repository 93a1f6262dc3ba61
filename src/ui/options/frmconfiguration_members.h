// The sixteen table sizes of the memory partition window, in the order of the
// capability record (and of the register's answer and of the keys written):
// each with its controls, the count it sets and the table files made anew
// with default records when the size changes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/vekcassaconfig.h"

namespace corvadet::ui {

struct frmConfigurationMember {
    std::string_view name;  // the range's key prefix, objNumPlu ...
    NumRange VEKCassaConfig::*range;
    std::string_view table;  // the controls' names end in it: txt, sh and lbl & table
    // The 16-bit count the size sets on saving; none when null.
    std::int16_t* count = nullptr;
    // The PLU count (32-bit) in place of a 16-bit one.
    bool pluCount = false;
    // The creators of its table files, in order; null when none.
    std::array<void (*)(), 2> creators{};
    // Place in the order the table files are made anew (0 first); -1: none.
    int recreateRank = -1;
};

inline constexpr std::size_t kPartitionMembers = 16;

// The sixteen members in record order.
const std::array<frmConfigurationMember, kPartitionMembers>& PartitionMembers();

// True when `value` fits the count the member sets (or it sets none).
bool PartitionSizeFits(const frmConfigurationMember& member, std::int32_t value);

// The count the member sets (if any) takes `value`, when it fits.
void SetPartitionCount(const frmConfigurationMember& member, std::int32_t value);

}  // namespace corvadet::ui
