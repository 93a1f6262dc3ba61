// A valid PLU item for the bulk sends: the code and price given, department
// `dept`, the description "ITEM " and the code, every other field 0 but G 1.
#pragma once

#include <string>

#include "store/records.h"

namespace corvadet::test {

inline PLURec PluItem(const std::string& code, int price, const std::string& dept = "001") {
    PLURec rec;
    rec.Set(PLURec::code, code);
    rec.Set(PLURec::A, std::to_string(price));
    rec.Set(PLURec::B, dept);
    rec.Set(PLURec::C, "ITEM " + code);
    rec.Set(PLURec::D, "0");
    rec.Set(PLURec::E, "0");
    rec.Set(PLURec::F, "0");
    rec.Set(PLURec::G, "1");
    rec.Set(PLURec::H, "0");
    rec.Set(PLURec::Ea, "0");
    rec.Set(PLURec::Eb, "0");
    rec.Set(PLURec::lineEnd, "\r\n");
    return rec;
}

}  // namespace corvadet::test
