// A batch request that asks for the register's identity gets the identity body
// written to its target file.
//
// Stand-in until the batch request targets are built: writes nothing.
#pragma once

namespace corvadet {

// Batch runs only: when the running request asked for the identity, writes
// gstrIdentBody as one line to the request's target file and clears the ask.
void WriteIdentToTarget();

}  // namespace corvadet
