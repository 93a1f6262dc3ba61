/*
 * Maps the five PLU item, offer and customer tokens onto an exchange, which then does the asking
 * and delivering itself.
 */
#include "regsim/items.h"

namespace corvadet::regsim {

void MapItemTransfers(TableExchange& exchange) {
    exchange.Map("*G", TokenKind::kSend, "81");
    exchange.Map("*L", TokenKind::kSend, "84");
    exchange.Map("*M", TokenKind::kSend, "70");
    exchange.Map("&M", TokenKind::kRead, "08");
    exchange.Map("&I", TokenKind::kRead, "16", {0, 2});
}

}  // namespace corvadet::regsim
