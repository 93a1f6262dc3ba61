// Customer records: the four record versions of Clienti.txt.
//
// A register model keeps its customers in one of four fixed-width record
// versions (90, 90, 169 and 175 bytes). Each version is a class over the same
// generic record, driven by its own layout table (cliente1.cpp .. cliente4.cpp):
// the fields in record order with their widths, the property pairs the version
// offers, the fields of its formatted record and the steps of its check.
// The classes are used through the customer file manager ClientM (clientm.h).
//
// Record numbers are 32-bit; -1 names "the record after the one last read or
// written on this file" (the first record right after opening).
#pragma once

#include "store/cliente_fields.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace corvadet {

// "Next record" in ReadRec and WriteRec.
inline constexpr std::int32_t kNextRecord = -1;

// What a step of CheckCli does with its field.
enum class CliCheckKind : std::uint8_t {
    Numeric,          // the trimmed text must be a number
    Strip,            // ":" and ";" become blanks in place; never fails
    NumericInRange,   // a number whose value lies within 0 to the step's upper bound
    VatRate,          // a number, not below 0, not above the VAT table unless it is 9
    StoredCredit,     // the stored credit (minor units): its value within 0 to 99999999
    ValueInRange,     // the value (no numeric test) within 0 to the upper bound
};

// One step of a version's check; `code` is the result when it fails.
struct CliCheckStep {
    CliCheckKind kind;
    CliField field;
    std::int16_t code;
    // Upper bound of the range steps; read when the check runs (table sizes can change).
    std::int64_t (*upper)();
};

// One customer record version.
struct ClienteLayout {
    std::int16_t version;
    // Every field in record order with its width, the terminator last.
    std::span<const CliFieldDesc> fields;
    // Fields whose property pair the version offers.
    std::span<const CliField> properties;
    // Fields of the formatted record at every protocol level.
    std::span<const CliField> formatted;
    // Fields added to the formatted record above protocol level 0 (none for 1 and 2).
    std::span<const CliField> extension;
    // Versions 1 and 2 put a separator after every field, the last one included;
    // versions 3 and 4 only between fields.
    bool separatorAfterLast;
    std::span<const CliCheckStep> checks;
};

const ClienteLayout& Cliente1Layout();
const ClienteLayout& Cliente2Layout();
const ClienteLayout& Cliente3Layout();
const ClienteLayout& Cliente4Layout();

// The current record of one version and its record file operations. No operation
// shows a message: failures are told by the result, with LastError() describing them.
class ClienteRecord : public CliProperties<ClienteRecord> {
public:
    explicit ClienteRecord(const ClienteLayout& layout);
    virtual ~ClienteRecord() = default;
    ClienteRecord(const ClienteRecord&) = default;
    ClienteRecord& operator=(const ClienteRecord&) = default;

    const ClienteLayout& Layout() const { return *layout_; }
    std::int16_t Version() const { return layout_->version; }

    // True when the version offers the property pair of `field`.
    bool HasProperty(CliField field) const;
    // The Let of a property: the code is trimmed and right-aligned in 12 characters
    // (blank when longer than 12), every other field left-aligned, cut or padded,
    // not trimmed. A field the version does not offer is ignored.
    void Let(CliField field, std::string_view value);
    // The Let of the code that also trims the caller's variable.
    void LetCodice(std::string& value);
    // The field as stored at full width; "" for a field the version does not offer.
    std::string Get(CliField field) const;

    // 0 when the record is valid, else the code of the first failing step. Blanks the
    // separators of the description fields in place.
    std::int16_t CheckCli();
    // Loads the current record from a record line (short lines padded with blanks);
    // the terminator always becomes CR LF.
    void SetRecord(std::string_view strInRec);
    // Loads the fields from a formatted record (see the version layouts).
    void SetFormattedRecord(std::string_view strInRec, std::string_view strSeparator, std::int16_t nExtLevel);
    // The current record as one line of GetLen() characters.
    const std::string& GetRecord() const { return record_; }
    // The trimmed fields of the formatted record joined by the separator.
    std::string GetFormattedRecord(std::string_view strSeparator, std::int16_t nExtLevel) const;
    std::size_t GetLen() const { return record_.size(); }
    // `line` as a record of this version holds it: cut or padded with blanks, ending in CR LF.
    std::string RecordLine(std::string_view line) const;

    // Opens (creating when missing) the file for records of GetLen() bytes and returns
    // its number; -1 when it cannot be opened.
    virtual std::int16_t OpenFile(const std::filesystem::path& strFileName);
    // Reads record nRec (or the next one) of an open file as a record line; the
    // current record is not changed.
    bool ReadRec(std::int16_t nFileNum, std::string& strRec, std::int32_t nRec = kNextRecord);
    // Writes a record line (padded or cut as SetRecord does, ending in CR LF) as record
    // nRec (or the next one); the current record is not changed.
    bool WriteRec(std::int16_t nFileNum, std::string_view strRec, std::int32_t nRec = kNextRecord);

    // What the last failed OpenFile, ReadRec or WriteRec ran into.
    const std::string& LastError() const { return lastError_; }
    // True when the last OpenFile upgraded the file to this version's record length.
    bool LastOpenUpgraded() const { return lastOpenUpgraded_; }

protected:
    // Sets a field of the record directly (no property check, no alignment of the code).
    void PutField(CliField field, std::string_view value);
    std::string FieldText(CliField field) const;
    void SetLastError(std::string text) { lastError_ = std::move(text); }
    void SetLastOpenUpgraded(bool upgraded) { lastOpenUpgraded_ = upgraded; }

private:
    const CliFieldDesc* Find(CliField field, std::size_t* offset) const;
    bool RunCheck(const CliCheckStep& step);

    static constexpr std::size_t kFieldCount = static_cast<std::size_t>(CliField::Term) + 1;
    static constexpr std::size_t Index(CliField field) { return static_cast<std::size_t>(field); }

    const ClienteLayout* layout_;
    std::array<const CliFieldDesc*, kFieldCount> byField_{};
    std::array<bool, kFieldCount> properties_{};
    std::string record_;
    std::string lastError_;
    bool lastOpenUpgraded_ = false;
};

class Cliente1 : public ClienteRecord {
public:
    Cliente1() : ClienteRecord(Cliente1Layout()) {}
};

class Cliente2 : public ClienteRecord {
public:
    Cliente2() : ClienteRecord(Cliente2Layout()) {}
};

class Cliente3 : public ClienteRecord {
public:
    Cliente3() : ClienteRecord(Cliente3Layout()) {}
};

// Version 4 also upgrades a file of version-3 records when it opens it.
class Cliente4 : public ClienteRecord {
public:
    Cliente4() : ClienteRecord(Cliente4Layout()) {}

    // A genuine file of 169-byte records is first upgraded (the old file kept as
    // ".bak"); a file of any other shape than 175-byte records (or empty, or missing)
    // is left untouched and refused with -1.
    std::int16_t OpenFile(const std::filesystem::path& strFileName) override;

    // A version-3 record (169 bytes) as version 4 holds it: the fields carried
    // over, the loyalty fields blank.
    static std::string UpgradeRecord(std::string_view version3);

private:
    // Writes `old`, the bytes of a version-3 file, to ".bak" and the file as version 4.
    bool ConvertFile(const std::filesystem::path& strFileName, std::string_view old);
};

}  // namespace corvadet
