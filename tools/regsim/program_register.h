// One register of the simulator program: everything a register does on the
// line, over the memory it keeps.
//
// It greets with its own name ("CASSA " and its number), asks for the records
// of every send and keeps them (memory.h), delivers the tables it keeps on a
// read, delivers reports built from what it holds, keeps a history that grows
// with each closure, and takes direct keys, the keyboard and the bulk streams.
// It counts what it took and delivered for the summary at the end.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "regsim/bulkstream.h"
#include "regsim/directkeys.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/history.h"
#include "regsim/memory.h"

namespace corvadet::regsim {

class ProgramRegister {
public:
    // Register `number` (1 to 16) keeping its tables in `folder`.
    ProgramRegister(int number, std::filesystem::path folder, int helloType);

    // Creates the memory's folder and default tables. False, with the reason, when it cannot.
    bool Prepare(std::string& error) { return memory_.Prepare(error); }
    int Number() const { return number_; }
    const std::filesystem::path& Folder() const { return memory_.Folder(); }

    // The register's handler; `bulk` is the line's bulk stream, shared by its registers.
    Handler Wrap(const BulkStream& bulk);

    // What it took and delivered, by what ("B80 records taken": 5), in name order.
    std::map<std::string, int> Counts() const;

private:
    std::optional<std::vector<DataLine>> Source(const std::string& code, const std::string& item);
    void Sink(const std::string& code, const std::vector<std::string>& answers);
    void Count(const std::string& what, int n);
    void Close();

    const int number_;
    RegisterMemory memory_;
    Greeting greeting_;
    TableExchange exchange_;
    DirectKeys keys_;
    History history_;
    std::vector<HistoryLine> historyLines_;  // as the history holds them
    int closures_ = 0;
    mutable std::mutex countMutex_;
    std::map<std::string, int> counts_;
};

}  // namespace corvadet::regsim
