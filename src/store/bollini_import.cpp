// Import of an external file of stamp records (the batch runner's stamp request).
#include <cmath>
#include <string>

#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/tablefile.h"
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
    StartImportCheck();
    count = 0;
    ImportRecords records;
    if (!ReadImportFile(file, kBollinoLayout.length, records)) return false;
    count = records.count;

    SetPGBTotal(0);
    for (std::int32_t i = 1; i <= records.count; ++i) {
        IncPGBTotal();
        const std::string record = "record " + std::to_string(i);
        BollinoRec rec(records.Record(i));
        const double stamp = Val(rec.Get(BollinoRec::number));
        if (stamp < 1 || stamp > gnNumBollini || stamp != std::floor(stamp))
            return RefuseImportFile(record + " names no stamp (1 to " + std::to_string(gnNumBollini) + ")");
        for (int k = 0; k < 4; ++k) {
            if (!NormaliseValue(rec, BollinoRec::P431, k, 999999) || !NormaliseValue(rec, BollinoRec::P432, k, 999))
                return RefuseImportFile(record + " holds a value out of its range");
        }
        if (!SaveBollino(static_cast<std::int16_t>(stamp), rec))
            return RefuseImportFile("Bollini.txt cannot be written");
    }
    return true;
}

}  // namespace corvadet
