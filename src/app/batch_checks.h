// The checks a batch run makes before it runs anything: a setup that would run
// nothing must never end as a success a shop's monitoring reads as "done".
// Each gives the lines for standard error (each ending in a line break), or
// nothing when the run may go on.
#pragma once

#include <string>

namespace corvadet {

// A file of the command line as a line names it: a relative name with the
// folder the run started in, where it was looked for ("b.ini (in /srv/shop/run)").
std::string WithItsFolder(const std::string& file);

// "/t" names no register model the program knows: the model message in the
// language of the run (config.ini [Generiche] langfile of the data folder,
// when there is one), then where the models are listed.
std::string ModelProblem();

// The data folder ([Casse] path of the batch configuration, or the current
// directory) or its config.ini is not there, or config.ini is saved in an
// encoding that cannot be read (UTF-16: every key would read as missing, and
// no register as enabled).
std::string DataFolderProblem();

// Takes the data folder's lock (corvadet.lock in the data folder, see
// core/datafolder_lock.h) for the rest of the process: a second job, or the
// windows, on the folder would write its tables and settings at once. The
// line naming the lock and its holder (another job, or the windows) when it
// is held, or why the lock cannot be made.
std::string DataFolderLockProblem();

// The batch configuration holds no request to run (LoadBatchConf read none):
// the configuration and the section and key it looked for.
std::string RequestListProblem();

// No register of the data folder's config.ini takes part in the run
// (configured and enabled, by config.ini or by "/e").
bool AnyRegisterTakesPart();
std::string NoRegisterLine();

}  // namespace corvadet
