// The register's direct PLU keys, which the PC reads and sends as a table whose
// content the register keeps and changes:
//  - the read ("&l") delivers one data "23" line per key holding a PLU code,
//    "code:key:", in key order, then the end line "*";
//  - a send ("*i") asks for the keys with request "71", one after each answer,
//    until the PC answers "*"; an answer "code:" frees the key holding that
//    code, "code:key" puts the code on that key.
// Every other event goes on to the next handler.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "regsim/script.h"

namespace corvadet::regsim {

class DirectKeys {
public:
    DirectKeys();

    // Thread-safe: a test may change the register between commands.
    // Key number -> PLU code; a key not in the map holds none.
    void SetKeys(std::map<int, std::string> keys);
    std::map<int, std::string> Keys() const;
    // Only the next `sends` send commands are asked for; later ones are only
    // acknowledged (a register that goes silent). Negative: every one.
    void AnswerSends(int sends);
    // False: a read is only acknowledged, the register delivers nothing.
    void AnswerReads(bool answer);
    // The PC's answers to the requests, in order, "*" included.
    std::vector<std::string> Answers() const;

    Handler Wrap(Handler next = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvadet::regsim
