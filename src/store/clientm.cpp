#include "store/clientm.h"

#include "core/globals.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"
#include "store/cliente_file.h"

namespace corvadet {

namespace {

constexpr std::string_view kGetCliNumLabel = "GetCliNum - ";
constexpr std::string_view kGetCliLabel = "GetCli - ";
constexpr std::string_view kAddCliLabel = "AddClient - ";
constexpr std::string_view kDelCliLabel = "DelCli - ";
constexpr std::string_view kModCliLabel = "ModCli - ";
// The in-order append reports under the rewrite's label.
constexpr std::string_view kQueCliLabel = "ModCli - ";

constexpr std::string_view kNoVersion = "no customer record version has been chosen";
constexpr std::string_view kBlankCode = "the customer code is empty or longer than 12 characters";

// Closes a numbered file when the operation that opened it returns.
class OpenedFile {
public:
    explicit OpenedFile(std::int16_t number) : number_(number) {}
    ~OpenedFile() { Close(); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    std::int16_t Number() const { return number_; }
    void Close() {
        if (number_ > 0) CloseNum(number_);
        number_ = -1;
    }
    // Length of the open file in bytes.
    std::uint64_t Bytes() const {
        ClienteFile* f = FindClienteFile(number_);
        return f ? f->file.SizeBytes() : 0;
    }

private:
    std::int16_t number_;
};

// The code stored in record n of the open file (the first 12 bytes of every version).
bool StoredCode(const OpenedFile& file, std::int32_t n, std::string& code) {
    ClienteFile* f = FindClienteFile(file.Number());
    std::string line;
    if (!f || !f->file.Get(static_cast<std::uint32_t>(n), line)) return false;
    code = line.substr(0, kCliCodeWidth);
    return true;
}

// Another manager (a handler rebuilding the file while the customer window keeps its
// own) may have moved the customers since GetCli named the position: an edit made at
// a stale position would land on another customer or out of code order.

// Record `at` holds `code` (ModCli, DelCli).
bool HoldsCode(const OpenedFile& file, std::int32_t at, const std::string& code, const std::filesystem::path& path,
               std::string& error) {
    std::string stored;
    if (!StoredCode(file, at, stored)) {
        error = "cannot read record " + std::to_string(at) + " of " + path.string();
        return false;
    }
    if (stored == code) return true;
    error = "record " + std::to_string(at) + " of " + path.string() + " now holds customer " + Trim(stored) +
            "; search the customer again";
    return false;
}

// `key` sorts strictly between the records before and at `at` of a file of `count` (AddCli).
bool FitsAt(const OpenedFile& file, std::int32_t at, std::int32_t count, const std::string& key,
            const std::filesystem::path& path, std::string& error) {
    std::string before;
    std::string after;
    bool readable = (at == 1 || StoredCode(file, at - 1, before)) && (at > count || StoredCode(file, at, after));
    if (!readable) {
        error = "cannot read the records around " + std::to_string(at) + " of " + path.string();
        return false;
    }
    if ((at == 1 || before < key) && (at > count || key < after)) return true;
    error = "customer " + Trim(key) + " is already in " + path.string() + " or does not belong at record " +
            std::to_string(at) + "; search the customer again";
    return false;
}

std::filesystem::path WorkingCopy(const std::filesystem::path& file) {
    std::filesystem::path work = file;
    work += ".tmp";
    return work;
}

// Builds the new customer file in the working copy from every record of the open
// file, leaving out record `skip` and writing the current record before record
// `insertAt` (0: neither), then renames it over the file. Until that rename the
// old file stays as it was. `written` is the new count.
bool RebuildFile(const ClienteRecord& rec, const std::filesystem::path& path, OpenedFile& file,
                 std::int32_t skip, std::int32_t insertAt, std::int32_t& written, std::string& error) {
    auto count = static_cast<std::int32_t>(file.Bytes() / rec.GetLen());
    platform::AtomicFileWriter out(path, WorkingCopy(path));
    if (!out.IsOpen()) {
        error = "cannot create the working copy " + WorkingCopy(path).string();
        return false;
    }
    ClienteFile* in = FindClienteFile(file.Number());
    if (!in) {
        error = path.string() + " is not open";
        return false;
    }
    const std::string current = rec.RecordLine(rec.GetRecord());
    written = 0;
    bool ok = true;
    std::string line;
    for (std::int32_t i = 1; ok && i <= count + 1; ++i) {
        if (i == insertAt) {
            ok = out.Write(current);
            ++written;
        }
        if (!ok || i > count || i == skip) continue;
        if (!in->file.Get(static_cast<std::uint32_t>(i), line)) {
            error = "cannot read record " + std::to_string(i) + " of " + path.string();
            return false;
        }
        ok = out.Write(rec.RecordLine(line));
        ++written;
    }
    file.Close();
    if (!ok || !out.Commit()) {
        error = "cannot write the new " + path.string() + "; it was left as it was";
        return false;
    }
    return true;
}

}  // namespace

bool ClientM::Fail(std::string_view label, const std::string& description) {
    if (fVerb_ && gbInteractive) Ui().MessageBox(std::string(label) + description, kMbOkOnly, "");
    return false;
}

void ClientM::CliType(std::int16_t n) {
    switch (n) {
        case 1: record_ = std::make_unique<Cliente1>(); break;
        case 2: record_ = std::make_unique<Cliente2>(); break;
        case 3: record_ = std::make_unique<Cliente3>(); break;
        case 4: record_ = std::make_unique<Cliente4>(); break;
        default: record_.reset(); break;
    }
}

// ---- file and counts ----

void ClientM::SetFile(const std::filesystem::path& strFname, bool fVerb) {
    path_ = strFname;
    fVerb_ = fVerb;
    GetCliNum();
    nCurrentRec_ = 1;
}

void ClientM::GetCliNum() {
    std::int64_t length = platform::FileLength(path_);
    if (length < 0) {
        nCliNum_ = 0;  // no file yet: no customers
        return;
    }
    if (!record_) {
        nCliNum_ = 0;
        Fail(kGetCliNumLabel, std::string(kNoVersion));
        return;
    }
    // Whole records only: a remainder is never counted as a customer. The operations
    // that rewrite the file refuse such a file and say so.
    nCliNum_ = static_cast<std::int32_t>(length / static_cast<std::int64_t>(record_->GetLen()));
}

std::int16_t ClientM::OpenFile(const std::filesystem::path& strFileName) {
    if (!record_) return -1;
    std::int16_t n = record_->OpenFile(strFileName);
    // An upgraded file holds a different number of bytes per record: count again.
    if (n >= 0 && record_->LastOpenUpgraded() && strFileName == path_) GetCliNum();
    return n;
}

void ClientM::CloseFile(std::int16_t& nFile) {
    if (nFile != -1) CloseNum(nFile);
    nFile = -1;
}

std::int16_t ClientM::OpenCustomerFile(std::string& error) {
    if (!record_) {
        error = kNoVersion;
        return -1;
    }
    std::int16_t n = record_->OpenFile(path_);
    if (n < 0) {
        error = record_->LastError();
        return -1;
    }
    if (record_->LastOpenUpgraded()) GetCliNum();
    return n;
}

std::int16_t ClientM::OpenWritable(std::int32_t& count, std::string& error) {
    std::int16_t n = OpenCustomerFile(error);
    ClienteFile* file = FindClienteFile(n);
    if (!file) return -1;
    auto length = static_cast<std::int64_t>(file->file.SizeBytes());
    auto recordLength = static_cast<std::int64_t>(record_->GetLen());
    if (length % recordLength != 0) {
        // Rounding the count either way would drop or invent a customer on the next
        // rewrite: such a file is left for the user to look at.
        CloseNum(n);
        error = path_.string() + " is " + std::to_string(length) + " bytes long, not a whole number of " +
                std::to_string(recordLength) + "-byte customer records; it was left as it is";
        return -1;
    }
    count = static_cast<std::int32_t>(length / recordLength);
    return n;
}

bool ClientM::CodeIsBlank() const { return Trim(record_->Get(CliField::Codice)).empty(); }

// ---- pass-through ----

void ClientM::SetRecord(std::string_view strInRec) {
    if (record_) record_->SetRecord(strInRec);
}

void ClientM::SetFormattedRecord(std::string_view strInRec, std::string_view strSeparator, std::int16_t nExtLevel) {
    if (record_) record_->SetFormattedRecord(strInRec, strSeparator, nExtLevel);
}

std::string ClientM::GetRecord() const { return record_ ? record_->GetRecord() : std::string(); }

std::string ClientM::GetFormattedRecord(std::string_view strSeparator, std::int16_t nExtLevel) const {
    return record_ ? record_->GetFormattedRecord(strSeparator, nExtLevel) : std::string();
}

bool ClientM::ReadRec(std::int16_t nFileNum, std::string& strRec, std::int32_t nRec) {
    return record_ && record_->ReadRec(nFileNum, strRec, nRec);
}

bool ClientM::WriteRec(std::int16_t nFileNum, std::string_view strRec, std::int32_t nRec) {
    return record_ && record_->WriteRec(nFileNum, strRec, nRec);
}

std::int16_t ClientM::CheckCli() { return record_ ? record_->CheckCli() : 1; }

void ClientM::Let(CliField field, std::string_view value) {
    if (record_) record_->Let(field, value);
}

std::string ClientM::Get(CliField field) const { return record_ ? record_->Get(field) : std::string(); }

// ---- the sorted file ----

bool ClientM::ReadProbe(std::int16_t file, std::int32_t n, std::string& code, std::string& error) {
    std::string line;
    if (!record_->ReadRec(file, line, n)) {
        error = record_->LastError();
        return false;
    }
    // The probe becomes the current record.
    record_->SetRecord(line);
    code = record_->Get(CliField::Codice);
    return true;
}

bool ClientM::GetCli(std::string_view strCodice) {
    nCurrentRec_ = 1;
    if (!record_) return Fail(kGetCliLabel, std::string(kNoVersion));
    record_->Let(CliField::Codice, strCodice);
    const std::string key = record_->Get(CliField::Codice);

    std::int64_t length = platform::FileLength(path_);
    if (length < 0) return Fail(kGetCliLabel, "cannot read the length of " + path_.string());
    // A blank key (no code, or one longer than the field) names no customer.
    if (Trim(key).empty() || length == 0) return false;

    std::string error;
    OpenedFile file(OpenCustomerFile(error));
    if (file.Number() < 0) return Fail(kGetCliLabel, error);
    // Counted after the open, which may have upgraded the file; a remainder is dropped.
    auto n = static_cast<std::int32_t>(file.Bytes() / record_->GetLen());
    if (n == 0) return false;

    bool found = false;
    std::string code;
    auto fail = [&] {
        nCurrentRec_ = 1;
        return Fail(kGetCliLabel, error);
    };
    if (!ReadProbe(file.Number(), 1, code, error)) return fail();
    if (key < code) {
        nCurrentRec_ = 1;
        return false;
    }
    if (!ReadProbe(file.Number(), n, code, error)) return fail();
    if (key > code) {
        nCurrentRec_ = n + 1;
        return false;
    }
    std::int32_t lo = 1;
    std::int32_t hi = n;
    while (!found && lo != hi) {
        std::int32_t mid = lo + (hi - lo) / 2;  // no overflow, whatever the count
        if (!ReadProbe(file.Number(), mid, code, error)) return fail();
        if (key == code) {
            nCurrentRec_ = mid;
            found = true;
        } else if (key > code) {
            lo = lo == mid ? lo + 1 : mid;
        } else {
            hi = hi == mid ? hi - 1 : mid;
        }
    }
    if (!found) {
        if (!ReadProbe(file.Number(), lo, code, error)) return fail();
        nCurrentRec_ = lo;
        found = key == code;
    }
    return found;
}

bool ClientM::AddCli() {
    if (!record_) return Fail(kAddCliLabel, std::string(kNoVersion));
    if (CodeIsBlank()) return Fail(kAddCliLabel, std::string(kBlankCode));
    std::string error;
    std::int32_t count = 0;
    OpenedFile file(OpenWritable(count, error));
    if (file.Number() < 0) return Fail(kAddCliLabel, error);
    if (nCurrentRec_ < 1 || nCurrentRec_ > count + 1)
        return Fail(kAddCliLabel, "record " + std::to_string(nCurrentRec_) + " lies outside " + path_.string());
    if (!FitsAt(file, nCurrentRec_, count, record_->Get(CliField::Codice), path_, error))
        return Fail(kAddCliLabel, error);
    std::int32_t written = 0;
    if (!RebuildFile(*record_, path_, file, 0, nCurrentRec_, written, error)) return Fail(kAddCliLabel, error);
    nCliNum_ = written;
    return true;
}

bool ClientM::DelCli() {
    if (!record_) return Fail(kDelCliLabel, std::string(kNoVersion));
    std::string error;
    std::int32_t count = 0;
    OpenedFile file(OpenWritable(count, error));
    if (file.Number() < 0) return Fail(kDelCliLabel, error);
    if (nCurrentRec_ < 1 || nCurrentRec_ > count)
        return Fail(kDelCliLabel, "there is no record " + std::to_string(nCurrentRec_) + " in " + path_.string());
    if (!HoldsCode(file, nCurrentRec_, record_->Get(CliField::Codice), path_, error)) return Fail(kDelCliLabel, error);
    std::int32_t written = 0;
    if (!RebuildFile(*record_, path_, file, nCurrentRec_, 0, written, error)) return Fail(kDelCliLabel, error);
    nCliNum_ = written;
    return true;
}

bool ClientM::ModCli() {
    if (!record_) return Fail(kModCliLabel, std::string(kNoVersion));
    if (CodeIsBlank()) return Fail(kModCliLabel, std::string(kBlankCode));
    std::string error;
    std::int32_t count = 0;
    OpenedFile file(OpenWritable(count, error));
    if (file.Number() < 0) return Fail(kModCliLabel, error);
    if (nCurrentRec_ < 1 || nCurrentRec_ > count)
        return Fail(kModCliLabel, "there is no record " + std::to_string(nCurrentRec_) + " in " + path_.string());
    if (!HoldsCode(file, nCurrentRec_, record_->Get(CliField::Codice), path_, error)) return Fail(kModCliLabel, error);
    if (!record_->WriteRec(file.Number(), record_->GetRecord(), nCurrentRec_))
        return Fail(kModCliLabel, record_->LastError());
    return true;
}

bool ClientM::QueCli() {
    if (!record_) return Fail(kQueCliLabel, std::string(kNoVersion));
    if (CodeIsBlank()) return Fail(kQueCliLabel, std::string(kBlankCode));
    std::string error;
    std::int32_t count = 0;
    OpenedFile file(OpenWritable(count, error));
    if (file.Number() < 0) return Fail(kQueCliLabel, error);
    // Appending must not leave a gap of unwritten records behind.
    if (nCurrentRec_ < 1 || nCurrentRec_ > count + 1)
        return Fail(kQueCliLabel, "record " + std::to_string(nCurrentRec_) + " lies outside " + path_.string());
    if (!record_->WriteRec(file.Number(), record_->GetRecord(), nCurrentRec_))
        return Fail(kQueCliLabel, record_->LastError());
    ++nCurrentRec_;
    ++nCliNum_;
    return true;
}

}  // namespace corvadet
