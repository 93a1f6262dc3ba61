/*
 * One cursor moves through the data from colon to colon, shared by both readers, so calls must
 * follow the field order.
 */
#include "exchange/data_fields.h"

#include "exchange/delivered.h"

namespace corvadet {

bool DataFields::Next(std::string_view& field) {
    const std::size_t end = data_.find(':', at_);
    if (end == std::string_view::npos) return false;
    field = data_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
}

bool DataFields::NextI2(std::int16_t& value) {
    std::string_view field;
    std::int64_t v = 0;
    // A field refused as a number is already consumed, and value stays unchanged.
    if (!Next(field) || !DeliveredNumber(field, IntType::kI2, v)) return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

}  // namespace corvadet
