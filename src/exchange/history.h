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
// Each line is appended whole: the unfinished last line an append cut short by
// a kill left behind is cut off first (history_position.h says why the read
// position then stays in step with the file). A frame that is not stored (a
// read begun over the limit, or a file that cannot be written) is refused
// with NAK, as the register takes an ACK for a line delivered, and the history
// keys stay those of the last line stored, so the next read starts at the
// first line not stored.
// Each read reports the limit once (status text "Errori" "hstlimiterror",
// batch error 010). A line that cannot be stored, or whose position cannot be
// kept, gives one line naming that file (the progress window's errors, batch
// error 004), ends the register's work in a batch run, and the read stores
// nothing after it, so no line is stored after one that is missing.
int SetDataStorico();

}  // namespace corvadet
