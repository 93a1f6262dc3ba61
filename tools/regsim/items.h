// The register's side of the PLU item, offer and customer transfers, on the
// table exchange's tokens: a send of PLU items ("*G"), offers ("*L") or
// customers ("*M") makes the register ask for records ("81", "84", "70") until
// the PC answers "*"; a read of the PLU archive ("&M") delivers the test's
// "08" lines, a read of the customers ("&I") the test's "16" lines, each with
// the two fields the register puts after a customer, the end line's included.
#pragma once

#include "regsim/exchange.h"

namespace corvadet::regsim {

void MapItemTransfers(TableExchange& exchange);

}  // namespace corvadet::regsim
