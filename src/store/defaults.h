// The default contents of the table files of the working register folder.
//
// One creator per table writes records 1 to N (N from the table sizes of the
// register, or fixed) with the defaults of the register's family and model;
// records beyond N of a longer existing file stay as they were. The new content
// replaces the file in one step, so a failure leaves the old file whole. A
// creator fails silently: the register-folder loading calls them for every
// missing table and goes on.
#pragma once

namespace corvadet {

class TableRecord;

// Three loyalty lines of zeros into the nested field `fidField` of `rec`, as a
// new department and the subtotal start.
void SetZeroLoyaltyLines(TableRecord& rec, int fidField);

void CreateReparti();
void CreateRepFid();
void CreateSubFid();
void CreateCirCli();
// Without sample data (gbFillSample) only makes sure PLU.txt exists; with it writes
// the sample items 1 to glNumPLU. Always the working folder's PLU.txt.
void CreatePLU();
// Without sample data only makes sure Offerte.txt exists; with it the offers 1 to 50.
void CreateOfferte();
void CreateDirPLU();
// Payment names from section "18" of the language file.
void CreateModPag();
void CreateTicketAmount();
void CreateIconText();
void CreateValute();
void CreateRResto();
void CreateScoMag();
void CreateBollini();
void CreateOperatori();
void CreateCamerieri();
void CreateGrpRep();
void CreateGrpSta();
// Groups 1 to gnNumClientGroups: code "000" and a blank description, as
// ClientGroupsM stores a group.
void CreateClientG();
void CreateFunMul();
void CreatePrezPeso();

// Upgrades an Operatori.txt of the older 57-byte records to 58-byte records (the
// operator code widened to three digits), keeping the old file as OpeTmp.txt.
// True when the file is current, empty or missing (nothing to do) or has been
// converted. Only a genuine old file is converted: record 1 ends in CR LF at 57
// bytes and not at 58, and the length is a whole number of 57-byte records; then
// gnNumOperatori records, or as many as the file holds if fewer, are converted. A
// file of any other shape is left untouched and gives false, after the box
// "ConvertOperatori - ..." in an interactive run.
[[nodiscard]] bool ConvertOperatori();

}  // namespace corvadet
