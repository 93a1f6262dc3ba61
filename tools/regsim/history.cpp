/*
 * Plays the register's history as a dialogue of two steps: a "#P" command makes the handler ask
 * where to start, and the next frame, whatever it holds, is taken as the answer. LinesAfter turns
 * that answer into the frames to deliver and moves the read position, from which a later read of
 * the unread lines goes on. The setters, the getters and the handler share one state under its
 * mutex.
 */
#include "regsim/history.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "regsim/commands.h"
#include "regsim/greeting.h"

namespace corvadet::regsim {

namespace {

constexpr std::string_view kCommand = "#P";
constexpr std::string_view kRequestCode = "90";
// The start keys of a read of the lines not read yet.
constexpr std::string_view kUnread = "****:**;";

}  // namespace

struct History::State {
    mutable std::mutex mutex;
    std::vector<HistoryLine> lines;
    std::vector<std::string> startAnswers;
    bool asking = false;
    // An index into lines: those before it count as read. It is kept at or below the number of
    // lines.
    std::size_t readPosition = 0;
    std::size_t delivered = 0;  // history lines delivered by every read, end lines not counted
    std::optional<std::size_t> cutAfter;  // the next read stops after this many lines

    // The lines after the one with the keys of `answer` ("key1:key2;#H;"); all
    // of them when no line has those keys; those not read yet for "****:**".
    std::vector<OutFrame> LinesAfter(const std::string& answer) {
        // For "0005:02;#H;" the colon is at 4 and the semicolon at 7, which gives the keys "0005"
        // and "02".
        const std::size_t colon = answer.find(':');
        const std::size_t semicolon = answer.find(';');
        std::size_t first = 0;
        if (answer.starts_with(kUnread)) {
            first = std::min(readPosition, lines.size());
        } else if (colon != std::string::npos && semicolon != std::string::npos && colon < semicolon) {
            const std::string key1 = answer.substr(0, colon);
            const std::string key2 = answer.substr(colon + 1, semicolon - colon - 1);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // The search runs on after a match, so of several lines with the same keys the
                // last one sets the start. Keys no line has, such as "XXXX:XX", leave first at 0.
                if (lines[i].key1 == key1 && lines[i].key2 == key2) first = i + 1;
            }
        }
        first = std::min(first, lines.size());
        std::size_t last = lines.size();
        const bool cut = cutAfter.has_value();
        if (cut) last = std::min(last, first + *cutAfter);
        // A cut holds for one read; the one after it is whole again.
        cutAfter.reset();
        std::vector<OutFrame> frames;
        for (std::size_t i = first; i < last; ++i) {
            const HistoryLine& l = lines[i];
            frames.emplace_back(DataBody('C', l.code, l.key1, l.key2, l.data));
        }
        delivered += last - first;
        // Sent even when there is no line to deliver, so the PC sees the end of an empty read.
        if (!cut) frames.emplace_back(DataBody('C', "00", "ZZZZ", "ZZ", "*"));
        readPosition = last;
        return frames;
    }
};

History::History() : state_(std::make_shared<State>()) {}

void History::SetLines(std::vector<HistoryLine> lines) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines = std::move(lines);
    // A shorter history pulls the position back to its end; a longer one leaves the added lines
    // unread.
    state_->readPosition = std::min(state_->readPosition, state_->lines.size());
}

void History::Append(const std::vector<HistoryLine>& lines) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines.insert(state_->lines.end(), lines.begin(), lines.end());
}

std::vector<HistoryLine> History::Lines() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

std::size_t History::ReadPosition() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->readPosition;
}

void History::SetReadPosition(std::size_t position) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->readPosition = std::min(position, state_->lines.size());
}

std::size_t History::Delivered() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->delivered;
}

void History::CutNextReadAfter(std::size_t lines) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->cutAfter = lines;
}

std::vector<std::string> History::StartAnswers() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->startAnswers;
}

Handler History::Wrap(Handler next) const {
    return [state = state_, next = std::move(next)](const Received& event) {
        if (event.kind == EventKind::kFrame) {
            std::lock_guard<std::mutex> lock(state->mutex);
            const std::string& body = event.frame.body;
            if (state->asking) {
                // Cleared at once, as one answer is all a read needs; the frame after it is looked
                // at as a command again.
                state->asking = false;
                state->startAnswers.push_back(body);
                return Reaction{Answer::kDefault, state->LinesAfter(body)};
            }
            if (HasCommandItem(body, kCommand)) {
                state->asking = true;
                return Reaction{Answer::kDefault, {OutFrame{RequestBody('B', kRequestCode)}}};
            }
        }
        return next ? next(event) : Reaction{};
    };
}

}  // namespace corvadet::regsim
