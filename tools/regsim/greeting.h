// The register's side of the greeting, and the bodies of the frames a register
// sends.
//
// A register answers the hello poll of its kind (DC1 for hello type 1, DLE for
// any other type) with its identity answer, an unacknowledged frame whose body
// is "A01", the protocol-level byte, the error and status bits (three digits
// each, ":" between), an optional further number, then four texts: a name, the
// model, the firmware release and a serial number. Everything else the PC
// sends passes on to the next handler (or gets the simulator's default answer:
// ACK for a command frame).
//
// A test makes the register refuse commands with a level the PC does not
// accept (9 on an interactive run, 32 on a batch run), report errors with
// error bits, or stay silent; and sends any register frame it likes with
// Simulator::QueueFrame and the body helpers below.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "regsim/script.h"

namespace corvadet::regsim {

struct Identity {
    int level = 3;       // bits 0-1 both set: commands accepted whatever the rest
    int errorBits = 0;
    int statusBits = 0;
    std::optional<int> number;  // the optional further number
    std::string name = "CASSA 1";
    std::string model = "TRIVALDEJ";
    std::string release = "R022002";
    std::string serial = "SIM00001";
};

// "A01:lll:eee:sss[:nnn]:name:model:release:serial".
std::string IdentityBody(const Identity& identity);

// A request of class B or E: class and code only, such as "B27".
std::string RequestBody(char cls, std::string_view code);

// A data line of class C or F: class, code, ":", key1, ":", key2, ":", data.
std::string DataBody(char cls, std::string_view code, std::string_view key1, std::string_view key2,
                     std::string_view data);

class Greeting {
public:
    Greeting();

    // Thread-safe: a test may change the register between two greetings.
    void SetIdentity(const Identity& identity);
    void SetHelloType(int helloType);
    // A silent register answers no hello poll.
    void SetSilent(bool silent);
    std::size_t IdentitiesSent() const;

    // The simulator's handler: hello polls of the register's kind get the
    // identity answer (unless it is silent); every other event, other polls
    // included, goes to `next`.
    Handler Wrap(Handler next = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvadet::regsim
