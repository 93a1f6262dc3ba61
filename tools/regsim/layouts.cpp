/*
 * Describes the register's tables as constant data: which tables there are and what their keys
 * are, the records the PC sends for them, and the records the register delivers. The two record
 * lists name their table by its text name, which FindTable turns into the table's entry, so a name
 * must be spelled alike in all three. The directions have separate lists because their codes
 * overlap: "70" asks for customers in one and delivers discount types in the other. Two tables
 * break the pairing: "items" is filled by two sends, PLU items and offers, and "change_float" has
 * a send but no delivery.
 */
#include "regsim/layouts.h"

namespace corvadet::regsim {

namespace {

using K = TableKind;

const TableLayout kTables[] = {
    {"departments", K::kFields, {"number"}},
    {"department_loyalty", K::kFields, {"department", "line"}},
    {"subtotal_loyalty", K::kFields, {"line"}},
    {"customer_circuits", K::kFields, {"slot"}},
    {"discounts", K::kFields, {"number"}},
    {"stamps", K::kFields, {"number"}},
    {"items", K::kFields, {"code"}},
    {"customers", K::kFields, {"code"}},
    {"currencies", K::kFields, {"number"}},
    {"change_float", K::kFields, {"number"}},
    {"icon_texts", K::kFields, {"message", "line"}},
    {"keyboard", K::kFields, {"level", "position"}},
    {"operators", K::kFields, {"number"}},
    {"payment_modes", K::kFields, {"number"}},
    {"ticket_amounts", K::kFields, {"payment", "ticket"}},
    {"department_groups", K::kFields, {"number"}},
    {"statistics_groups", K::kFields, {"number"}},
    {"customer_groups", K::kFields, {"code"}},
    {"functions", K::kFunctions, {"number"}},
    {"waiters", K::kFields, {"number"}},
    {"price_weight", K::kFields, {"slot"}},
    {"receipt_lines", K::kFields, {"type"}},
    {"icon_periods", K::kFields, {"period"}},
    {"advertising", K::kFields, {"line"}},
    {"discount_options", K::kBlock, {}},
    {"discount_types", K::kBlock, {}},
    {"receipt_options", K::kBlock, {}},
    {"receipt_options_2", K::kBlock, {}},
    {"operator_options", K::kBlock, {}},
    {"customer_options", K::kBlock, {}},
    {"register_options", K::kBlock, {}},
    {"register_options_2", K::kBlock, {}},
    {"general_options", K::kBlock, {}},
    {"vat_rates", K::kBlock, {}},
    {"link_settings", K::kBlock, {}},
    {"plu_options", K::kBlock, {}},
};

// The loyalty line of a department or of the subtotal: type, calculation, two
// steps, two thresholds, two values.
#define LOYALTY_LINE "Tipo", "Calcolo", "Step1", "Step2", "Soglia1", "Soglia2", "Valore1", "Valore2"
// These field lists are macros because they are pasted into the braces of both a taken and a
// delivered layout; one edit changes both directions. The order is that of the record, not of the
// numbers in the names: here "P123" comes before "P122", and "P121B" is the fourteenth and last
// field, far from "P121A", the third. Sorting the names would attach values to the wrong fields.
#define DEPARTMENT                                                                                             \
    "number", "P120", "P121A", "P123", "P122", "P124", "P125", "P130", "P126", "P132", "P127", "P128", "P129", \
        "P121B"
// Ten fields: the key, three single ones and then a run of six whose suffix counts from 1 to 6.
#define OPERATOR "number", "P320C", "P320S", "P321", "P322_1", "P322_2", "P322_3", "P322_4", "P322_5", "P322_6"
// After the key and one single field come four pairs, each "P431" followed by the "P432" of the
// same suffix. The pair with suffix 3 therefore takes the seventh and eighth fields of the record.
#define STAMP                                                                                                    \
    "number", "P430", "P431_1", "P432_1", "P431_2", "P432_2", "P431_3", "P432_3", "P431_4", "P432_4"
// The values for rolling and blinking alternate and are not grouped: both timeouts, both
// repetitions, both lengths, then both messages. Both layouts that use this list also name their
// own class, "E" for the requests and "F" for the deliveries, in place of the usual one.
#define ADVERTISING_LINE                                                                                        \
    "line", "Modo", "TimeoutRolling", "TimeoutBlinking", "RepetitionRolling", "RepetitionBlinking", \
        "LengthRolling", "LengthBlinking", "MessageRolling", "MessageBlinking"
// Nineteen fields and no key, as this is a parameter block. The "P019" names do not stand
// together: two are the third and fourth fields, while "P019_2" closes the record. "P214_P215" is
// a single name and so stands for one field.
#define GENERAL_OPTIONS                                                                                          \
    "P042", "P110", "P019", "P019_1", "P015", "P040", "P012", "P017", "P213", "P214_P215", "P915", "P216", "P041", \
        "P601_date", "P312", "P630", "P348_0", "P348_1", "P019_2"

// The PC's answers to the register's record requests.
const TakenLayout kTaken[] = {
    {"*F", "80", "departments", {DEPARTMENT}},
    {"^e", "67", "department_loyalty", {"department", "line", LOYALTY_LINE}},
    {"^d", "64", "subtotal_loyalty", {"line", LOYALTY_LINE}},
    {"^f", "63", "customer_circuits", {"slot", "Circolarita", "LineaFid"}},
    {"*Y", "88", "discounts", {"number", "P421", "P423", "P422", "P420"}},
    {"*Q", "52", "stamps", {STAMP}},
    // PLU items and offers: H only from a register whose PLU record has it.
    {"*G", "81", "items", {"code", "A", "B", "C", "D", "E", "F", "G", "H"}},
    {"*L", "84", "items", {"code", "A", "B", "C", "D", "E", "F", "G", "H"}},
    // A customer: the eight fields of every record, the further ones of the
    // longer records only on the extended protocol.
    {"*M",
     "70",
     "customers",
     {"code", "desc1", "desc2", "pricelist", "vat", "function", "credit", "flag", "group", "desc3", "desc4",
      "taxcode", "loyaltyline", "points"},
     'B',
     true},
    {"*P", "53", "currencies", {"number", "P530", "P532", "P531"}},
    {"^b", "66", "change_float", {"number", "value"}},
    {"*Z", "54", "icon_texts", {"message", "line", "text", "icon"}},
    {"*y", "79", "keyboard", {"type", "level", "position", "function"}},
    {"*H", "83", "operators", {OPERATOR}},
    {"*U", "86", "payment_modes", {"number", "P521", "P522", "P523", "P520", "P524"}},
    // The payment number comes increased by 5.
    {"*a", "58", "ticket_amounts", {"payment", "ticket", "amount"}},
    {"*O", "51", "department_groups", {"number", "name"}},
    {"^i", "62", "statistics_groups", {"number", "name"}},
    {"*o", "59", "customer_groups", {"code", "description"}},
    // Multiple-function keys: "1:number:code:flags", then "2:number:step:function" per used step.
    {"*l", "56", "functions", {}},
    {"*J", "82", "waiters", {"number", "name"}},
    {"^g", "68", "price_weight", {"slot", "Codice"}},
    {"*T", "85", "receipt_lines", {"type", "line1", "line2", "line3"}},
    {"*N", "50", "icon_periods", {"period", "icon", "start", "end"}},
    {"*d", "01", "advertising", {ADVERTISING_LINE}, 'E'},
    // Parameter blocks, asked for once.
    {"*m", "57", "discount_types", {"P4111_1", "P4111_2", "P4111_3", "P4111_4", "P4111_5", "P4111_6"}},
    {"*W", "69", "discount_options", {"P4101A", "P4101B"}},
    {"*s", "74", "receipt_options", {"P030", "P032", "P031", "P033", "P030_1"}},
    {"*r", "75", "receipt_options_2", {"P020A", "P020B", "P020C", "P020D"}},
    {"*p", "73", "operator_options", {"P310", "P311"}},
    {"*v", "77", "customer_options", {"P050P", "P050", "P050C"}},
    {"*V", "55", "register_options_2", {"P514", "P515", "P516", "P517"}},
    {"*X", "87", "register_options", {"P511", "P512", "spare", "P510", "P513", "P518", "P519"}},
    {"*t", "76", "general_options", {GENERAL_OPTIONS}},
    {"*I", "89", "vat_rates", {"VAT1", "VAT2", "VAT3", "VAT4", "VAT5"}},
    {"*n",
     "72",
     "link_settings",
     {"P914", "P922N", "P922F", "P922S", "P921", "P920", "P923", "P910", "P930", "P013", "P681S", "P913", "P911",
      "P681C", "P911_2", "P681F"}},
    {"*z", "78", "plu_options", {"P210", "P211", "P212"}},
};

// The register's deliveries.
const DeliveredLayout kDelivered[] = {
    {"&L", "07", "departments", {DEPARTMENT}},
    {"^E", "67", "department_loyalty", {"department", "line", LOYALTY_LINE}},
    {"^D", "64", "subtotal_loyalty", {"line", LOYALTY_LINE}},
    {"^F", "71", "customer_circuits", {"slot", "Circolarita", "LineaFid"}},
    {"&R", "13", "discounts", {"number", "P421", "P423", "P422", "P420"}},
    {"&r", "52", "stamps", {STAMP}},
    // The PLU archive: items and offers with every field of the record.
    {"&M", "08", "items", {"code", "A", "B", "C", "D", "E", "F", "G", "H", "Ea", "Eb"}},
    // Two fields the PC does not read follow every customer.
    {"&I",
     "16",
     "customers",
     {"code", "desc1", "desc2", "pricelist", "vat", "function", "credit", "flag", "group?", "desc3?", "desc4?",
      "taxcode?", "loyaltyline?", "points?"},
     'C',
     2},
    {"&s", "53", "currencies", {"number", "P530", "P532", "P531"}},
    {"&Z", "54", "icon_texts", {"message", "line", "text", "icon"}},
    {"&k", "20", "keyboard", {"type", "level", "position", "function"}},
    {"&N", "09", "operators", {OPERATOR}},
    {"&P", "11", "payment_modes", {"number", "P521", "P522", "P523", "P520", "P524"}},
    {"&a", "58", "ticket_amounts", {"payment", "ticket", "amount"}},
    {"&p", "51", "department_groups", {"number", "name"}},
    {"^L", "62", "statistics_groups", {"number", "name"}},
    {"&b", "59", "customer_groups", {"code", "description"}},
    // Multiple-function keys: "1:number:code:flags:", then "2:step:function:" per used step.
    {"&H", "56", "functions", {}},
    {"&K", "15", "waiters", {"number", "name"}},
    {"^G", "68", "price_weight", {"slot", "Codice"}},
    {"&O", "10", "receipt_lines", {"type", "line1", "line2", "line3?"}},
    {"&i", "50", "icon_periods", {"period", "icon", "start", "end"}},
    {"&d", "01", "advertising", {ADVERTISING_LINE}, 'F'},
    {"&f", "70", "discount_types", {"P4111_1", "P4111_2", "P4111_3", "P4111_4", "P4111_5", "P4111_6"}},
    {"&T", "69", "discount_options", {"P4101A", "P4101B"}},
    {"&q", "26", "receipt_options", {"P030", "P032", "P031", "P033", "P030_1"}},
    {"&t", "27", "receipt_options_2", {"P020A", "P020B", "P020C", "P020D"}},
    {"&o", "25", "operator_options", {"P310", "P311"}},
    {"&v", "29", "customer_options", {"P050P", "P050", "P050C"}},
    {"&S", "55", "register_options_2", {"P514", "P515", "P516", "P517"}},
    {"&Q", "12", "register_options", {"P511", "P512", "-", "P510", "P513", "P518", "P519"}},
    {"&u", "28", "general_options", {GENERAL_OPTIONS}},
    {"&W", "14", "vat_rates", {"VAT1", "VAT2", "VAT3", "VAT4", "VAT5"}},
    // The link settings: four fields and then two more that the PC reads past
    // between P681S and P681C; the register's number before P911.
    {"&m",
     "24",
     "link_settings",
     {"P914", "P922N", "P922F", "P922S", "P921", "P920", "P923", "P910", "P930", "P013", "P681S", "-", "-", "-",
      "-", "P681C", "-", "-", "P913", "P911", "P911_2?", "P681F?"},
     'C',
     2},
    {"&z", "78", "plu_options", {"P210", "P211", "P212"}},
};

#undef LOYALTY_LINE
#undef DEPARTMENT
#undef OPERATOR
#undef STAMP
#undef ADVERTISING_LINE
#undef GENERAL_OPTIONS

}  // namespace

// The three spans look straight into the constant arrays above. Nothing is copied, and they stay
// valid for as long as the program runs.
std::span<const TableLayout> Tables() { return kTables; }
std::span<const TakenLayout> TakenLayouts() { return kTaken; }
std::span<const DeliveredLayout> DeliveredLayouts() { return kDelivered; }

// Compares whole names, so "receipt_options" does not find "receipt_options_2". The result points
// into the constant array and must not be freed; it is null for an unknown name, which the caller
// has to check.
const TableLayout* FindTable(std::string_view name) {
    for (const TableLayout& t : kTables) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

// Looks up by the request code, not by the command token: "81" and "84" find two different layouts
// that both fill "items". The codes in this list are unique, so stopping at the first match loses
// nothing; a new entry that repeats a code would never be found.
const TakenLayout* FindTaken(std::string_view request) {
    for (const TakenLayout& t : kTaken) {
        if (t.request == request) return &t;
    }
    return nullptr;
}

// Looks up by the data code of a delivered line. A code from a request must not be passed here:
// customer circuits are asked for with "63" but delivered as "71", so "63" gives null, and "70"
// would give the discount types in place of the customers. As in the other list, each code occurs
// once.
const DeliveredLayout* FindDelivered(std::string_view data) {
    for (const DeliveredLayout& d : kDelivered) {
        if (d.data == data) return &d;
    }
    return nullptr;
}

}  // namespace corvadet::regsim
