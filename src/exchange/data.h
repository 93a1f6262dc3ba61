// The data handlers of the table files: the register delivers a table record
// by record (class "C", code = the data code), each handler stores one record
// into the register folder's table file while its read is armed, and the data
// part "*" ends the table.
//
// Every handler stamps the link's last activity and acknowledges the frame
// itself. Its result: kDataNothingMore for a frame that stored nothing or a
// record stored mid-table (a stamps record kDataSaveSettings), kDataTableDone
// at the end of the table (the settings are saved and the window shown
// reloads), kDataMalformed for a data part whose fields cannot be read (no
// ACK: the dispatch refuses the frame). A record that can be read but must not
// be written (a number wider than its field, a record number outside the
// table) is acknowledged, reported with its table and number, and not written.
#pragma once

#include <string_view>

namespace corvadet {

struct DataTable;

// The one handler of every table row (data_tables.h).
int StoreDelivered(const DataTable& table);

int SetDataReparti();        // "07" Reparti.txt
int SetDataOperatori();      // "09" Operatori.txt
int SetDataModPag();         // "11" ModPag.txt
int SetDataScoMag();         // "13" ScoMag.txt
int SetDataCamerieri();      // "15" Camerieri.txt
int SetDataDirPLU();         // "23" DirPLU.txt, saved as DirPLU.txt.bak and recreated at the read's start
int SetDataGrpRep();         // "51" GrpRep.txt
int SetDataBollini();        // "52" Bollini.txt
int SetDataValute();         // "53" Valute.txt
int SetDataIconText();       // "54" IconText.txt, one line of a message per frame
int SetDataTicketAmount();   // "58" TicketAmount.txt
int SetDataClientG();        // "59" ClientG.txt
int SetDataGrpSta();         // "62" GrpSta.txt
int SetDataSubFid();         // "64" SubFid.txt, one loyalty line per frame
int SetDataRepFid();         // "67" RepFid.txt, one loyalty line per frame
int SetDataPrezPeso();       // "68" PrezPeso.txt, the code of a slot
int SetDataCirCli();         // "71" CirCli.txt, a circuit of a slot

}  // namespace corvadet
