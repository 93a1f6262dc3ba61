// The icon file: records of a length fixed by the model, sent whole and, when
// a register got fewer, all again from the first.
#include "link/bulksend.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/bulkwork.h"
#include "link/frames.h"
#include "link/port.h"
#include "link/receive.h"
#include "link/waitdisplay.h"

namespace corvadet {

namespace {

std::size_t IconRecordLength() {
    const std::string& model = ConfigLevel::Instance().CashType();
    if (model == "PELVA31" || model == "KORVANE") return 36;
    if (model == "TALURI80") return 72;
    return 54;
}

}  // namespace

bool GestSendIco() {
    Ui().SetShowWait(gLink.sngCmdTimeout);
    BulkWork work;
    FillBulkWork(work);
    const std::size_t length = IconRecordLength();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(gstrLogoBinFile, ec);
    const auto count =
        ec ? 0 : static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(size) / static_cast<double>(length)));
    SetPGBRange(1, count);
    std::ifstream file(gstrLogoBinFile, std::ios::binary);

    if (GreetBulkRows(work)) {
        BeginBulkStream("66");
        std::int32_t r = 1;
        BulkCursor cursor{[&] { return r; }, [] { return 0; }, [&] { r = 0; }};
        const int pause = BulkRecordPause();
        while (count > 0 && AnyBulkRow(work)) {
            if (gLink.bAbort || LineLost()) {
                work.aborted = true;
                break;
            }
            SetPGBValue(static_cast<std::int16_t>(r));
            ShowWait();
            // A short last record goes out padded, as a fixed-length read gives it.
            std::string record(length, '\0');
            file.clear();
            file.seekg(static_cast<std::streamoff>((r - 1) * static_cast<std::int64_t>(length)));
            file.read(record.data(), static_cast<std::streamsize>(length));
            // What a register said meanwhile is read before the record goes out.
            HandleWaitingFrames();
            SendBulkFrame(record);
            if (r == count) QueryBulkRows(work, cursor);
            if (r == count) break;
            ++r;
            if (pause > 0) Delay(pause);
        }
        CloseBulkRows(work);
        ReportBulkRows(work);
    }
    EndBulkSend();
    return AnyBulkRow(work) && !work.aborted && count > 0;
}

}  // namespace corvadet
