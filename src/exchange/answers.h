// The answer builders of the request codes: the register asks for the next
// record of a table (class "B", code = the request code), the builder returns
// the answer record that goes back as one data frame.
//
// Tables sent in full ("51" to "53", "58", "62", "63", "66", "68", "82", "83",
// "86", "88") share one algorithm over a table of their differences
// (answers_full.cpp). The first request after a send was queued (file word -1)
// starts the table again at its first record, opens the file and sets the
// progress range; every request answers the next record; past the last one the
// answer is "*", the file is closed, the counter set back and the command's
// answer counted once. A request while no send is armed (file word -2) is
// answered "*" and nothing else happens.
//
// A record that cannot be read ends the table with "*" at once, is reported
// with its table and number, and leaves the command to its time-out (which
// closes the file).
#pragma once

#include <string>

namespace corvadet {

// Tables sent in full.
std::string AnsGrpRep();         // "51"
std::string AnsBollini();        // "52"
std::string AnsValute();         // "53"
std::string AnsTicketAmount();   // "58"
std::string AnsGrpSta();         // "62"
std::string AnsCirCli();         // "63"
std::string AnsRResto();         // "66"
std::string AnsPrezPeso();       // "68"
std::string AnsCamerieri();      // "82"
std::string AnsOperatori();      // "83"
std::string AnsModPag();         // "86"
std::string AnsScoMag();         // "88"

// Tables answered line by line, by range or through a file object.
std::string AnsIconText();       // "54": one line of one icon message per request
std::string AnsClientG();        // "59": the customer groups of ClientG.txt
std::string AnsSubFid();         // "64": the three loyalty lines of SubFid.txt
std::string AnsRepFid();         // "67": three lines per department of the range
std::string AnsReparti();        // "80": the departments of the range
std::string AnsPLU();            // "81": the PLU items of the range, checked (answers_plu.cpp)
std::string AnsOfferte();        // "84": the offers of the range, checked
std::string AnsClienti();        // "70": the customers of the range (answers_clienti.cpp)

// Answers of one frame.
std::string AnsZero01();         // "01": "0;"
std::string AnsChiusura();       // "45": the closing data kept in Chiusura.txt, "0;"
std::string AnsEmpty60();        // "60": the empty answer
std::string AnsEmpty61();        // "61": the empty answer
std::string AnsStoricoRange();   // "90": where the register starts its history

}  // namespace corvadet
