/*
 * Answers the reading and sending of direct keys from a map of key number to code. A read command
 * gets the whole map as data frames. A send command starts an exchange: the register requests, the
 * PC answers, each answer changes the map and brings the next request, until an answer starting
 * with "*" ends it. The `asking` flag carries the exchange from one frame to the next, and the
 * state is shared under one mutex with the wrapped handlers.
 */
#include "regsim/directkeys.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

#include "regsim/commands.h"
#include "regsim/greeting.h"

namespace corvadet::regsim {

namespace {

constexpr std::string_view kRead = "&l";
constexpr std::string_view kSend = "*i";
constexpr std::string_view kDataCode = "23";
constexpr std::string_view kRequestCode = "71";

}  // namespace

struct DirectKeys::State {
    mutable std::mutex mutex;
    std::map<int, std::string> keys;
    // Negative means no limit, zero means no send is answered, and a positive value counts down
    // with each send.
    int sendsLeft = -1;
    bool answerReads = true;
    bool asking = false;
    std::vector<std::string> answers;

    // Goes through the whole map because several keys may hold the same code.
    void Free(const std::string& code) {
        for (auto it = keys.begin(); it != keys.end();) {
            it = it->second == code ? keys.erase(it) : std::next(it);
        }
    }

    // "code:" frees the code's key, "code:key" assigns it.
    void Apply(const std::string& answer) {
        const std::size_t colon = answer.find(':');
        if (colon == std::string::npos) return;
        const std::string code = answer.substr(0, colon);
        const std::string key = answer.substr(colon + 1);
        if (key.empty()) {
            Free(code);
            return;
        }
        char* end = nullptr;
        const long n = std::strtol(key.c_str(), &end, 10);
        // A key counts only when the number runs to the end of the text: "23:5" gives key 5 the
        // code "23", replacing any code there, while "23:5x" changes nothing.
        if (*end == '\0') keys[static_cast<int>(n)] = code;
    }

    std::vector<OutFrame> Delivery() const {
        std::vector<OutFrame> frames;
        for (const auto& [key, code] : keys) {
            frames.emplace_back(DataBody('C', kDataCode, "0001", "01", code + ":" + std::to_string(key) + ":"));
        }
        // The closing frame is sent even when no key is assigned.
        frames.emplace_back(DataBody('C', kDataCode, "ZZZZ", "ZZ", "*"));
        return frames;
    }
};

DirectKeys::DirectKeys() : state_(std::make_shared<State>()) {}

void DirectKeys::SetKeys(std::map<int, std::string> keys) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->keys = std::move(keys);
}

std::map<int, std::string> DirectKeys::Keys() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->keys;
}

void DirectKeys::AnswerSends(int sends) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->sendsLeft = sends;
}

void DirectKeys::AnswerReads(bool answer) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answerReads = answer;
}

std::vector<std::string> DirectKeys::Answers() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->answers;
}

Handler DirectKeys::Wrap(Handler next) const {
    return [state = state_, next = std::move(next)](const Received& event) {
        if (event.kind == EventKind::kFrame) {
            std::lock_guard<std::mutex> lock(state->mutex);
            const std::string& body = event.frame.body;
            // Tested before the commands: during an exchange any command frame is taken as an
            // answer, whatever items it holds.
            if (state->asking) {
                state->answers.push_back(body);
                if (body.starts_with('*')) {
                    state->asking = false;
                    return Reaction{};
                }
                state->Apply(body);
                return Reaction{Answer::kDefault, {OutFrame{RequestBody('B', kRequestCode)}}};
            }
            if (HasCommandItem(body, kRead)) {
                if (!state->answerReads) return Reaction{};
                return Reaction{Answer::kDefault, state->Delivery()};
            }
            if (HasCommandItem(body, kSend)) {
                // Once the sends are used up the command is still consumed here, and the next
                // handler does not see it.
                if (state->sendsLeft == 0) return Reaction{};
                if (state->sendsLeft > 0) --state->sendsLeft;
                state->asking = true;
                return Reaction{Answer::kDefault, {OutFrame{RequestBody('B', kRequestCode)}}};
            }
        }
        return next ? next(event) : Reaction{};
    };
}

}  // namespace corvadet::regsim
