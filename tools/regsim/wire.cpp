/*
 * Turns the line's bytes into messages and back for the register's side. NextPiece cuts the
 * incoming stream, DecodeFrame checks a frame that was cut and takes out its fields, and
 * EncodeFrame and EncodeControl build what is sent. No state is kept between calls, so an
 * incomplete message is looked at again from its start when more bytes are there. On RS-485 the
 * address byte shifts the later fields by one, so cutting and decoding must be given the same
 * rs485 value.
 */
#include "regsim/wire.h"

namespace corvadet::regsim {
namespace {

// The cast matters where char is signed: 192 would otherwise read as -64.
unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// These bytes end a run of garbage. A code that NextPiece handles but this misses would be
// swallowed by garbage in front of it.
bool StartsMessage(unsigned char b) {
    return b == kEot || b == kAck || b == kNak || b == kDle || b == kDc1 || b == kEnq;
}

// Shortest frames: EOT [addr] len STX chk ETX for bulk, plus two sequence bytes.
std::size_t MinBulkSize(bool rs485) { return rs485 ? 6 : 5; }
std::size_t MinCommandSize(bool rs485) { return rs485 ? 8 : 7; }

// Leaves out the checksum and ETX themselves. The frame must have at least two bytes or the
// subtraction wraps round; both callers test the size first.
bool ChecksumHolds(std::string_view frame, FrameKind kind) {
    const std::string_view covered = frame.substr(0, frame.size() - 2);
    const int expected = kind == FrameKind::kBulk ? SumCheck(covered) : XorCheck(covered);
    return expected == static_cast<int>(Byte(frame, frame.size() - 2));
}

// Needs a frame that passed the checks, or bodyEnd could lie before the body. In a 10-byte command
// frame on a direct line the body is bytes 4 to 6 and STX is byte 7.
void TakeFields(std::string_view frame, bool rs485, DecodedFrame& out) {
    const std::size_t o = rs485 ? 1 : 0;
    const std::size_t bodyEnd = frame.size() - 3;  // index of STX
    if (out.kind == FrameKind::kCommand) {
        out.seq1 = static_cast<int>(Byte(frame, 2 + o)) - kSequenceOffset;
        out.seq2 = static_cast<int>(Byte(frame, 3 + o)) - kSequenceOffset;
        out.body = std::string(frame.substr(4 + o, bodyEnd - (4 + o)));
    } else {
        out.body = std::string(frame.substr(2 + o, bodyEnd - (2 + o)));
    }
}

}  // namespace

int XorCheck(std::string_view bytes) {
    unsigned x = 0;
    for (char c : bytes) x ^= static_cast<unsigned char>(c);
    return static_cast<int>(x & 127U) + kLengthOffset;
}

// Bytes 200 and 100 add up to 300; AND 127 leaves 44, and the result is 84.
int SumCheck(std::string_view bytes) {
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    return static_cast<int>(sum & 127U) + kLengthOffset;
}

DecodedFrame DecodeFrame(std::string_view frame, bool rs485) {
    DecodedFrame out;
    const std::size_t o = rs485 ? 1 : 0;
    if (rs485 && frame.size() >= 2) out.address = static_cast<int>(Byte(frame, 1));
    // Must come before the fixed positions are read, as a shorter frame may not have them.
    if (frame.size() < MinBulkSize(rs485)) {
        out.fault = FrameFault::kTooShort;
        return out;
    }
    out.lengthByte = static_cast<int>(Byte(frame, 1 + o));
    out.checksum = static_cast<int>(Byte(frame, frame.size() - 2));

    // Only the first fault found is reported. The length byte is compared with the real size, so a
    // 10-byte frame must carry 50.
    if (Byte(frame, 0) != kEot) {
        out.fault = FrameFault::kNoEot;
    } else if (Byte(frame, frame.size() - 1) != kEtx) {
        out.fault = FrameFault::kNoEtx;
    } else if (Byte(frame, frame.size() - 3) != kStx) {
        out.fault = FrameFault::kNoStx;
    } else if (out.lengthByte - kLengthOffset != static_cast<int>(frame.size())) {
        out.fault = FrameFault::kBadLength;
    }
    if (out.fault != FrameFault::kNone) return out;

    const bool commandFits = frame.size() >= MinCommandSize(rs485);
    if (rs485) {
        // The address settles the kind here, so only that kind's checksum is tried.
        out.kind = out.address == kBroadcastAddress ? FrameKind::kBulk : FrameKind::kCommand;
        if (out.kind == FrameKind::kCommand && !commandFits) {
            out.fault = FrameFault::kTooShort;
            return out;
        }
        if (!ChecksumHolds(frame, out.kind)) out.fault = FrameFault::kBadChecksum;
    } else if (commandFits && ChecksumHolds(frame, FrameKind::kCommand)) {
        out.kind = FrameKind::kCommand;
    } else if (ChecksumHolds(frame, FrameKind::kBulk)) {
        out.kind = FrameKind::kBulk;
    } else {
        // Neither checksum holds, so the kind goes by size alone; the body stays empty and the
        // sequence numbers -1.
        out.kind = commandFits ? FrameKind::kCommand : FrameKind::kBulk;
        out.fault = FrameFault::kBadChecksum;
    }
    if (out.fault == FrameFault::kNone) TakeFields(frame, rs485, out);
    return out;
}

std::optional<std::string> BulkData(std::string_view frame) {
    // Checks size and checksum but not the markers or the length byte, so the frame should have
    // passed DecodeFrame before.
    if (frame.size() < MinBulkSize(false) || !ChecksumHolds(frame, FrameKind::kBulk)) return std::nullopt;
    return std::string(frame.substr(2, frame.size() - 5));  // from after the length up to STX
}

std::string EncodeFrame(std::string_view body, int seq1, int seq2, std::optional<int> address) {
    std::string f;
    f += static_cast<char>(kEot);
    if (address) f += static_cast<char>(*address);
    // A 3-byte body without address gives 1 + 3 + 3 + 3 = 10 and a length byte of 50. The length
    // byte can express at most 215, which limits the body to 208 bytes, or 207 with an address.
    const std::size_t total = f.size() + 3 + body.size() + 3;  // len, seq1, seq2 ... STX, chk, ETX
    f += static_cast<char>(total + kLengthOffset);
    f += static_cast<char>(seq1 + kSequenceOffset);
    f += static_cast<char>(seq2 + kSequenceOffset);
    f += body;
    f += static_cast<char>(kStx);
    // Must run while f ends in STX, the last byte the checksum covers.
    f += static_cast<char>(XorCheck(f));
    f += static_cast<char>(kEtx);
    return f;
}

std::string EncodeControl(unsigned char code, std::optional<int> address) {
    std::string m(1, static_cast<char>(code));
    if (address) m.append(2, static_cast<char>(*address));
    return m;
}

std::optional<Piece> NextPiece(std::string_view buffer, bool rs485) {
    if (buffer.empty()) return std::nullopt;
    const unsigned char lead = static_cast<unsigned char>(buffer[0]);
    const std::size_t o = rs485 ? 1 : 0;

    if (lead == kEot) {
        if (buffer.size() < 2 + o) return std::nullopt;
        const int declared = static_cast<int>(Byte(buffer, 1 + o)) - kLengthOffset;
        // A believable length is trusted even if the bytes are still to come; ProcessInput's
        // silence timeout ends a wait for bytes that never do.
        if (declared >= static_cast<int>(MinBulkSize(rs485))) {
            if (buffer.size() < static_cast<std::size_t>(declared)) return std::nullopt;
            return Piece{PieceKind::kFrame, static_cast<std::size_t>(declared)};
        }
        // The piece can come out too short for a frame: EOT followed directly by ETX on a direct
        // line gives size 2, which DecodeFrame reports as kTooShort.
        const std::size_t etx = buffer.find(static_cast<char>(kEtx), 1);
        if (etx == std::string_view::npos) return std::nullopt;
        return Piece{PieceKind::kFrame, etx + 1};
    }

    PieceKind kind = PieceKind::kGarbage;
    std::size_t size = 1;
    switch (lead) {
        case kAck: kind = PieceKind::kAck; size = rs485 ? 3 : 1; break;
        case kNak: kind = PieceKind::kNak; size = rs485 ? 3 : 1; break;
        case kDle:
        case kDc1: kind = PieceKind::kHelloPoll; size = rs485 ? 3 : 1; break;
        // ENQ carries its two address bytes on either kind of line.
        case kEnq: kind = PieceKind::kEnq; size = 3; break;
        default: break;
    }
    // The size starts at 1, so the caller always moves forward. Garbage does not wait for more
    // bytes, so one burst may come out as several pieces.
    if (kind == PieceKind::kGarbage) {
        while (size < buffer.size() && !StartsMessage(static_cast<unsigned char>(buffer[size]))) ++size;
        return Piece{kind, size};
    }
    if (buffer.size() < size) return std::nullopt;
    return Piece{kind, size};
}

std::string Printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127) {
            out += c;
        } else {
            // EOT comes out as [4]. A real '[' is not marked, so the text cannot always be turned
            // back into bytes.
            out += '[' + std::to_string(b) + ']';
        }
    }
    return out;
}

}  // namespace corvadet::regsim
