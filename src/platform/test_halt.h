// A stop a test can ask for, to kill the program at a known point of its work
// rather than after a guessed time.
#pragma once

#include <string_view>

namespace corvadet::platform {

// With CORVADET_TEST_HALT=<point>:<n>:<file> in the environment, the n-th time
// the program passes `point` it creates <file> and then waits there until the
// test removes that file (having changed what it wanted meanwhile) or kills
// it. Without that variable (every real run), nothing.
void HaltHereForTest(std::string_view point);

}  // namespace corvadet::platform
