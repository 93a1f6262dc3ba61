#include "store/cliente.h"

#include "core/text.h"
#include "store/cliente_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace corvadet {

namespace {


std::string Describe(const std::string& what, int err) {
    return err != 0 ? what + ": " + std::strerror(err) : what;
}

}  // namespace

ClienteRecord::ClienteRecord(const ClienteLayout& layout) : layout_(&layout) {
    const CliFieldDesc& last = layout.fields.back();
    std::size_t length = static_cast<std::size_t>(last.offset) + last.width;
    // A new record holds NUL characters until a record or a field is set.
    record_.assign(length, '\0');
    // Fields looked up by their number: a list is loaded field by field.
    for (const CliFieldDesc& desc : layout.fields)
        if (Index(desc.field) < kFieldCount && !byField_[Index(desc.field)]) byField_[Index(desc.field)] = &desc;
    for (CliField field : layout.properties)
        if (Index(field) < kFieldCount) properties_[Index(field)] = true;
}

const CliFieldDesc* ClienteRecord::Find(CliField field, std::size_t* offset) const {
    const CliFieldDesc* desc = Index(field) < kFieldCount ? byField_[Index(field)] : nullptr;
    if (desc && offset) *offset = desc->offset;
    return desc;
}

bool ClienteRecord::HasProperty(CliField field) const {
    return Index(field) < kFieldCount && properties_[Index(field)];
}

void ClienteRecord::PutField(CliField field, std::string_view value) {
    std::size_t offset = 0;
    const CliFieldDesc* desc = Find(field, &offset);
    if (!desc || offset + desc->width > record_.size()) return;
    // In place: a customer list is loaded field by field, line after line.
    const std::size_t n = std::min(value.size(), static_cast<std::size_t>(desc->width));
    char* at = record_.data() + offset;
    if (n > 0) std::memmove(at, value.data(), n);
    std::fill(at + n, at + desc->width, ' ');
}

std::string ClienteRecord::FieldText(CliField field) const {
    std::size_t offset = 0;
    const CliFieldDesc* desc = Find(field, &offset);
    return desc ? record_.substr(offset, desc->width) : std::string();
}

void ClienteRecord::Let(CliField field, std::string_view value) {
    if (!HasProperty(field)) return;
    if (field != CliField::Codice) {
        PutField(field, value);
        return;
    }
    // Right-aligned so that numeric codes sort by value in the customer file. A code
    // too long for the field must not leave the previous customer's code in place
    // (a search would then find that customer): the code becomes blank instead,
    // which the file operations refuse.
    std::string code = Trim(value);
    PutField(field, code.size() <= kCliCodeWidth ? PadLeft(code, kCliCodeWidth) : std::string());
}

void ClienteRecord::LetCodice(std::string& value) {
    value = Trim(value);
    Let(CliField::Codice, value);
}

std::string ClienteRecord::Get(CliField field) const {
    return HasProperty(field) ? FieldText(field) : std::string();
}

std::string ClienteRecord::RecordLine(std::string_view line) const {
    std::size_t body = record_.size() - kCrLf.size();
    std::string out = PadRight(line.substr(0, std::min(body, line.size())), body);
    out += kCrLf;
    return out;
}

void ClienteRecord::SetRecord(std::string_view strInRec) {
    // In place, as RecordLine shapes it: a list is loaded record after record.
    // The text may be this very record, hence memmove.
    const std::size_t body = record_.size() - kCrLf.size();
    const std::size_t n = std::min(body, strInRec.size());
    if (n > 0) std::memmove(record_.data(), strInRec.data(), n);
    std::fill(record_.begin() + static_cast<std::ptrdiff_t>(n), record_.begin() + static_cast<std::ptrdiff_t>(body), ' ');
    record_.replace(body, kCrLf.size(), kCrLf);
}

std::string ClienteRecord::GetFormattedRecord(std::string_view strSeparator, std::int16_t nExtLevel) const {
    std::string out;
    auto append = [&](std::span<const CliField> fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0 && !layout_->separatorAfterLast) out += strSeparator;
            out += Trim(FieldText(fields[i]));
            if (layout_->separatorAfterLast) out += strSeparator;
        }
    };
    append(layout_->formatted);
    if (nExtLevel > 0 && !layout_->extension.empty()) {
        out += strSeparator;
        append(layout_->extension);
    }
    return out;
}

void ClienteRecord::SetFormattedRecord(std::string_view strInRec, std::string_view strSeparator,
                                       std::int16_t nExtLevel) {
    // Every field, the last one included, must be followed by the separator; the
    // first field without one stops the split and keeps its previous value.
    std::size_t start = 0;
    auto split = [&](std::span<const CliField> fields) {
        for (CliField field : fields) {
            std::size_t p = strSeparator.empty() ? std::string_view::npos : strInRec.find(strSeparator, start);
            if (p == std::string_view::npos) return false;
            Let(field, strInRec.substr(start, p - start));
            start = p + strSeparator.size();
        }
        return true;
    };

    bool hasExtension = !layout_->extension.empty();
    if (hasExtension) PutField(CliField::Term, kCrLf);
    if (!split(layout_->formatted)) return;
    if (!hasExtension) {
        PutField(CliField::Term, kCrLf);
        return;
    }
    if (nExtLevel > 0) {
        split(layout_->extension);
        return;
    }
    for (CliField field : layout_->extension) Let(field, field == CliField::Group ? "0" : "");
}

ClienteFile* FindClienteFile(std::int16_t number) { return dynamic_cast<ClienteFile*>(FileOfNum(number)); }

std::int16_t ClienteRecord::OpenFile(const std::filesystem::path& strFileName) {
    lastOpenUpgraded_ = false;
    auto file = std::make_unique<ClienteFile>();
    errno = 0;
    if (!file->file.Open(strFileName, GetLen())) {
        lastError_ = Describe("cannot open " + strFileName.string(), errno);
        return -1;
    }
    file->path = strFileName;
    std::int16_t n = KeepFileNum(std::move(file));
    if (n <= 0) {
        lastError_ = "no free file number for " + strFileName.string();
        return -1;
    }
    return n;
}

bool ClienteRecord::ReadRec(std::int16_t nFileNum, std::string& strRec, std::int32_t nRec) {
    ClienteFile* file = FindClienteFile(nFileNum);
    if (!file) {
        lastError_ = "file number " + std::to_string(nFileNum) + " is not open";
        return false;
    }
    if (nRec < 1 && nRec != kNextRecord) {
        lastError_ = "bad record number " + std::to_string(nRec);
        return false;
    }
    std::uint32_t n = nRec == kNextRecord ? file->nextRecord : static_cast<std::uint32_t>(nRec);
    std::string line;
    errno = 0;
    if (file->file.RecordLength() != GetLen() || !file->file.Get(n, line)) {
        int err = errno;
        lastError_ = Describe("cannot read record " + std::to_string(n) + " of " + file->path.string(), err);
        return false;
    }
    file->nextRecord = n + 1;
    strRec = std::move(line);
    return true;
}

bool ClienteRecord::WriteRec(std::int16_t nFileNum, std::string_view strRec, std::int32_t nRec) {
    ClienteFile* file = FindClienteFile(nFileNum);
    if (!file) {
        lastError_ = "file number " + std::to_string(nFileNum) + " is not open";
        return false;
    }
    if (nRec < 1 && nRec != kNextRecord) {
        lastError_ = "bad record number " + std::to_string(nRec);
        return false;
    }
    std::uint32_t n = nRec == kNextRecord ? file->nextRecord : static_cast<std::uint32_t>(nRec);
    // The line as SetRecord would hold it: every written record ends in CR LF.
    std::string line = RecordLine(strRec);
    errno = 0;
    if (file->file.RecordLength() != GetLen() || !file->file.Put(n, line)) {
        int err = errno;
        lastError_ = Describe("cannot write record " + std::to_string(n) + " of " + file->path.string(), err);
        return false;
    }
    file->nextRecord = n + 1;
    return true;
}

}  // namespace corvadet
