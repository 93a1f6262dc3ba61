/*
 * Sorts the events of a link into those of a running bulk stream and those for the next handler.
 * Wrap sends command frames to OnCommand and bulk frames to OnBulk, and each sets `taken` when the
 * event belongs to the stream. The announcing command has to come first, as it arms the register;
 * until then bulk frames pass on. One State, guarded by its mutex, is shared by the object and the
 * handlers it made, so a test can read results while the link runs.
 */
#include "regsim/bulkstream.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "regsim/wire.h"

namespace corvadet::regsim {

namespace {

struct Register {
    bool armed = false;
    bool acknowledging = false;
    bool ended = false;
    // Counts lost records as well, so a record sent again gets a new number.
    int arrivals = 0;
    std::vector<std::string> records;
    std::vector<std::string> heard;
    std::vector<int> numbers;
    Loss loss;
    int syns = 0;
    int synEveryMs = 0;
};

bool AnnouncesStream(const std::string& body) {
    return body.find("#z") != std::string::npos || body.find("#u") != std::string::npos;
}

// "n;" with digits only: the number frame after a query.
bool NumberFrame(const std::string& body, int& n) {
    // One to six digits before the ";", so the number is at most 999999 and cannot overflow an
    // int. "12;" gives 1, then 12. After a false return `n` may hold a partial value.
    if (body.size() < 2 || body.size() > 7 || body.back() != ';') return false;
    n = 0;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
        n = n * 10 + (body[i] - '0');
    }
    return true;
}

}  // namespace

struct BulkStream::State {
    explicit State(bool line485) : rs485(line485) {}
    const bool rs485;
    mutable std::mutex mutex;
    std::map<int, Register> registers;

    // Expects the caller to hold the mutex, as does OnBulk, which it calls directly; locking again
    // in either would deadlock.
    Reaction OnCommand(int index, const Received& event, bool& taken) {
        Register& reg = registers[index];
        const std::string& body = event.frame.body;
        Reaction reaction;
        int n = 0;
        // On a direct line a record whose frame happens to fit the command
        // checksum as well arrives as a command frame: while the stream runs
        // the number frame is the only command frame it can be.
        if (reg.armed && !rs485 && !NumberFrame(body, n)) {
            if (const std::optional<std::string> data = BulkData(event.raw)) return OnBulk(index, *data, taken);
        }
        if (AnnouncesStream(body)) {
            // A new stream starts from an empty Register, but the loss and busy settings are
            // carried over, since a test makes them before the command arrives.
            const Loss loss = reg.loss;
            const int syns = reg.syns;
            const int every = reg.synEveryMs;
            reg = Register{};
            reg.loss = loss;
            reg.syns = syns;
            reg.synEveryMs = every;
            reg.armed = true;
            // On a 485 line the SYN carries the register's address, counted up from kFirstAddress;
            // on a direct line it has none.
            const std::string syn =
                EncodeControl(kSyn, rs485 ? std::optional<int>(kFirstAddress + index) : std::nullopt);
            for (int i = 0; i < syns; ++i) {
                OutFrame out(syn, false);
                out.raw = true;
                out.afterMs = every;
                reaction.frames.push_back(out);
            }
            taken = true;
        } else if (reg.armed && NumberFrame(body, n)) {
            reg.numbers.push_back(n);
            // Only ever shortens the list: with five records held, "3;" leaves three and "7;"
            // leaves five. Without the test, resize would add empty records.
            if (static_cast<std::size_t>(n) < reg.records.size()) reg.records.resize(static_cast<std::size_t>(n));
            taken = true;
        }
        return reaction;
    }

    Reaction OnBulk(int index, const std::string& data, bool& taken) {
        Register& reg = registers[index];
        Reaction reaction;
        // `taken` stays false, so a bulk frame outside a stream reaches the next handler.
        if (!reg.armed) return reaction;
        taken = true;
        reg.heard.push_back(data);
        // Silence is the rule, for "!", "?" and "*" too; only a record that is kept while
        // acknowledging changes it.
        reaction.answer = Answer::kNone;
        if (data == "!") {
            reg.acknowledging = true;
        } else if (data == "?") {
            char count[16];
            // The remainder keeps the count at five digits: 12 records give "00012", and 100000
            // give "00000".
            std::snprintf(count, sizeof count, "%05d", static_cast<int>(reg.records.size()) % 100000);
            reaction.frames.emplace_back("B99:" + std::string(count));
        } else if (data == "*") {
            reg.ended = true;
            // The records and the frames heard stay readable until the next announcement clears
            // them.
            reg.armed = false;
            reg.acknowledging = false;
        } else {
            ++reg.arrivals;
            // With `every` at 3, arrivals 3 and 6 are dropped; if the third record is sent again
            // as arrival 4, it is kept. A lost record is not acknowledged, even after "!".
            const bool lost = reg.loss.arrivals.contains(reg.arrivals) ||
                              (reg.loss.every > 0 && reg.arrivals % reg.loss.every == 0);
            if (lost) return reaction;
            reg.records.push_back(data);
            if (reg.acknowledging) reaction.answer = Answer::kAck;
        }
        return reaction;
    }
};

BulkStream::BulkStream(bool rs485) : state_(std::make_shared<State>(rs485)) {}

void BulkStream::SetLoss(int registerIndex, Loss loss) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->registers[registerIndex].loss = std::move(loss);
}

void BulkStream::SetBusy(int registerIndex, int syns, int everyMs) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->registers[registerIndex].syns = syns;
    state_->registers[registerIndex].synEveryMs = everyMs;
}

std::vector<std::string> BulkStream::Records(int registerIndex) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Indexing creates an empty entry for a register not seen yet, so the answer is then an empty
    // list.
    return state_->registers[registerIndex].records;
}

std::vector<std::string> BulkStream::Heard(int registerIndex) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->registers[registerIndex].heard;
}

std::vector<int> BulkStream::Numbers(int registerIndex) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->registers[registerIndex].numbers;
}

bool BulkStream::Ended(int registerIndex) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->registers[registerIndex].ended;
}

Handler BulkStream::Wrap(Handler next) const {
    // The handler holds its own reference, so it may outlive the BulkStream.
    std::shared_ptr<State> state = state_;
    return [state, next](const Received& event) -> Reaction {
        bool taken = false;
        Reaction reaction;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (event.kind == EventKind::kFrame) {
                reaction = state->OnCommand(event.registerIndex, event, taken);
            } else if (event.kind == EventKind::kBulkFrame) {
                reaction = state->OnBulk(event.registerIndex, event.frame.body, taken);
            }
        }
        // The lock is released by now, so the next handler may call back into this object without
        // a deadlock.
        if (taken) return reaction;
        return next ? next(event) : Reaction{};
    };
}

}  // namespace corvadet::regsim
