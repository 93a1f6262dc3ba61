// The register's history (data "00" and "01"): every history frame the
// register delivers is appended to Storico.txt, which grows across reads up to
// its size limit.
#pragma once

namespace corvadet {

// One history frame: its whole body and CR LF appended to Storico.txt, the end
// frame ("*") included, whether or not a history read is pending (only a
// pending read is completed by the end frame). Result 1 at the end of a read
// (the settings, with the history keys, are saved; no window refresh), else -1.
//
// A frame that is not stored (the file is over its limit, or cannot be
// written) is acknowledged all the same, but the history keys stay those of
// the last line stored, so the next read starts at the first line not stored.
// Each read reports the limit once (status text "Errori" "hstlimiterror",
// batch error 010) and a write failure once (the file's name in the progress
// window's errors, batch error 004).
int SetDataStorico();

}  // namespace corvadet
