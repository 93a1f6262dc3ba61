// The fields of a customer record and their named property pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// Every field a customer record version can hold, in record order; not every
// version holds every field (the layouts say which).
enum class CliField : std::uint8_t {
    Codice,      // customer code, right-aligned
    Desc1,
    Desc2,
    Listino,     // price list, 0 or 1
    IVA,         // VAT rate number
    FMUlt,       // multiple-function number
    Credito,     // credit limit in minor units
    Flag,
    Group,       // customer group number
    Desc3,
    Desc4,
    CF_PIVA,     // tax code or VAT number
    LineaFid,    // loyalty line, 0 to 2
    SaldoPunti,  // loyalty points balance
    Term,        // CR LF
};

// A field of a version's record: where it starts (from 0) and how wide it is.
struct CliFieldDesc {
    CliField field;
    std::uint8_t offset;
    std::uint8_t width;
};

// True when the fields follow one another from offset 0 without gap or overlap and
// end, with the CR LF, at the record length.
constexpr bool CliFieldsTile(const CliFieldDesc* first, const CliFieldDesc* last, std::size_t length) {
    std::size_t at = 0;
    for (const CliFieldDesc* f = first; f != last; ++f) {
        if (f->offset != at || f->width == 0) return false;
        at += f->width;
    }
    return at == length && first != last && (last - 1)->field == CliField::Term && (last - 1)->width == 2;
}

inline constexpr std::size_t kCliCodeWidth = 12;

// The named property pairs (write, then read) over a class that offers
// Let(CliField, value) and Get(CliField). Shared by the record versions and by the
// customer file manager, which passes them on to its record object.
template <class Owner>
class CliProperties {
public:
    void strCodice(std::string_view v) { Self().Let(CliField::Codice, v); }
    std::string strCodice() const { return Self().Get(CliField::Codice); }
    void strDesc1(std::string_view v) { Self().Let(CliField::Desc1, v); }
    std::string strDesc1() const { return Self().Get(CliField::Desc1); }
    void strDesc2(std::string_view v) { Self().Let(CliField::Desc2, v); }
    std::string strDesc2() const { return Self().Get(CliField::Desc2); }
    void strDesc3(std::string_view v) { Self().Let(CliField::Desc3, v); }
    std::string strDesc3() const { return Self().Get(CliField::Desc3); }
    void strDesc4(std::string_view v) { Self().Let(CliField::Desc4, v); }
    std::string strDesc4() const { return Self().Get(CliField::Desc4); }
    void strListino(std::string_view v) { Self().Let(CliField::Listino, v); }
    std::string strListino() const { return Self().Get(CliField::Listino); }
    void strIVA(std::string_view v) { Self().Let(CliField::IVA, v); }
    std::string strIVA() const { return Self().Get(CliField::IVA); }
    void strFMUlt(std::string_view v) { Self().Let(CliField::FMUlt, v); }
    std::string strFMUlt() const { return Self().Get(CliField::FMUlt); }
    void strCredito(std::string_view v) { Self().Let(CliField::Credito, v); }
    std::string strCredito() const { return Self().Get(CliField::Credito); }
    void strFlag(std::string_view v) { Self().Let(CliField::Flag, v); }
    std::string strFlag() const { return Self().Get(CliField::Flag); }
    void strGroup(std::string_view v) { Self().Let(CliField::Group, v); }
    std::string strGroup() const { return Self().Get(CliField::Group); }
    void strCF_PIVA(std::string_view v) { Self().Let(CliField::CF_PIVA, v); }
    std::string strCF_PIVA() const { return Self().Get(CliField::CF_PIVA); }
    void strLineaFid(std::string_view v) { Self().Let(CliField::LineaFid, v); }
    std::string strLineaFid() const { return Self().Get(CliField::LineaFid); }
    void strSaldoPunti(std::string_view v) { Self().Let(CliField::SaldoPunti, v); }
    std::string strSaldoPunti() const { return Self().Get(CliField::SaldoPunti); }

private:
    Owner& Self() { return static_cast<Owner&>(*this); }
    const Owner& Self() const { return static_cast<const Owner&>(*this); }
};

}  // namespace corvadet
