// One register of the simulator program: everything a register does on the
// line, over the memory it keeps.
//
// It greets with its own name ("CASSA " and its number), asks for the records
// of every send and keeps them (memory.h, by the layouts of layouts.h),
// delivers the tables it keeps on a read, deletes and clears what the PC's
// deletions name, keeps the items of the fast PLU stream and the records of
// the icon stream, delivers reports built from what it holds (zeroed totals
// stay at zero), hands the PC its closing data after a closure, and keeps a
// history that grows with each closure and remembers how far it has been
// read. Its tables, direct keys and history live in its folder. It counts what it took and delivered for the summary at
// the end.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "regsim/bulkstream.h"
#include "regsim/directkeys.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/history.h"
#include "regsim/memory.h"

namespace corvadet::regsim {

class ProgramRegister {
public:
    // The firmware release the register reports in its identity answer.
    static constexpr std::string_view kRelease = "R022002";

    // Register `number` (1 to 16) keeping its memory in `folder`.
    ProgramRegister(int number, std::filesystem::path folder, int helloType);

    // Creates the folder and reads what an earlier run left there. False, with
    // the reason, when it cannot.
    bool Prepare(std::string& error);
    int Number() const { return number_; }
    const std::filesystem::path& Folder() const { return memory_.Folder(); }

    // The register's handler; `bulk` is the line's bulk stream, shared by its
    // registers, and must outlive the handler.
    Handler Wrap(const BulkStream& bulk);

    // What it took, delivered and deleted, by what ("B80 (departments)
    // records taken": 5), in name order.
    std::map<std::string, int> Counts() const;

private:
    std::optional<std::vector<DataLine>> Source(const std::string& code, const std::string& item);
    std::vector<DataLine> Report(const std::string& code);
    void Sink(const std::string& code, const std::vector<std::string>& answers);
    void Act(std::string_view item);
    void NoteStream(const std::string& body);
    void KeepStream(const std::vector<std::string>& records);
    // The closure: its line in the history; the result is its closing data.
    std::string Close();
    void KeepHistory();
    void KeepKeys();
    void KeepZeroed();
    void Count(const std::string& what, int n);

    const int number_;
    RegisterMemory memory_;
    Greeting greeting_;
    TableExchange exchange_;
    DirectKeys keys_;
    History history_;
    std::map<int, std::string> keptKeys_;  // the direct keys as last written to the folder
    std::size_t keptReadPosition_ = 0;
    std::string stream_;                   // the stream announced: "#z" or "#u" and its number
    std::set<std::string> zeroed_;         // reports whose totals were zeroed, kept in the folder
    int closures_ = 0;
    bool closingAsked_ = false;            // the closing data wait for the PC's answer
    mutable std::mutex countMutex_;
    std::map<std::string, int> counts_;
};

}  // namespace corvadet::regsim
