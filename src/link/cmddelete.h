// Deletions in the register: PLU items and offers (all, a range, or a list of
// codes given by a batch request's target file), customers, customer groups and
// multiple-function keys. None expects an answer. Those that take a `step` are
// shared: the windows pass RegisterStep::kStartRun (a new run over the enabled
// registers), the batch runner RegisterStep::kNextRegister; the
// multiple-function deletion starts a new run when a window asks. True when
// the (last) template was queued.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/builder.h"

namespace corvadet {

// "#C" (all) or "#L" with a range; one ";" may end the token. With a batch
// request target, one deletion per code listed there (CmdDelArcRequest) instead.
[[nodiscard]] bool CmdDelArc(std::string_view token, RegisterStep step);

// One deletion `token` & code & ":" & code per record of the request target
// (gstrReqFile, records of the PLU file's layout). The whole list is refused,
// nothing queued, when it cannot be read, is empty, holds 128 records or more
// (the queue could not take them), or holds a code that is neither a PLU code
// the register's PLU options allow nor an offer code.
[[nodiscard]] bool CmdDelArcRequest(std::string_view token);

// Customers: "#M" all, "#N" with a range; customer groups: "#F" with a range.
[[nodiscard]] bool CmdDelArcCli(std::string_view token, RegisterStep step);
[[nodiscard]] bool CmdDelClientG(std::string_view token, RegisterStep step);
// Multiple-function keys: "#l" with a range; one ";" may end the token (the
// keys window's deletion carries it into the template).
[[nodiscard]] bool CmdDelFunMul(std::string_view token, RegisterStep step);

// The windows' deletions, each by what it deletes. Codes go as the caller has
// checked them; the ranges' own ";" and ":" are the builders'.
[[nodiscard]] bool CmdDelArcAll(RegisterStep step);  // every PLU item and offer
[[nodiscard]] bool CmdDelArcRange(const std::string& first, const std::string& last, RegisterStep step);  // PLU codes
[[nodiscard]] bool CmdDelOfferteAll(RegisterStep step);
[[nodiscard]] bool CmdDelOfferteRange(std::int32_t first, std::int32_t last, RegisterStep step);  // offer numbers
[[nodiscard]] bool CmdDelArcCliAll(RegisterStep step);
[[nodiscard]] bool CmdDelArcCliRange(const std::string& first, const std::string& last, RegisterStep step);
[[nodiscard]] bool CmdDelClientGRange(const std::string& first, const std::string& last, RegisterStep step);
// Keys `first` to `last`; `separator`: the keys window's own deletion, whose
// token carries the register's separator.
[[nodiscard]] bool CmdDelFunMulRange(std::int16_t first, std::int16_t last, bool separator);

// The PLU options window's deletion in a new run: everything (`all`), else the
// PLU codes `firstPLU` to `lastPLU` when both are given and the offers
// `firstOffer` to `lastOffer` when both are not 0, in one template. False, with
// nothing done, when there is nothing to delete.
struct PLUOfferDeletion {
    bool all = false;
    std::string firstPLU{};
    std::string lastPLU{};
    std::int64_t firstOffer = 0;
    std::int64_t lastOffer = 0;
};
[[nodiscard]] bool CmdDelPLUOffers(const PLUOfferDeletion& deletion);

// The icon bitmap of the register, in a new run.
[[nodiscard]] bool CmdDelIcon();

}  // namespace corvadet
