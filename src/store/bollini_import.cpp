// Import of an external file of stamp records (the batch runner's stamp request).
#include <cmath>

#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/recordfile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

// A value field: its number (text that is no number counts as 0) within 0..max,
// rewritten zero-filled to the field's width. False when out of range.
bool NormaliseValue(BollinoRec& rec, int field, int element, double max) {
    const double v = Val(Trim(rec.Get(field, element)));
    if (v < 0 || v > max) return false;
    return rec.SetNumber(field, std::llround(v), element);
}

}  // namespace

bool ImportBollini(const std::filesystem::path& file, std::int32_t& count) {
    const std::int64_t length = platform::FileLength(file);
    const std::size_t recLen = kBollinoLayout.length;
    count = length > 0 ? static_cast<std::int32_t>(length / static_cast<std::int64_t>(recLen)) : 0;
    if (count == 0) return false;

    SetPGBTotal(0);
    platform::RecordFile in;
    if (!in.Open(file, recLen, platform::RecordFile::Mode::ReadOnly)) return false;
    for (std::int32_t i = 1; i <= count; ++i) {
        IncPGBTotal();
        std::string bytes;
        if (!in.Get(static_cast<std::uint32_t>(i), bytes)) return false;
        BollinoRec rec(bytes);
        const double stamp = Val(rec.Get(BollinoRec::number));
        if (stamp < 1 || stamp > gnNumBollini || stamp != std::floor(stamp)) return false;
        for (int k = 0; k < 4; ++k) {
            if (!NormaliseValue(rec, BollinoRec::P431, k, 999999)) return false;
            if (!NormaliseValue(rec, BollinoRec::P432, k, 999)) return false;
        }
        if (!SaveBollino(static_cast<std::int16_t>(stamp), rec)) return false;
    }
    return true;
}

}  // namespace corvadet
