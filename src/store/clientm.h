// The customer file manager: Clienti.txt of a register folder, kept sorted by
// the 12-character right-aligned customer code.
//
// One record object of the register's version (CliType) holds the current
// record; the manager passes its members on so that callers never deal with the
// version, and adds the operations on the sorted file: the count, the bisection
// search that also yields the insertion point, insert, delete, rewrite and the
// in-order append. Each file operation opens the file and closes it again.
//
// Safety of the file:
//  - insert and delete build the new file in Clienti.txt.tmp and rename it over
//    Clienti.txt only once it is complete; a failure leaves the old file whole;
//  - a file whose length is not a whole number of records is never rewritten
//    (reads use its whole records);
//  - a record whose code is blank (or was longer than 12 characters) is never
//    stored;
//  - an edit at a position that no longer fits (another manager changed the file
//    since GetCli) is refused: ModCli and DelCli only touch a record holding the
//    current code, AddCli only inserts where the code sorts strictly between its
//    neighbours, so no customer is overwritten, dropped or stored twice;
//  - record numbers and counts are 32-bit; a 16-bit consumer clamps them itself.
//
// Failures: the result is false and, when the file was set with fVerb in an
// interactive run, a message box shows the operation's label and what went wrong.
// A batch run shows nothing (no one would close the box); its callers log codes.
#pragma once

#include "core/text.h"
#include "store/cliente.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace corvadet {

class ClientM : public CliProperties<ClientM> {
public:
    ClientM() = default;
    ClientM(const ClientM&) = delete;
    ClientM& operator=(const ClientM&) = delete;

    // Records in the file, as last counted or changed by this manager.
    std::int32_t nCliNum() const { return nCliNum_; }
    // Current record number, from 1; after GetCli the record found or the insertion point.
    std::int32_t nCurrentRec() const { return nCurrentRec_; }

    // For callers that read record by record: the record object's OpenFile (which may
    // upgrade the file), -1 without a record object or when the file cannot be opened.
    std::int16_t OpenFile(const std::filesystem::path& strFileName);
    // Closes nFile unless it is -1; nFile becomes -1.
    void CloseFile(std::int16_t& nFile);

    // Keeps the path and the flag, counts the records and makes record 1 current.
    void SetFile(const std::filesystem::path& strFname, bool fVerb);
    const std::filesystem::path& GetFile() const { return path_; }

    // Pass-through to the record object; without one they do nothing and give the
    // neutral result ("" for reads and lines, false, 1 for CheckCli).
    void SetRecord(std::string_view strInRec);
    void SetFormattedRecord(std::string_view strInRec, std::string_view strSeparator, std::int16_t nExtLevel);
    std::string GetRecord() const;
    std::string GetFormattedRecord(std::string_view strSeparator, std::int16_t nExtLevel) const;
    bool ReadRec(std::int16_t nFileNum, std::string& strRec, std::int32_t nRec = kNextRecord);
    bool WriteRec(std::int16_t nFileNum, std::string_view strRec, std::int32_t nRec = kNextRecord);
    std::int16_t CheckCli();
    // The property pairs (strCodice ... strSaldoPunti) come from CliProperties; a value
    // is passed on as a copy, so the trimming of the code stays inside.
    void Let(CliField field, std::string_view value);
    std::string Get(CliField field) const;
    std::string strTerm() const { return std::string(kCrLf); }

    // Inserts the current record at nCurrentRec (the insertion point GetCli left).
    bool AddCli();
    // Deletes record nCurrentRec; nCurrentRec then names the record that followed it.
    bool DelCli();
    // True when a record with that code exists; nCurrentRec becomes that record, or
    // the place where the code would be inserted. The current record is the last one
    // looked at.
    bool GetCli(std::string_view strCodice);
    // Writes the current record over record nCurrentRec.
    bool ModCli();
    // Writes the current record at nCurrentRec and moves on: nCurrentRec + 1, nCliNum + 1.
    // The records must come in code order; QueCli does not compare codes.
    bool QueCli();

    // 1 to 4 chooses the record version (a new, empty record object); any other
    // value leaves the manager without one.
    void CliType(std::int16_t n);

    // The record object (nullptr when none); for tests and for callers that need the version.
    const ClienteRecord* Record() const { return record_.get(); }

private:
    void GetCliNum();
    // Opens the customer file through the record object; recounts after an upgrade.
    std::int16_t OpenCustomerFile(std::string& error);
    // Opens the customer file for an operation that writes it and gives its record
    // count; -1 (and the reason) when it cannot be opened or holds part of a record.
    std::int16_t OpenWritable(std::int32_t& count, std::string& error);
    bool CodeIsBlank() const;
    bool ReadProbe(std::int16_t file, std::int32_t n, std::string& code, std::string& error);
    bool Fail(std::string_view label, const std::string& description);

    std::filesystem::path path_;
    bool fVerb_ = false;
    std::int32_t nCurrentRec_ = 1;
    std::int32_t nCliNum_ = 0;
    std::unique_ptr<ClienteRecord> record_;
};

}  // namespace corvadet
