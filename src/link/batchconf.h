// The batch configuration: the setup folder, link settings and model of an
// unattended run, and its request list.
//
// Stand-in until the batch configuration is built: LoadBatchSetup reads nothing
// and succeeds; LoadBatchConf reads no request, says on standard error that batch
// requests are not run by this build and marks the run as failed (gbBatchErrRaised).
#pragma once

namespace corvadet {

// A history read was requested; the end of the run copies the history.
inline bool gbLoadStorico = false;

inline void ResetBatchRun() { gbLoadStorico = false; }

// Setup files, link settings and register model of the run, from the switches
// and the batch configuration file. False when the batch setup cannot be read.
bool LoadBatchSetup();

// Error log, semaphore, base folder, global settings and the request list. True
// when at least one request was read.
bool LoadBatchConf();

}  // namespace corvadet
