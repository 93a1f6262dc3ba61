/*
 * Turns the commands the PC sends into a queue of rule copies and works that queue off, one table
 * after another. Wrap's handler gives a frame first to the request under way, if there is one, and
 * otherwise to TakeCommand, which queues a copy of the matching rule for each mapped item.
 * Continue then delivers reads at once but stops at the first send, because the register has to
 * wait for the PC's answers before it goes on. EndSend closes a send and must come before the next
 * Continue. One mutex guards the state, which the exchange shares with its handlers.
 */
#include "regsim/exchange.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "regsim/greeting.h"

namespace corvadet::regsim {

namespace {

struct Rule {
    std::string token;
    TokenKind kind = TokenKind::kSend;
    std::string code;
    TokenOptions options{};
    std::string item;  // the command's item that matched, once taken on

    char Class() const {
        if (options.cls != 0) return options.cls;
        return kind == TokenKind::kRead ? 'C' : 'B';
    }
    // A data part with the rule's trailing fields after it.
    std::string Delivered(std::string data) const {
        // The separator is left out where the data already ends in ":" or is empty. With two
        // trailing fields "a:b" becomes "a:b:0:0", "a:" becomes "a:0:0" and the end line "*"
        // becomes "*:0:0".
        for (int i = 0; i < options.trailingFields; ++i) data += data.empty() || data.back() == ':' ? "0" : ":0";
        return data;
    }
};

constexpr std::string_view kCommandStart = "0;";

}  // namespace

// The member functions take no lock themselves, so the caller must hold the mutex.
struct TableExchange::State {
    mutable std::mutex mutex;
    std::vector<Rule> rules;
    std::map<std::string, std::vector<DataLine>> tables;
    std::string endKey1 = "ZZZZ";
    std::string endKey2 = "ZZ";
    std::map<std::string, std::vector<std::string>, std::less<>> answers;
    std::vector<std::string> commands;
    std::deque<Rule> pending;  // the work of the commands received, in order
    std::string asking;        // the request code whose answer is awaited; empty: none
    Rule askingRule;           // the rule of that request
    std::size_t sendStart = 0; // where the answers of the send under way begin
    TableSource source;
    TableSink sink;

    // The send under way has ended: its answers go to the sink.
    void EndSend() {
        if (sink) {
            const std::vector<std::string>& all = answers[asking];
            // Answers of one code pile up over several sends, so the sink gets just those from
            // sendStart on: with 3 kept before and 2 records plus "*" now, it gets the elements 3
            // and 4.
            const std::size_t from = std::min(sendStart, all.size());
            std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
            if (!sent.empty() && sent.back().starts_with('*')) sent.pop_back();
            sink(asking, sent);
        }
        // Cleared after the sink has had the code; while it is set, Continue takes on nothing.
        asking.clear();
    }

    std::vector<DataLine> LinesOf(const Rule& rule) {
        if (source) {
            if (std::optional<std::vector<DataLine>> kept = source(rule.code, rule.item)) return *std::move(kept);
        }
        // A code without a table gets an empty one here, so its read delivers the end line alone.
        return tables[rule.code];
    }

    // The longest token that starts `item`.
    const Rule* Match(std::string_view item) const {
        const Rule* best = nullptr;
        for (const Rule& rule : rules) {
            // With "&L" and "&L1" both mapped, "&L1:250" goes to "&L1"; of equal tokens the one
            // mapped first wins.
            if (item.starts_with(rule.token) && (best == nullptr || rule.token.size() > best->token.size())) {
                best = &rule;
            }
        }
        return best;
    }

    // Takes on the pending work until a table is asked for: the frames to send.
    std::vector<OutFrame> Continue() {
        std::vector<OutFrame> frames;
        // For "0;&M;*G;&I" the first call returns the "&M" lines and the request for "*G"; "&I"
        // stays queued until that send has ended.
        while (asking.empty() && !pending.empty()) {
            // A copy, since pop_front destroys the queued rule.
            const Rule rule = pending.front();
            pending.pop_front();
            if (rule.kind != TokenKind::kRead) {
                asking = rule.code;
                askingRule = rule;
                sendStart = answers[asking].size();
                frames.emplace_back(RequestBody(rule.Class(), rule.code));
                break;
            }
            for (const DataLine& line : LinesOf(rule)) {
                frames.emplace_back(DataBody(rule.Class(), rule.code, line.key1, line.key2, rule.Delivered(line.data)));
            }
            frames.emplace_back(DataBody(rule.Class(), rule.code, endKey1, endKey2, rule.Delivered("*")));
        }
        return frames;
    }

    // A command frame: its mapped tokens become pending work.
    bool TakeCommand(std::string_view body) {
        if (!body.starts_with(kCommandStart)) return false;
        bool any = false;
        std::string_view rest = body.substr(kCommandStart.size());
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view item = rest.substr(0, end);
            if (const Rule* rule = Match(item)) {
                // The queue holds copies, so a later Map, which may move the rules in memory, does
                // not disturb work already taken on.
                pending.push_back(*rule);
                pending.back().item = item;
                any = true;
            }
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        if (any) commands.emplace_back(body);
        return any;
    }
};

TableExchange::TableExchange() : state_(std::make_shared<State>()) {}

void TableExchange::Map(std::string token, TokenKind kind, std::string code, TokenOptions options) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->rules.push_back({std::move(token), kind, std::move(code), options, {}});
}

void TableExchange::SetTable(const std::string& code, std::vector<DataLine> lines) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->tables[code] = std::move(lines);
}

void TableExchange::SetTableData(const std::string& code, const std::vector<std::string>& dataParts) {
    std::vector<DataLine> lines;
    for (const std::string& data : dataParts) lines.push_back(DataLine{.data = data});
    // SetTable takes the lock itself; holding it here as well would deadlock.
    SetTable(code, std::move(lines));
}

void TableExchange::SetEndKeys(std::string key1, std::string key2) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->endKey1 = std::move(key1);
    state_->endKey2 = std::move(key2);
}

void TableExchange::Keep(TableSource source, TableSink sink) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->source = std::move(source);
    state_->sink = std::move(sink);
}

std::vector<std::string> TableExchange::Answers(std::string_view code) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    const auto it = state_->answers.find(code);
    return it == state_->answers.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> TableExchange::Commands() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->commands;
}

// Forgets what was received and drops a send under way without calling the sink. The rules,
// tables, end keys, source and sink stay.
void TableExchange::Clear() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answers.clear();
    state_->commands.clear();
    state_->pending.clear();
    state_->asking.clear();
}

Handler TableExchange::Wrap(Handler next) const {
    // The handler holds its own share of the state, so it may outlive the exchange.
    return [state = state_, next = std::move(next)](const Received& event) {
        if (event.kind == EventKind::kFrame) {
            std::unique_lock<std::mutex> lock(state->mutex);
            // While a record is asked for, the PC's frame is its answer.
            if (!state->asking.empty()) {
                state->answers[state->asking].push_back(event.frame.body);
                if (state->askingRule.kind == TokenKind::kAskOnce || event.frame.body.starts_with('*')) {
                    state->EndSend();
                    return Reaction{Answer::kDefault, state->Continue()};
                }
                // Any other answer is one record, and the same request asks for the next.
                return Reaction{Answer::kDefault, {OutFrame{RequestBody(state->askingRule.Class(), state->asking)}}};
            }
            if (state->TakeCommand(event.frame.body)) return Reaction{Answer::kDefault, state->Continue()};
        }
        // The lock ended with the block above, so the next handler runs without it.
        return next ? next(event) : Reaction{};
    };
}

}  // namespace corvadet::regsim
