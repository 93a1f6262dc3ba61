/*
 * Turns fixed-width digit fields of an import file into register settings. Both imports take the
 * same path: ReadImportFile yields the records, FieldValue turns each field into a number or
 * kInvalid, and a working copy of gCassaConf collects the results. SaveAll alone changes the
 * global settings, so a refusal before it needs no undoing.
 */
#include "link/param_import.h"

#include <string>

#include "core/cassaconf.h"
#include "core/runstate.h"
#include "core/text.h"
#include "link/cassaload.h"
#include "platform/numparse.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::size_t kP4111RecLen = 6;
constexpr std::size_t kP4101RecLen = 12;
constexpr int kP4111Entries = 6;
constexpr int kMaxValue = 20;
constexpr int kMaxAmount = 99999999;
// Lies below every lower bound passed to FieldValue here (0 or 1), so it cannot be mistaken for a
// value that was read.
constexpr int kInvalid = -1;

// The number the field begins with, rounded half to even, within lo..hi; kInvalid otherwise.
int FieldValue(std::string_view rec, std::size_t offset, std::size_t width, int lo, int hi) {
    return ValInt(rec.substr(offset, width), lo, hi, kInvalid);
}

// Saves `conf` as the settings record; on failure the record keeps its old values.
bool SaveAll(const CassaConf& conf) {
    // SaveCassaConf takes no argument, so the new values must be in gCassaConf before the call;
    // this copy brings the old ones back if it fails.
    const CassaConf old = gCassaConf;
    gCassaConf = conf;
    if (SaveCassaConf()) return true;
    gCassaConf = old;
    return false;
}

}  // namespace

bool ImportP4111(const std::filesystem::path& file, std::int32_t& count) {
    StartImportCheck();
    count = 0;
    ImportRecords records;
    if (!ReadImportFile(file, kP4111RecLen, records)) return false;
    count = records.count;

    SetPGBTotal(0);
    CassaConf conf = gCassaConf;
    for (std::int32_t i = 1; i <= records.count; ++i) {
        IncPGBTotal();
        const std::string record = "record " + std::to_string(i);
        const std::string_view rec = records.Record(i);
        const int index = FieldValue(rec, 0, 2, 1, kP4111Entries);
        const int value = FieldValue(rec, 2, 2, 0, kMaxValue);
        if (index == kInvalid) return RefuseImportFile(record + " names no option (1 to 6)");
        if (value == kInvalid) return RefuseImportFile(record + " holds a value outside 0 to 20");
        // Record "0315" sets element 3 to 15. The index is used unshifted, so element 0 is not
        // written, and a later record with the same index replaces the earlier value.
        conf.gnP4111[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(value);
    }
    return SaveAll(conf) || RefuseImportFile("the register's settings cannot be saved");
}

bool ImportP4101(const std::filesystem::path& file) {
    StartImportCheck();
    // A missing or empty file, or one shorter than a record, holds no values to save.
    ImportRecords records;
    if (!ReadImportFile(file, kP4101RecLen, records)) return false;
    const std::string_view rec = records.Record(1);
    const int amount = FieldValue(rec, 0, 8, 0, kMaxAmount);
    const int value = FieldValue(rec, 8, 2, 0, kMaxValue);
    if (amount == kInvalid) return RefuseImportFile("its amount is outside 0 to 99999999");
    if (value == kInvalid) return RefuseImportFile("its value is outside 0 to 20");
    CassaConf conf = gCassaConf;
    // Record "0000150007" splits into "00001500" and "07": the amount is stored as "1500", without
    // its leading zeros, and the value as 7.
    conf.gstrP4101A = Format(amount, "0");
    conf.gnP4101B = static_cast<std::int16_t>(value);
    return SaveAll(conf) || RefuseImportFile("the register's settings cannot be saved");
}

}  // namespace corvadet
