// The register's programming parameters and the small tables the PC keeps in
// memory rather than in table files: the settings record gCassaConf (Cassa.txt),
// the capability record's current sizes (VEKCassa.txt), the receipt lines, the
// icon periods, the operator and waiter cards and the advertising lines.
//
// Answers (the register asks, class "B", or "E" code "01"):
//  - one frame per request, the block's values joined by ":" with nothing after
//    the last, taken from gCassaConf as it is when the request arrives; the
//    command's answer is counted once per request;
//  - the receipt lines, the icon periods and the advertising lines one group
//    per request, then "*", which counts the command's answer.
// Texts go as held (never trimmed) except that ":" and ";" become blanks, so a
// text can never split a field or end the register's statement.
//
// Data (the register delivers, class "C", or "F" code "01"): each handler reads
// the whole frame before it stores anything, so a frame that cannot be read
// (kDataMalformed: refused with NAK, the register sends it again) changes
// nothing. Texts stored in gCassaConf have CR and LF blanked: Cassa.txt keeps
// one value per line. Nothing is written here; the end frame's result
// kDataTableDone makes the dispatch save Cassa.txt and VEKCassa.txt. The
// advertising lines are the exception: their end frame writes VEKAdvertise.txt.
#pragma once

#include <string>

namespace corvadet {

// ---- One-frame answers --------------------------------------------------------
std::string AnsCommConf();        // "72" link settings
std::string AnsOpGen();           // "76" general options
std::string AnsScontrinoP020();   // "75" receipt options P020
std::string AnsScontrinoP030();   // "74" receipt options P030
std::string AnsGlbCassa1();       // "87" register-wide settings
std::string AnsGlbCassa2();       // "55" register-wide settings, second set
std::string AnsOpeCamCli1();      // "73" operator, waiter and customer options
std::string AnsOpeCamCli2();      // "77" the same, second set
std::string AnsPLUConf();         // "78" PLU archive settings
std::string AnsScoMagConf();      // "69" discount options
std::string AnsScoMagConf2();     // "57" discount options, second set
std::string AnsTabIva();          // "89" VAT rates

// ---- Answers in several frames -------------------------------------------------
std::string AnsIntScontrino();    // "85" receipt header and footer lines
std::string AnsIconePeriodo();    // "50" icon periods
std::string AnsAdvertise();       // class "E" "01" advertising lines

// ---- Delivered parameters --------------------------------------------------------
int SetDataCommConf();            // "24" link settings, and the RS-485 mode
int SetDataOpGen();               // "28" general options
int SetDataTabIva();              // "14" VAT rates
int SetDataScontrinoP020();       // "27" receipt options P020
int SetDataScontrinoP030();       // "26" receipt options P030
int SetDataGlbCassa1();           // "12" register-wide settings
int SetDataGlbCassa2();           // "55" register-wide settings, second set
int SetDataOpeCamCli1();          // "25" operator, waiter and customer options
int SetDataOpeCamCli2();          // "29" the same, second set
int SetDataPLUConf();             // "78" PLU archive settings
int SetDataScoMagConf();          // "69" discount options
int SetDataScoMagConf2();         // "70" discount options, second set
int SetDataConfiguration();       // "57" the capability record's current sizes
int SetDataIntScontrino();        // "10" receipt header and footer lines
int SetDataIconePeriodo();        // "50" icon periods
int SetDataCardOpe();             // "60" operator card
int SetDataCardCam();             // "61" waiter card
int SetDataAdvertise();           // class "F" "01" advertising lines

}  // namespace corvadet
