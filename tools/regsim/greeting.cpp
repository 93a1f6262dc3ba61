/*
 * Builds the text bodies of register frames and answers hello polls with the register's identity.
 * The setters and the handler Wrap returns work on one shared state under its mutex, so a changed
 * identity, hello type or silence takes effect at the next poll. The body helpers keep no state
 * and leave the content of the fields as it is given.
 */
#include "regsim/greeting.h"

#include <cstdio>
#include <mutex>

namespace corvadet::regsim {

namespace {

constexpr int kHelloTypeDc1 = 1;

// Pads with zeros to at least three digits: 3 gives "003", while 1234 keeps its four digits.
std::string ThreeDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

}  // namespace

struct Greeting::State {
    mutable std::mutex mutex;
    Identity identity;
    int helloType = 0;
    bool silent = false;
    std::size_t sent = 0;
};

std::string IdentityBody(const Identity& id) {
    std::string body = "A01:" + ThreeDigits(id.level) + ":" + ThreeDigits(id.errorBits) + ":" +
                       ThreeDigits(id.statusBits) + ":";
    // Without the further number its field is missing altogether, not empty, so the default
    // identity gives "A01:003:000:000:CASSA 1:TRIVALDEJ:R022002:SIM00001".
    if (id.number) body += ThreeDigits(*id.number) + ":";
    return body + id.name + ":" + id.model + ":" + id.release + ":" + id.serial;
}

std::string RequestBody(char cls, std::string_view code) { return std::string(1, cls) + std::string(code); }

std::string DataBody(char cls, std::string_view code, std::string_view key1, std::string_view key2,
                     std::string_view data) {
    std::string body(1, cls);
    body += code;
    body += ':';
    body += key1;
    body += ':';
    body += key2;
    body += ':';
    body += data;
    return body;
}

Greeting::Greeting() : state_(std::make_shared<State>()) {}

void Greeting::SetIdentity(const Identity& identity) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->identity = identity;
}

void Greeting::SetHelloType(int helloType) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->helloType = helloType;
}

void Greeting::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->silent = silent;
}

std::size_t Greeting::IdentitiesSent() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->sent;
}

Handler Greeting::Wrap(Handler next) const {
    return [state = state_, next = std::move(next)](const Received& event) {
        if (event.kind == EventKind::kHelloPoll) {
            std::lock_guard<std::mutex> lock(state->mutex);
            const unsigned char poll = state->helloType == kHelloTypeDc1 ? kDc1 : kDle;
            // A silent register, or a poll of the other kind, falls through to the next handler
            // and is not counted.
            if (!state->silent && static_cast<unsigned char>(event.raw[0]) == poll) {
                ++state->sent;
                // The PC does not acknowledge an identity answer.
                return Reaction{Answer::kDefault, {OutFrame{IdentityBody(state->identity), false}}};
            }
        }
        return next ? next(event) : Reaction{};
    };
}

}  // namespace corvadet::regsim
