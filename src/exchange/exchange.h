// The table exchange handlers: the answers to the register's record requests,
// the storing of the records it delivers, and the report receivers.
#pragma once

namespace corvadet {

// Makes these handlers the link's registry of answer and data handlers (one row
// per class and code). The entry routine calls it once; so do the test fixtures.
void InstallExchangeHandlers();

}  // namespace corvadet
