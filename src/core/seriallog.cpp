/*
 * Builds the lines of the serial trace and appends them to a file that is not held open between
 * writes. SerLogWrite filters by kind and by the trace flags, takes frame bytes from gLink or
 * error text from the caller, and has SerLogLine add the stamp and prefix. gnSerLogFileNum is just
 * an open mark: at -1 the next accepted line first truncates the file, so closing means resetting
 * that mark.
 */
#include "core/seriallog.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/text.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "platform/append_file.h"
#include "platform/clock.h"

#include <cstdio>

namespace corvadet {

namespace {


constexpr std::string_view kMarkerTx = " Tx  (";
constexpr std::string_view kMarkerRx = " Rx  (";
constexpr std::string_view kMarkerErr = " Err (";

// "hh:mm:ss,mmm" of a millisecond tick count, hours taken modulo 24.
std::string TickStamp(std::uint32_t t) {
    // For example, 3723004 ms gives s = 3723, m = 62 and h = 1, which the remainders below turn
    // into "01:02:03,004".
    std::uint32_t s = t / 1000, m = s / 60, h = m / 60;
    return Format(h % 24, "00") + ":" + Format(m % 60, "00") + ":" + Format(s % 60, "00") + "," +
           Format(t % 1000, "000");
}

// Recreates serial.log empty; its lines are then appended one by one.
bool OpenSerLog() {
    if (gSerLogFile.empty()) return false;
    std::FILE* f = std::fopen(gSerLogFile.c_str(), "wb");
    if (f == nullptr || std::fclose(f) != 0) return false;
    gnSerLogFileNum = 1;
    return true;
}

}  // namespace

void ResetSerialLog() {
    SerLogClose();
    gSerLogFile.clear();
    gbSerLogTxRx = false;
    gbSerLogErr = false;
}

void SetSerLogName() {
    SerLogClose();
    std::error_code ec;
    // If the directory cannot be read, current_path gives an empty path instead of throwing, and
    // the relative name "serial.log" remains.
    gSerLogFile = std::filesystem::current_path(ec) / "serial.log";
}

std::string SerLogFmt(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        // Where char is signed, a byte such as 233 would otherwise print as a negative code.
        auto code = static_cast<unsigned char>(ch);
        if (code < 32 || code > 126) {
            out += "[" + std::to_string(code) + "]";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string SerLogLine(std::string_view marker, std::string_view data) {
    return TickStamp(platform::GetClock().TickMs()) + std::string(marker) + Format(gnComPort, "00") + "-" +
           Format(gCassaConf.gnCassaNum, "00") + "-" + Format(gCassaConf.gnP013, "000") + ")-> " +
           std::string(data);
}

void SerLogWrite(int kind, std::string_view text) {
    std::string line;
    switch (kind) {
        case kSerLogTx:
            if (!gbSerLogTxRx) return;
            line = SerLogLine(kMarkerTx, SerLogFmt(gLink.strTxFrame));
            break;
        case kSerLogRx:
            if (!gbSerLogTxRx) return;
            line = SerLogLine(kMarkerRx, SerLogFmt(gLink.strRxFrame));
            break;
        case kSerLogErr:
            if (!gbSerLogErr && !gLink.bConnTest) return;
            line = SerLogLine(kMarkerErr, text);
            break;
        default:
            return;
    }
    // If creation fails the mark stays -1: this line is not written to the file, and the next
    // accepted one tries again.
    if (gnSerLogFileNum == -1) OpenSerLog();
    // A line that does not fit (a full disk, a file-size limit) is dropped
    // whole: the trace goes on with whole lines once there is room.
    if (gnSerLogFileNum != -1) static_cast<void>(platform::AppendWhole(gSerLogFile, line + std::string(kCrLf)));
    if (kind == kSerLogErr && gLink.bConnTest) Ui().AddError(line, true);
}

bool SerLogOpen() {
    SerLogClose();
    return OpenSerLog();
}

void SerLogClose() { gnSerLogFileNum = -1; }

}  // namespace corvadet
