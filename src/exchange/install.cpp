// The registry rows of the exchange handlers: class and code, then the handler.
#include "exchange/exchange.h"

#include "exchange/answers.h"
#include "exchange/data.h"
#include "exchange/history.h"
#include "exchange/keys.h"
#include "exchange/params.h"
#include "exchange/reports.h"
#include "exchange/staging.h"
#include "link/handlers.h"

namespace corvadet {

namespace {

// clang-format off
const HandlerRow kRows[] = {
    // Class B: the register asks for the next record of a table.
    {'B', "01", AnsZero01, nullptr},
    {'B', "45", AnsChiusura, nullptr},
    {'B', "51", AnsGrpRep, nullptr},
    {'B', "52", AnsBollini, nullptr},
    {'B', "53", AnsValute, nullptr},
    {'B', "54", AnsIconText, nullptr},
    {'B', "56", AnsFunMul, nullptr},
    {'B', "58", AnsTicketAmount, nullptr},
    {'B', "59", AnsClientG, nullptr},
    {'B', "60", AnsEmpty60, nullptr},
    {'B', "61", AnsEmpty61, nullptr},
    {'B', "62", AnsGrpSta, nullptr},
    {'B', "63", AnsCirCli, nullptr},
    {'B', "64", AnsSubFid, nullptr},
    {'B', "66", AnsRResto, nullptr},
    {'B', "67", AnsRepFid, nullptr},
    {'B', "68", AnsPrezPeso, nullptr},
    {'B', "70", AnsClienti, nullptr},
    {'B', "71", AnsDirPLU, nullptr},
    {'B', "79", AnsTastiera, nullptr},
    {'B', "80", AnsReparti, nullptr},
    {'B', "81", AnsPLU, nullptr},
    {'B', "82", AnsCamerieri, nullptr},
    {'B', "84", AnsOfferte, nullptr},
    {'B', "83", AnsOperatori, nullptr},
    {'B', "86", AnsModPag, nullptr},
    {'B', "88", AnsScoMag, nullptr},
    {'B', "90", AnsStoricoRange, nullptr},
    // Class C: the register delivers a line of its history.
    {'C', "00", nullptr, SetDataStorico},
    {'C', "01", nullptr, SetDataStorico},
    // Class C: the register delivers a report line.
    {'C', "02", nullptr, SetRptReparti},
    {'C', "03", nullptr, SetRptIVA},
    {'C', "04", nullptr, SetRptPLU},
    {'C', "05", nullptr, SetRptOperatori},
    {'C', "06", nullptr, SetRptCamerieri},
    {'C', "19", nullptr, SetRptValute},
    {'C', "21", nullptr, SetRptOraria},
    {'C', "22", nullptr, SetRptFinanziario},
    {'C', "30", nullptr, SetRptClienti},
    {'C', "31", nullptr, SetRptFatture},
    {'C', "32", nullptr, SetRptBollini},
    {'C', "33", nullptr, SetRptTavoli},
    {'C', "34", nullptr, SetRptTicketAmount},
    {'C', "35", nullptr, SetRptClientG},
    {'C', "63", nullptr, SetDataClientChipCard},
    // Class C: the register delivers a record of a table file.
    {'C', "07", nullptr, SetDataReparti},
    {'C', "08", nullptr, SetDataPLU},
    {'C', "09", nullptr, SetDataOperatori},
    {'C', "11", nullptr, SetDataModPag},
    {'C', "13", nullptr, SetDataScoMag},
    {'C', "15", nullptr, SetDataCamerieri},
    {'C', "16", nullptr, SetDataClienti},
    {'C', "20", nullptr, SetDataTastiera},
    {'C', "23", nullptr, SetDataDirPLU},
    {'C', "51", nullptr, SetDataGrpRep},
    {'C', "52", nullptr, SetDataBollini},
    {'C', "53", nullptr, SetDataValute},
    {'C', "54", nullptr, SetDataIconText},
    {'C', "56", nullptr, SetDataFunMul},
    {'C', "58", nullptr, SetDataTicketAmount},
    {'C', "59", nullptr, SetDataClientG},
    {'C', "62", nullptr, SetDataGrpSta},
    {'C', "64", nullptr, SetDataSubFid},
    {'C', "67", nullptr, SetDataRepFid},
    {'C', "68", nullptr, SetDataPrezPeso},
    {'C', "71", nullptr, SetDataCirCli},
    // Parameter blocks and in-memory tables: the register asks for them...
    {'B', "50", AnsIconePeriodo, nullptr},
    {'B', "55", AnsGlbCassa2, nullptr},
    {'B', "57", AnsScoMagConf2, nullptr},
    {'B', "69", AnsScoMagConf, nullptr},
    {'B', "72", AnsCommConf, nullptr},
    {'B', "73", AnsOpeCamCli1, nullptr},
    {'B', "74", AnsScontrinoP030, nullptr},
    {'B', "75", AnsScontrinoP020, nullptr},
    {'B', "76", AnsOpGen, nullptr},
    {'B', "77", AnsOpeCamCli2, nullptr},
    {'B', "78", AnsPLUConf, nullptr},
    {'B', "85", AnsIntScontrino, nullptr},
    {'B', "87", AnsGlbCassa1, nullptr},
    {'B', "89", AnsTabIva, nullptr},
    {'E', "01", AnsAdvertise, nullptr},
    // ...and delivers them.
    {'C', "10", nullptr, SetDataIntScontrino},
    {'C', "12", nullptr, SetDataGlbCassa1},
    {'C', "14", nullptr, SetDataTabIva},
    {'C', "24", nullptr, SetDataCommConf},
    {'C', "25", nullptr, SetDataOpeCamCli1},
    {'C', "26", nullptr, SetDataScontrinoP030},
    {'C', "27", nullptr, SetDataScontrinoP020},
    {'C', "28", nullptr, SetDataOpGen},
    {'C', "29", nullptr, SetDataOpeCamCli2},
    {'C', "50", nullptr, SetDataIconePeriodo},
    {'C', "55", nullptr, SetDataGlbCassa2},
    {'C', "57", nullptr, SetDataConfiguration},
    {'C', "60", nullptr, SetDataCardOpe},
    {'C', "61", nullptr, SetDataCardCam},
    {'C', "69", nullptr, SetDataScoMagConf},
    {'C', "70", nullptr, SetDataScoMagConf2},
    {'C', "78", nullptr, SetDataPLUConf},
    {'F', "01", nullptr, SetDataAdvertise},
};
// clang-format on

}  // namespace

// Passes on the whole table, which has static storage and lives as long as the program. A handler
// is chosen by class and code together, and each pair appears once. The code alone is not enough:
// "71" is the direct keys in class B but the loyalty circuits in class C. Rows of class B and E
// fill the answer slot and leave the data slot null; rows of class C and F do the reverse. Both
// history codes share one handler. Rows are grouped by purpose and not sorted by code, so a new
// one belongs with its group.
void InstallExchangeHandlers() { InstallHandlerRows(kRows); }

}  // namespace corvadet
