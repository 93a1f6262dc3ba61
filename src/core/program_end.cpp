/*
 * Passes a request to end the program to the installed handler, or to std::exit when there is
 * none.
 */
#include "core/program_end.h"

#include <cstdlib>
#include <utility>

namespace corvadet {

namespace {

ProgramEndHandler& Handler() {
    // Built on first use, so it exists whenever a handler is installed.
    static ProgramEndHandler handler;
    return handler;
}

}  // namespace

void RequestProgramEnd(int status) {
    if (Handler()) {
        Handler()(status);
        return;
    }
    std::exit(status);
}

void SetProgramEndHandler(ProgramEndHandler handler) { Handler() = std::move(handler); }

}  // namespace corvadet
