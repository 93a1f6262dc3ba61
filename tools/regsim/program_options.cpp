/*
 * Turns the simulator's command line into a ProgramOptions and supplies the help text. One pass
 * over argv handles each option, sending numeric values through a range check, and stops at the
 * first error. Register numbers are gathered on the side and converted to the line's zero-based
 * indexes only after the whole command line has been accepted.
 */
#include "regsim/program_options.h"

#include <cstdlib>
#include <string_view>

namespace corvadet::regsim {

namespace {

// A whole number from lo to hi, or false.
bool Number(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // Refuses text with no digits, such as "abc", and text with a tail, such as "12x". A value too
    // large for long comes back from strtol as the type's limit, which the range check then
    // refuses. On failure out keeps its old value.
    if (end == text || *end != '\0' || n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

// The defaults and limits named in this text are plain words, so a change to the initializers in
// ProgramOptions or to the ranges in the parser has to be repeated here.
const char* ProgramHelp() {
    return "usage: regsim [--folder DIR] [--rs485] [--register N]... [--hello-type T] [--answer-ms M]\n"
           "              [--bit-rate B] [--join-ack] [--ack-delay-ms M]\n"
           "\n"
           "A simulated register on a pseudo-terminal. It prints the two setup.ini lines that make\n"
           "the pseudo-terminal the program's port 1 ([Ports], COM1=...), then one line per message\n"
           "it receives, and on Ctrl-C a summary of what it received and sent.\n"
           "\n"
           "  --folder DIR     the register's memory: one file per table it keeps (departments.txt,\n"
           "                   items.txt ...), its direct keys and its history, kept from one run to\n"
           "                   the next; with several registers, DIR/N for register N. Without it a\n"
           "                   temporary folder, removed at the end.\n"
           "  --rs485          an RS-485 line: frames carry the register's address\n"
           "  --register N     the register to answer as, 1 to 16 as the program's /a counts them\n"
           "                   (default 1): the register whose config.ini [Casse] number is N-1;\n"
           "                   given several times (with --rs485), several registers on one line,\n"
           "                   each greeting as \"CASSA N\"\n"
           "  --hello-type T   the hello poll it answers, as the register folder's Cassa.txt\n"
           "                   [Communication] hellotype says: DC1 for 1 (the default), DLE for\n"
           "                   any other\n"
           "  --answer-ms M    the register's answer time (default 0)\n"
           "  --bit-rate B     pace the line at B bit/s (default: as fast as the pseudo-terminal)\n"
           "  --join-ack       write the ACK and the register's next frame in one write, with no\n"
           "                   gap between them\n"
           "  --ack-delay-ms M send each ACK M ms late (past the program's wait for it: 5000 on a\n"
           "                   direct line); a repeat of a frame already taken is acknowledged\n"
           "                   again and counted once\n"
           "  --help           this text\n"
           "\n"
           "Sends are asked for record by record and kept in the folder; reads deliver what it keeps;\n"
           "deletions (#C, #L, #M, #N, #l, #F) remove what they name; the fast PLU stream's items\n"
           "join the PLU items, the icon stream goes into iconN.bin; reports give fixed figures\n"
           "(zero once zeroed); the history grows with each closure and remembers how far it\n"
           "has been read; after a closure (#Z) the register hands over its closing data.\n";
}

// Options are written to out as they are met, so after a false return it may be partly filled.
// --help only sets a flag and parsing goes on: "--help --foo" still fails.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& out, std::string& error) {
    // Kept apart from out.registers so that given numbers replace the default instead of joining
    // it: "--register 3 --register 5" gives 3 and 5, not 1, 3 and 5.
    std::vector<int> registers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // final else, which is why that message covers both cases.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--rs485") {
            out.line.rs485 = true;
        } else if (arg == "--register" && hasValue) {
            int n = 0;
            ok = Number(argv[++i], 1, 16, n);
            // A refused number is added as 0, but the !ok return below leaves before the list is
            // used.
            registers.push_back(n);
        } else if (arg == "--hello-type" && hasValue) {
            ok = Number(argv[++i], 0, 32767, out.helloType);
        } else if (arg == "--answer-ms" && hasValue) {
            ok = Number(argv[++i], 0, 60000, out.line.answerMs);
        } else if (arg == "--bit-rate" && hasValue) {
            ok = Number(argv[++i], 1, 10000000, out.line.bitRate);
        } else if (arg == "--join-ack") {
            out.line.joinAck = true;
        } else if (arg == "--ack-delay-ms" && hasValue) {
            ok = Number(argv[++i], 0, 60000, out.line.ackDelayMs);
        } else if (arg == "--folder" && hasValue) {
            out.folder = argv[++i];
            // An empty path means a temporary folder to the rest of the program, so it can't be
            // given explicitly.
            ok = !out.folder.empty();
        } else {
            error = "unknown option or missing value: " + std::string(arg);
            return false;
        }
        if (!ok) {
            // Here i already points at the value while arg still names the option: "--register 17"
            // reports "bad value for --register: 17".
            error = "bad value for " + std::string(arg) + ": " + argv[i];
            return false;
        }
    }
    if (!registers.empty()) out.registers = registers;
    // The line counts registers from 0: numbers 3, 5 and 1 become registerIndex 2 and
    // moreRegisters 4 and 0. front() needs a non-empty list, which the default of one register
    // provides when no --register is given.
    out.line.registerIndex = out.registers.front() - 1;
    // Cleared first so that indexes already in out don't pile up when it is parsed into again.
    out.line.moreRegisters.clear();
    for (std::size_t k = 1; k < out.registers.size(); ++k) out.line.moreRegisters.push_back(out.registers[k] - 1);
    return true;
}

}  // namespace corvadet::regsim
