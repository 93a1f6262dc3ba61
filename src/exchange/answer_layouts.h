// The answer layouts of the request codes whose records follow the common
// pattern: the fields of each answer in wire order, from the record types of
// the table store. A reader can hold each line against the table of answers.
#pragma once

#include "exchange/answer_wire.h"
#include "store/records.h"

namespace corvadet::answer_layouts {

using K = WireKind;

// "51", "62", "82": number; name.
inline constexpr WireField kNumNome[] = {
    {K::kNumber, NumNomeRec::number},
    {K::kTrimmed, NumNomeRec::name},
};

// "52": number; P430; four pairs of the 6-character value and P432.
inline constexpr WireField kBollini[] = {
    {K::kNumber, BollinoRec::number},  {K::kNumber, BollinoRec::P430},
    {K::kNumber, BollinoRec::P431, 0}, {K::kNumber, BollinoRec::P432, 0},
    {K::kNumber, BollinoRec::P431, 1}, {K::kNumber, BollinoRec::P432, 1},
    {K::kNumber, BollinoRec::P431, 2}, {K::kNumber, BollinoRec::P432, 2},
    {K::kNumber, BollinoRec::P431, 3}, {K::kNumber, BollinoRec::P432, 3},
};

// "53": number; exchange rate; P532; P531 name.
inline constexpr WireField kValute[] = {
    {K::kNumber, ValutaRec::number},
    {K::kRate, ValutaRec::P530},
    {K::kTrimmed, ValutaRec::P532},
    {K::kTrimmed, ValutaRec::P531},
};

// "54": message number; line number 1 to 5; the line's text; icon number.
inline constexpr WireField kIconText[] = {
    {K::kTrimmed, TestoIconeRec::number},
    {K::kLineNumber, -1, 0, "0", 1},
    {K::kTrimmed, TestoIconeRec::Linea, kLineElement},
    {K::kTrimmed, TestoIconeRec::NIcona},
};

// "58": payment number plus 5; ticket number and amount as stored.
inline constexpr WireField kTicketAmount[] = {
    {K::kNumber, TicketAmountRec::payment, 0, "0", 5},
    {K::kStored, TicketAmountRec::ticket},
    {K::kStored, TicketAmountRec::amount},
};

// "59": group code; description (the group as ClientGroupsM reads it).
inline constexpr WireField kClientG[] = {
    {K::kNumber, ClientGroupFileRec::code},
    {K::kTrimmed, ClientGroupFileRec::description},
};

// "63": the record number itself; Circolarita; LineaFid. A circuit code of
// digits goes as seven; one holding "*" (or none) as it stands.
inline constexpr WireField kCirCli[] = {
    {K::kRecordNumber, -1, 0, "00"},
    {K::kMaskedCode, CirCliRec::Circolarita, 0, "0000000"},
    {K::kNumber, CirCliRec::LineaFid},
};

// "64" and "67" after their own leading fields: one loyalty line.
inline constexpr WireField kFidLine[] = {
    {K::kNumber, FidLineRec::Tipo},
    {K::kNumber, FidLineRec::Calcolo},
    {K::kNumber, FidLineRec::Step, 0, "00000000"},
    {K::kNumber, FidLineRec::Step, 1, "00000000"},
    {K::kNumber, FidLineRec::Soglia, 0, "00000000"},
    {K::kNumber, FidLineRec::Soglia, 1, "00000000"},
    {K::kNumber, FidLineRec::Valore, 0, "00000000"},
    {K::kNumber, FidLineRec::Valore, 1, "00000000"},
};
// The leading fields: "64" the line index; "67" the department, then the line index.
inline constexpr WireField kSubFidHead[] = {{K::kLineNumber}};
inline constexpr WireField kRepFidHead[] = {{K::kRecordNumber}, {K::kLineNumber}};

// "66": number; pieces.
inline constexpr WireField kRResto[] = {
    {K::kNumber, RRestoRec::number},
    {K::kNumber, RRestoRec::pieces, 0, "000"},
};

// "68": the record number itself; Codice.
inline constexpr WireField kPrezPeso[] = {
    {K::kRecordNumber, -1, 0, "00"},
    {K::kNumber, PrzPesoRec::Codice, 0, "00000000"},
};

// "80": the department number; P120; the flags and values, P121B last although
// the record keeps it right after P121A.
inline constexpr WireField kReparti[] = {
    {K::kRecordNumber},           {K::kTrimmed, RepartoRec::P120}, {K::kNumber, RepartoRec::P121A},
    {K::kNumber, RepartoRec::P123}, {K::kNumber, RepartoRec::P122},  {K::kNumber, RepartoRec::P124},
    {K::kNumber, RepartoRec::P125}, {K::kNumber, RepartoRec::P130},  {K::kNumber, RepartoRec::P126},
    {K::kNumber, RepartoRec::P132}, {K::kNumber, RepartoRec::P127},  {K::kNumber, RepartoRec::P128},
    {K::kNumber, RepartoRec::P129}, {K::kNumber, RepartoRec::P121B},
};

// "83": number; P320C; P320S; P321 name; the six P322.
inline constexpr WireField kOperatori[] = {
    {K::kNumber, OpeRec::number},     {K::kNumber, OpeRec::P320C},     {K::kNumber, OpeRec::P320S},
    {K::kTrimmed, OpeRec::P321},      {K::kNumber, OpeRec::P322, 0},   {K::kNumber, OpeRec::P322, 1},
    {K::kNumber, OpeRec::P322, 2},    {K::kNumber, OpeRec::P322, 3},   {K::kNumber, OpeRec::P322, 4},
    {K::kNumber, OpeRec::P322, 5},
};

// "86": number; P521; P522; P523; P520 name; P524.
inline constexpr WireField kModPag[] = {
    {K::kNumber, ModPagRec::number}, {K::kNumber, ModPagRec::P521},  {K::kTrimmed, ModPagRec::P522},
    {K::kTrimmed, ModPagRec::P523},  {K::kTrimmed, ModPagRec::P520}, {K::kTrimmed, ModPagRec::P524},
};

// "88": number; P421; the two 8-character amounts; P420 description.
inline constexpr WireField kScoMag[] = {
    {K::kNumber, ScoMagRec::number}, {K::kNumber, ScoMagRec::P421},  {K::kTrimmed, ScoMagRec::P423},
    {K::kTrimmed, ScoMagRec::P422},  {K::kTrimmed, ScoMagRec::P420},
};

}  // namespace corvadet::answer_layouts
