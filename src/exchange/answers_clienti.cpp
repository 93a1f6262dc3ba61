// The customers the register asks for ("70"): a range of records of Clienti.txt,
// one customer per request, through the customer file manager in the register's
// record version.
//
// Every field goes out trimmed and followed by ":", so the answer ends with ":"
// in every version (the fields of versions 3 and 4 only above protocol level 0):
// the register, like the conversion of delivered customers, reads a field only
// up to its closing ":". Nothing checks a customer before it is sent, so each
// field is cleaned here: ":" and ";" would end a field or the command on the
// register's side, and a control byte is no text the register can print.
#include <cstdint>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/text.h"
#include "exchange/answers.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/clientm.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kFileClienti = "Clienti.txt";

std::string WireCustomerField(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ':' || c == ';' || b < 32 || b == 127) c = ' ';
    }
    return Trim(text);
}

std::string CustomerAnswer(const ClientM& customers, std::int16_t level) {
    const ClienteRecord* rec = customers.Record();
    if (rec == nullptr) return {};
    std::string answer;
    for (CliField field : rec->Layout().formatted) answer += WireCustomerField(customers.Get(field)) + ":";
    if (level > 0)
        for (CliField field : rec->Layout().extension) answer += WireCustomerField(customers.Get(field)) + ":";
    return answer;
}

std::string EndOfCustomers(std::int16_t& word, ClientM& customers) {
    CmdRunState& s = gRunState;
    EndTransferDisplay();
    customers.CloseFile(word);
    word = -2;
    s.gnTxCliCur = s.gnTxCliFrom;
    s.glTxCliLast = s.gnTxCliTo;
    DecAnsPending();
    return "*";
}

}  // namespace

std::string AnsClienti() {
    CmdRunState& s = gRunState;
    const ConfigLevel& level = ConfigLevel::Instance();
    ClientM customers;
    customers.CliType(level.GetClientType(gnCassaAttiva));
    StampLinkActivity();
    std::int16_t& word = s.gnFileTxClienti;
    if (word == -2) return "*";
    const auto path = TableFilePath(kFileClienti);
    customers.SetFile(path, true);
    if (word == -1) {
        ShowTransferStatus("56");
        SetPGBTotal(0);
        const std::int16_t num = customers.OpenFile(path);
        if (num < 0) {
            ReportUnreadRecord(kFileClienti, s.gnTxCliCur);
            EndTransferDisplay();
            return "*";
        }
        word = num;
        // Counted after the open, which may have upgraded the file to longer records.
        if (s.glTxCliLast == -1) s.glTxCliLast = customers.nCliNum();
        SetPGBRange(s.gnTxCliCur, s.glTxCliLast + 1);
    }
    if (s.glTxCliLast == -1) s.glTxCliLast = customers.nCliNum();
    if (s.gnTxCliCur > s.glTxCliLast) return EndOfCustomers(word, customers);
    IncPGBValue();
    std::string line;
    if (!customers.ReadRec(word, line, s.gnTxCliCur)) {
        ReportUnreadRecord(kFileClienti, s.gnTxCliCur);
        return EndOfCustomers(word, customers);
    }
    customers.SetRecord(line);
    IncPGBTotal();
    ++s.gnTxCliCur;
    return CustomerAnswer(customers, level.GetProtoLevel(gnCassaAttiva));
}

}  // namespace corvadet
