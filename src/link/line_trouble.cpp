/*
 * Keeps one record of the latest kind of line trouble and a count for each kind, fed by the Note
 * functions. DescribeNoAnswer turns it into a failure text without changing it; a good answer or a
 * new command resets it whole.
 */
#include "link/line_trouble.h"

#include <cstdint>

#include "core/text.h"

namespace corvadet {

namespace {

enum class Trouble { kNone, kRefused, kGarbled };

struct LineTrouble {
    Trouble last = Trouble::kNone;
    int refusals = 0;
    int garbled = 0;
};

LineTrouble gTrouble;

std::string Times(int n, const char* one, const char* many) {
    return Format(static_cast<std::int64_t>(n), "0") + " " + (n == 1 ? one : many);
}

}  // namespace

void NoteFrameRefused() {
    gTrouble.last = Trouble::kRefused;
    ++gTrouble.refusals;
}

void NoteFrameGarbled() {
    gTrouble.last = Trouble::kGarbled;
    ++gTrouble.garbled;
}

void NoteAnsweredWell() { gTrouble = LineTrouble{}; }

void ForgetLineTrouble() { gTrouble = LineTrouble{}; }

std::string DescribeNoAnswer(double seconds) {
    // The latest trouble alone picks the text: after two refusals and one garbled frame it reads
    // "(1 failed its checksum or broke off)" and the refusals go unmentioned.
    switch (gTrouble.last) {
        case Trouble::kRefused:
            return "the register refused the program's frame " + Times(gTrouble.refusals, "time", "times") + " (NAK)";
        case Trouble::kGarbled:
            return "the register's frames arrived garbled (" +
                   Times(gTrouble.garbled, "failed its checksum or broke off", "failed their checksum or broke off") +
                   ")";
        case Trouble::kNone:
            break;
    }
    return "no answer for " + FormatDecimal(seconds, "0.0", '.') + " s";
}

}  // namespace corvadet
