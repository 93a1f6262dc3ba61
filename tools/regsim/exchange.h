// The register's side of a table exchange, driven by the commands the PC sends.
//
// A command frame ("0;" and its tokens separated by ";") names what the
// register is to do by its tokens; a token-to-code map, which the tests fill,
// says what each token means:
//  - kSend: the PC sends a table. The register asks for its records with class
//    B requests of the code, one after each answer, until the PC answers "*";
//    the answers are kept in order ("*" included).
//  - kAskOnce: the register asks once for a block of parameters; the PC's one
//    answer is kept and ends the send.
//  - kRead: the register delivers the table (or report) of the code: one class
//    C frame per line of its plain-data table, then the end line, whose data
//    part is "*".
// A token's options name another class (requests of class E, deliveries of
// class F, as the advertising lines go) and the fields a register puts after
// every data part of a table, the end line's included (the link settings carry
// two the PC does not read).
// A token is matched at the start of a command's item, so "&L" matches
// "&L1:250". Several mapped tokens in one command run one after another.
// Everything else passes on to the next handler.
//
// A register that keeps its tables (the simulator program) plugs in a source
// and a sink: the source gives the lines of a read when it is delivered, the
// sink takes the records of a send once the send has ended.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regsim/script.h"

namespace corvadet::regsim {

enum class TokenKind { kSend, kAskOnce, kRead };

struct TokenOptions {
    char cls = 0;            // the class of the requests or deliveries; 0: B or C
    int trailingFields = 0;  // fields after every data part delivered
};

// One line a register delivers: its two keys and its data part.
struct DataLine {
    std::string key1 = "0001";
    std::string key2 = "01";
    std::string data;
};

// The lines of a read of data code `code` for the command's item `item` (such
// as "&L1:30"); nullopt: those SetTable gave.
using TableSource =
    std::function<std::optional<std::vector<DataLine>>(const std::string& code, const std::string& item)>;
// The PC's answers to one send of request code `code`, the end "*" left out.
using TableSink = std::function<void(const std::string& code, const std::vector<std::string>& answers)>;

class TableExchange {
public:
    TableExchange();

    // Thread-safe: a test may fill the register between commands.
    void Map(std::string token, TokenKind kind, std::string code, TokenOptions options = {});
    // The lines delivered for data code `code`; the end line follows them.
    void SetTable(const std::string& code, std::vector<DataLine> lines);
    // The same from data parts alone, with the default keys.
    void SetTableData(const std::string& code, const std::vector<std::string>& dataParts);
    // The keys of the end line (by default "ZZZZ" and "ZZ", which the PC does
    // not take as an address to start a history from).
    void SetEndKeys(std::string key1, std::string key2);
    // Called on the simulator's thread, with the exchange's lock held: neither may
    // call back into this exchange.
    void Keep(TableSource source, TableSink sink);

    // The PC's answers to the requests of `code`, in order, "*" included.
    std::vector<std::string> Answers(std::string_view code) const;
    // The commands the register acted on, in order.
    std::vector<std::string> Commands() const;
    void Clear();

    // The simulator's handler: acts on the commands and answers of the exchange;
    // every other event goes to `next`.
    Handler Wrap(Handler next = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvadet::regsim
