// Answer dispatch: ParseFrame hands every register frame whose checksum holds
// to the handler of its answer class, with the body (class letter, two-digit
// code, separator, data) and the code already taken.
//
// Stand-in until the dispatch by request and data code is built: no code has a
// handler yet, so each class does what it does for a code without one. Class
// A acknowledges every code but "01" (an identity answer outside a greeting:
// nothing sent, -1); classes B, C, E and F acknowledge and refresh
// gLink.sngLastTime, C, E and F then give -1 (nothing more to do).
// Results: the result of the frame sent, or of the data handler.
#pragma once

#include <string>

namespace corvadet {

int GestAnsA(const std::string& body, const std::string& code);
int GestAnsB(const std::string& body, const std::string& code);
int GestAnsC(const std::string& body, const std::string& code);
int GestAnsE(const std::string& body, const std::string& code);
int GestAnsF(const std::string& body, const std::string& code);

}  // namespace corvadet
