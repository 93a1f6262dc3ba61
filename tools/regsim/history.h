// The register's history, which the PC reads from where its last read ended:
// on the history command ("#P") the register asks with request "90" where to
// start; the PC answers the keys (address and page) of the last line it has,
// "key1:key2;#H;", "XXXX:XX;#H;" for the whole history, or "****:**;#H;" for
// the lines no read has delivered yet. The register then delivers, as data
// "00" or "01" lines, every line after the one with those keys (every line
// when it holds none with them), or after the last line delivered before, and
// the end line "*" with the keys "ZZZZ" and "ZZ". Every read moves the read
// position to the end. Every other event goes on to the next handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "regsim/script.h"

namespace corvadet::regsim {

struct HistoryLine {
    std::string code = "00";  // "00" or "01"
    std::string key1;
    std::string key2;
    std::string data;
};

class History {
public:
    History();

    // Thread-safe: a test may change the register between commands.
    // The lines; the read position stays (at most at the end).
    void SetLines(std::vector<HistoryLine> lines);
    // Lines the register adds (a closure).
    void Append(const std::vector<HistoryLine>& lines);
    std::vector<HistoryLine> Lines() const;
    // How many lines, from the first, reads have delivered.
    std::size_t ReadPosition() const;
    void SetReadPosition(std::size_t position);
    // How many history lines the reads have delivered, the end lines not counted.
    std::size_t Delivered() const;
    // The next read delivers at most `lines` lines and then falls silent, its
    // end line unsent: the register was switched off in the middle of it.
    void CutNextReadAfter(std::size_t lines);
    // The PC's answers to the register's requests "90", in order.
    std::vector<std::string> StartAnswers() const;

    Handler Wrap(Handler next = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvadet::regsim
