// The register's own reading and writing of the line.
//
// Written from the wire description alone and on purpose sharing nothing with
// the program's link layer: the simulator is the other party on the line, so
// a slip in either side's framing shows up as a failed exchange instead of
// being repeated on both sides.
//
// PC -> register:
//   command frame  EOT [addr] len seq1 seq2 body STX xor ETX
//   bulk frame     EOT [192]  len data           STX sum ETX
//   control        ACK / NAK / DLE / DC1 [addr addr], ENQ addr addr
// register -> PC:
//   frame          EOT [addr] len seq1 seq2 body STX xor ETX
//   control        ACK / NAK / SYN [addr addr]
// len is the whole frame's length + 40; sequence bytes are numbers + 32;
// checksums are (XOR or SUM of every byte from EOT through STX) AND 127, + 40.
// Address bytes appear only on an RS-485 line: 160 + register index, 192 all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvadet::regsim {

inline constexpr unsigned char kStx = 2;
inline constexpr unsigned char kEtx = 3;
inline constexpr unsigned char kEot = 4;
inline constexpr unsigned char kEnq = 5;
inline constexpr unsigned char kAck = 6;
inline constexpr unsigned char kDle = 16;
inline constexpr unsigned char kDc1 = 17;
inline constexpr unsigned char kNak = 21;
inline constexpr unsigned char kSyn = 22;

inline constexpr int kFirstAddress = 160;      // register index 0
inline constexpr int kBroadcastAddress = 192;  // every register
inline constexpr int kLengthOffset = 40;       // added to length and checksum bytes
inline constexpr int kSequenceOffset = 32;     // added to sequence numbers

// ((XOR of all bytes) AND 127) + 40.
int XorCheck(std::string_view bytes);
// ((SUM of all bytes as 0..255) AND 127) + 40.
int SumCheck(std::string_view bytes);

enum class FrameKind { kCommand, kBulk };

// Why a received frame was refused (kNone: it is good).
enum class FrameFault { kNone, kTooShort, kNoEot, kNoStx, kNoEtx, kBadLength, kBadChecksum };

struct DecodedFrame {
    FrameFault fault = FrameFault::kNone;
    FrameKind kind = FrameKind::kCommand;
    std::optional<int> address;  // RS-485 only
    int lengthByte = 0;
    int seq1 = -1;  // the numbers (byte - 32); -1 on bulk frames
    int seq2 = -1;
    std::string body;  // command body, or the data of a bulk frame
    int checksum = 0;  // the checksum byte as received
};

// Checks and takes apart one whole frame from the PC (EOT up to ETX). On RS-485
// address 192 marks a bulk frame; on a direct line, which has no address, a frame
// is a command frame when its XOR checksum holds, else a bulk frame when its SUM
// checksum holds (a frame that fits both by chance is taken as a command frame).
DecodedFrame DecodeFrame(std::string_view frame, bool rs485);

// The data of a good frame from the PC on a direct line read as a bulk frame:
// nothing unless its SUM checksum holds. A register taking a bulk stream reads
// a frame that fits both checksums by chance as a record of the stream.
std::optional<std::string> BulkData(std::string_view frame);

// A register frame with the given body and sequence numbers (0 to 95).
std::string EncodeFrame(std::string_view body, int seq1, int seq2, std::optional<int> address);

// A control message: the code, then the address twice when one is given.
std::string EncodeControl(unsigned char code, std::optional<int> address);

// Cutting the byte stream from the PC into messages.
enum class PieceKind { kFrame, kAck, kNak, kHelloPoll, kEnq, kGarbage };
struct Piece {
    PieceKind kind = PieceKind::kGarbage;
    std::size_t size = 0;
};
// The first message of `buffer`; nullopt while it is not complete yet. A frame
// is as long as its length byte says; a length byte too small to be true makes
// the frame run to the next ETX. Garbage runs up to the next byte that can start
// a message.
std::optional<Piece> NextPiece(std::string_view buffer, bool rs485);

// Bytes for a person: printable ASCII as is, every other byte as [code].
std::string Printable(std::string_view bytes);

}  // namespace corvadet::regsim
