// The records a simulated register keeps, as the register sees them.
//
// Written from the register's side of the line and on purpose sharing nothing
// with the program's exchange code: a register takes the fields of the PC's
// answers to its record requests (class B, or E for the advertising lines) in
// the order the PC sends them, keeps each record as named fields, and delivers
// its records (class C, or F) in the order the PC reads them. Where the two
// orders differ, or the register delivers fields the PC never sent, the tables
// say so, so that a program that sends or reads a field in the wrong place
// gets it back in the wrong place.
//
// Field names are the register parameters (P120, P121A ...) where the record
// holds parameters, plain words elsewhere.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet::regsim {

// How the records of a table are taken and delivered.
enum class TableKind {
    kFields,     // one answer is one record; one delivered line per record
    kBlock,      // one record, the whole block of parameters; asked for once
    kFunctions,  // multiple-function keys: a head line and one line per used step
};

// A table the register keeps.
struct TableLayout {
    std::string_view name;  // its file in the register's folder is <name>.txt
    TableKind kind = TableKind::kFields;
    // The fields naming a record (none for a block); records are kept and
    // delivered in their order, numbers by value.
    std::vector<std::string_view> key;
};

// What the register takes from the PC's answers to one request code.
struct TakenLayout {
    std::string_view token;    // the command token of the send ("*F")
    std::string_view request;  // the request code ("80")
    std::string_view table;
    // The fields of an answer, in the order the PC sends them. An answer with
    // fewer fields leaves the rest out of the record; text beyond the last
    // field belongs to it (a text may hold ":").
    std::vector<std::string_view> fields;
    char cls = 'B';                 // 'E' for the advertising lines
    bool closedFields = false;      // every field of an answer is followed by ":"
};

// What the register delivers for one data code.
struct DeliveredLayout {
    std::string_view token;  // the command token of the read ("&L"); a range may follow it
    std::string_view data;   // the data code ("07")
    std::string_view table;
    // The fields of a delivered line, each closed by ":". A name the record
    // does not hold is delivered as 0; "-" is a field the PC reads past (0);
    // a name ending in "?" is delivered only when the record holds it, and
    // ends the line when it does not.
    std::vector<std::string_view> fields;
    char cls = 'C';        // 'F' for the advertising lines
    int trailing = 0;      // fields after every data part, the end line's included
};

std::span<const TableLayout> Tables();
std::span<const TakenLayout> TakenLayouts();
std::span<const DeliveredLayout> DeliveredLayouts();

const TableLayout* FindTable(std::string_view name);
const TakenLayout* FindTaken(std::string_view request);
const DeliveredLayout* FindDelivered(std::string_view data);

// Multiple-function keys: the head of a key and its steps (function 0: unused).
inline constexpr std::string_view kFunctionsTable = "functions";
// PLU items and offers, one archive by code; customers by code.
inline constexpr std::string_view kItemsTable = "items";
inline constexpr std::string_view kCustomersTable = "customers";
inline constexpr std::string_view kDepartmentsTable = "departments";

}  // namespace corvadet::regsim
