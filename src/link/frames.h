// The frames and control messages the PC sends to a register.
//
// Command, data, number and empty reply frames (bytes as decimal codes):
//   EOT [address] length seq1 seq2 body STX xor ETX
// bulk frames, for every register at once and without sequence bytes:
//   EOT [192] length data STX sum ETX
// length = whole frame length + 40; seq1/seq2 = the sequence numbers of the last
// register frame received with a good checksum, + 32 (the PC never counts them
// itself, it echoes them); the checksum byte = (XOR, or arithmetic SUM for bulk,
// of every byte from EOT through STX) AND 127, + 40. The address byte
// (register gLink.nCassa + 160, 192 for all) appears only on an RS-485 line.
//
// Results of the senders: 0 success, -1 no answer, -2 NAK or another byte.
// Every frame sent is traced to serial.log (" Tx  ("), every error as " Err (".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// Control codes of the line.
inline constexpr char kStx = 2;
inline constexpr char kEtx = 3;
inline constexpr char kEot = 4;
inline constexpr char kEnq = 5;
inline constexpr char kAck = 6;
inline constexpr char kDle = 16;
inline constexpr char kDc1 = 17;
inline constexpr char kNak = 21;
inline constexpr char kSyn = 22;

inline constexpr int kAddressBase = 160;       // register 0; 15 is 175
inline constexpr int kBroadcastAddress = 192;  // every register
inline constexpr int kLengthOffset = 40;       // added to length and checksum bytes
inline constexpr int kSeqOffset = 32;          // added to sequence numbers

// A frame is at most this long: its length byte must hold the length + 40.
inline constexpr std::size_t kMaxFrameLength = 255 - kLengthOffset;

// The byte of the line with code `code` (0 to 255).
inline char LineByte(int code) { return static_cast<char>(static_cast<unsigned char>(code & 0xFF)); }

// A register frame as read from the line: EOT [address] length seq1 seq2 body
// STX check ETX. The shortest one has an empty body.
inline std::size_t MinRxFrameLength(bool rs485) { return rs485 ? 8 : 7; }
// True when its check byte (the second to last) is the XOR checksum of every
// byte before it. The frame holds at least two bytes.
bool RxChecksumHolds(std::string_view frame);
// Its body; the frame is at least MinRxFrameLength(rs485) long.
std::string RxFrameBody(std::string_view frame, bool rs485);

// ((XOR of the first n bytes of s) AND 127) + 40; n beyond the end counts the
// whole of s.
int XorChk(std::string_view s, std::size_t n);
// The same with the arithmetic sum (of the byte values 0 to 255, in 32 bits).
int SumChk(std::string_view s, std::size_t n);

// The frames, addressed and sequenced from gLink. Empty when the body is too
// long for the length byte.
std::string BuildCmdFrame(std::string_view body);
std::string BuildBulkFrame(std::string_view data);

// Sends gLink.strTxFrame: writes it and, with bWaitAck, waits for the
// register's answer (WaitAck), sending it again after a NAK, a repeat of the
// register's last frame or silence, up to gLink.nRetries more times. It reads
// and handles no frame itself: what the register said before the frame went
// out, and a frame that answered it, stay in the input for the caller's read
// loop, so that handling a frame never nests another. The acknowledgement of
// a command frame (gLink.bCmdFrameOut) sets gLink.bCmdTaken at once. Every
// frame written stamps gLink.sngLastTime.
int SendFrame(bool bWaitAck);

// Waits gLink.sngTmoAck for the register's answer to the frame just written,
// skipping noise before it: 0 for an ACK, or for a frame of the register other
// than a repeat of the one handled last (gLink.strLastRxFrame): the register
// went on, so it took ours, whatever became of its ACK on the way; -2 for a
// NAK, a SYN, or that repeat (ours was not heard: the repeat is dropped, our
// frame answers it), and after a command frame for the register's identity (a
// register still answering the poll has not taken the command: the identity
// is dropped, the command goes again); -1 for nothing, or too little.
// `earlier` holds what the register said before the frame went out: never an
// answer to it, it stays in the input in front of anything after the
// acknowledgement, and so does a frame that came in its place. An ACK stamps
// gLink.sngLastTime.
int WaitAck(std::string earlier = {});

// Command frame: "0;" followed by gLink.strCmd while gLink.bCmdPending (then
// cleared, gLink.strLastCmd := strCmd), else "#P;#H;" while gLink.bStatusReq,
// else nothing. Keeps strCmd in strSavedCmd and refreshes sngLastTime first.
// While the frame carrying the command goes out gLink.bCmdFrameOut is set.
int SendCmdFrame();
// Empty reply frame "0;" (and strCmd if still pending: callers clear it first).
int SendReplyFrame();
// Data frame: the body as it is (an answer record, or "*").
int SendDataFrame(std::string_view body);
// Number frame: the decimal digits of n and ";".
int SendNumFrame(std::int32_t n);
// Bulk frame without / with acknowledgement.
int SendBulkFrame(std::string_view data);
int SendBulkFrameAck(std::string_view data);

// Control messages: no acknowledgement is awaited. All but the broadcast poll
// pause 10 ms afterwards.
int SendAck();          // ACK [address address]
int SendNak();          // NAK [address address]
int SendHelloPoll();    // DC1 for hello type 1, else DLE [address address]
int SendEnqAddr();      // ENQ address address (RS-485 only)
int SendBroadcastEnq(); // ENQ 192 192

// An " Err (" trace line with the text of section "Errori", key errKey
// ("4", "NAK", "BadChks", "BadMsg", "UnrecCmd").
void TraceLinkErr(std::string_view errKey);

}  // namespace corvadet
