#include "ui/people/frmclienti_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "store/cliente_checks.h"
#include "store/clientm.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "26";
// The largest credit the register stores, in minor units.
constexpr std::int32_t kMaxCredit = 99999999;
// The VAT rate number that means "exempt"; taken beyond the VAT table.
constexpr double kExemptVatRate = 9;
// The customer descriptions' kind of the register's description lengths.
constexpr int kDescriptionKind = 7;

using enum CliField;
using enum CliShown;
using enum CliStored;
using enum CliNumeric;
namespace b = cliente_bounds;

constexpr std::uint8_t kVersions34 = kVersion3 | kVersion4;

// step, control, field, label, key, max length, versions, version-gated, capability,
// shown, stored, numeric, upper, format, bit
constexpr CliFieldRow kRows[] = {
    {3, "txtDesc1", Desc1, "lblDesc1", "desc1", kDescriptionLength, kEveryVersion, false, -1, kShowTrimmed, kText,
     kAlways, nullptr, nullptr, 0},
    {3, "txtDesc2", Desc2, "lblDesc2", "desc2", kDescriptionLength, kEveryVersion, false, -1, kShowTrimmed, kText,
     kAlways, nullptr, nullptr, 0},
    {3, "txtDesc3", Desc3, "lblDesc3", "desc3", kDescriptionLength, kVersions34, true, -1, kShowTrimmed, kText, kAlways,
     nullptr, nullptr, 0},
    {3, "txtDesc4", Desc4, "lblDesc4", "desc4", kDescriptionLength, kVersions34, true, -1, kShowTrimmed, kText, kAlways,
     nullptr, nullptr, 0},
    {4, "txtListino", Listino, "lblListino", "list", 1, kEveryVersion, false, -1, kShowTrimmed, kWhole, kAlways,
     b::PriceList, "0", 0},
    {5, "txtLineaFid", LineaFid, "lblLineaFid", "lineafid", 1, kVersion4, true, -1, kShowTrimmed, kWhole, kOnlyShown,
     b::LoyaltyLine, "0", 0},
    {6, "txtSaldoPunti", SaldoPunti, "lblSaldoPunti", "saldopunti", 5, kVersion4, true, -1, kShowTrimmed, kWhole,
     kOnlyShown, b::PointsBalance, "00000", 0},
    {7, "txtIVA", IVA, "lblIVA", "vat", 1, kEveryVersion, false, -1, kShowTrimmed, kVatRate, kWhileShown, b::MaxVatRate,
     "0", 0},
    {8, "txtFMult", FMUlt, "lblFMult", "fmult", 3, kEveryVersion, true, 26, kShowValue, kWhole, kWhileShown,
     b::NumFMult, "0", 0},
    {9, "txtCredito", Credito, "lblCredito", "maxcred", 8, kEveryVersion, false, -1, kShowMoney, kCredit, kAlways,
     nullptr, nullptr, 0},
    {10, "chkCliFlag(0)", Flag, "", "disabcli", 0, kEveryVersion, true, -1, kShowBit, kBits, kAlways, nullptr, nullptr,
     128},
    {10, "chkCliFlag(1)", Flag, "", "", 0, 0, true, -1, kShowBit, kBits, kAlways, nullptr, nullptr, 64},
    {10, "chkCliFlag(2)", Flag, "", "", 0, 0, true, -1, kShowBit, kBits, kAlways, nullptr, nullptr, 32},
    {11, "txtClientG", Group, "lblClientGroup", "clientgroup", 3, kVersions34, true, 19, kShowTrimmed, kWhole,
     kWhileShown, b::NumClientGroups, "0", 0},
    {12, "txtCF_PIVA", CF_PIVA, "lblCF_PIVA", "fisccode", 16, kVersions34, true, -1, kShowTrimmed, kText, kAlways,
     nullptr, nullptr, 0},
};

constexpr bool StepsInOrder() {
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        if (kRows[i].step < kRows[i - 1].step) return false;
    }
    return true;
}
static_assert(StepsInOrder(), "the checks run in the rows' order");

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

template <class Control>
Control* Find(QWidget& window, std::string_view name) {
    return name.empty() ? nullptr : window.findChild<Control*>(Name(name));
}

// A number's value: read under the locale when the text is one, else as far
// as it goes (the check skipped for a hidden box still takes its value).
double ValueOf(const std::string& text) {
    if (IsNumeric(text)) return RoundHalfEven(StrToDbl(text));
    return RoundHalfEven(Val(text));
}

// One row's text into the record; false when the check fails.
bool StoreRow(const CliFieldRow& row, const QLineEdit& box, ClientM& customers) {
    const std::string text = Trim(FromQt(box.text()));
    const bool shown = !box.isHidden();
    if (row.numeric == kOnlyShown && !shown) return true;
    if (row.stored == kText) {
        customers.Let(row.field, text);
        return true;
    }
    const bool testNumber = row.numeric != kWhileShown || shown;
    if (testNumber && !IsNumeric(text)) return false;
    if (row.stored == kCredit) {
        // A number too large for the conversion is no credit of 0.
        bool valid = false;
        const std::int32_t credit = StrToScaled(text, &valid);
        if (!valid || credit < 0 || credit > kMaxCredit) return false;
        customers.Let(row.field, Format(credit, "0"));
        return true;
    }
    const double value = ValueOf(text);
    if (value < 0) return false;
    if (row.stored == kVatRate) {
        if (value > static_cast<double>(row.upper()) && value != kExemptVatRate) return false;
    } else if (value > static_cast<double>(row.upper())) {
        return false;
    }
    customers.Let(row.field, Format(static_cast<std::int64_t>(value), row.format));
    return true;
}

std::string ShownText(const CliFieldRow& row, const ClientM& customers) {
    const std::string field = customers.Get(row.field);
    switch (row.shown) {
        case kShowValue:
            return Format(static_cast<std::int64_t>(RoundHalfEven(Val(Trim(field)))), "0");
        case kShowMoney:
            return ScaledToPriceStr(Val(Trim(field)));
        default:
            return Trim(field);
    }
}

}  // namespace

std::span<const CliFieldRow> CustomerFieldRows() { return kRows; }

void InitCustomerFields(QWidget& window, std::int16_t version) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const CliFieldRow& row : kRows) {
        auto* label = Find<QLabel>(window, row.label);
        QWidget* control = Find<QWidget>(window, row.control);
        if (control == nullptr) continue;
        if (!row.key.empty()) {
            const std::string text = GetLangText(kSection, row.key);
            if (label != nullptr)
                SetCaption(*label, text);
            else if (auto* check = qobject_cast<QCheckBox*>(control))
                SetCaption(*check, text);
        }
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            const int limit =
                row.maxLength == kDescriptionLength ? level.GetMaxDescrLen(kDescriptionKind) : row.maxLength;
            if (limit > 0) SetTypingLimit(*box, limit);
        }
    }
    // The VAT box goes with its label: an empty caption hides both.
    if (auto* vat = Find<QWidget>(window, "txtIVA")) vat->setVisible(!Find<QLabel>(window, "lblIVA")->isHidden());
    for (const CliFieldRow& row : kRows) {
        if (!row.versionGated) continue;
        const bool shown = version >= 0 && version < 8 && (row.versions & (1u << version)) != 0;
        for (std::string_view name : {row.label, row.control}) {
            if (QWidget* control = Find<QWidget>(window, name)) control->setVisible(shown);
        }
    }
}

void ApplyCustomerGates(QWidget& window) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const CliFieldRow& row : kRows) {
        if (row.capability < 0) continue;
        if (QWidget* control = Find<QWidget>(window, row.control))
            control->setEnabled(level.GetCapability(row.capability));
    }
}

void ShowCustomerFields(QWidget& window, const ClientM& customers) {
    const auto flags = static_cast<std::int64_t>(RoundHalfEven(Val(Trim(customers.strFlag()))));
    for (const CliFieldRow& row : kRows) {
        if (row.shown == kShowBit) {
            if (auto* check = Find<QCheckBox>(window, row.control)) check->setChecked((flags & row.bit) != 0);
        } else if (auto* box = Find<QLineEdit>(window, row.control)) {
            ShowBoxText(*box, ShownText(row, customers));
        }
    }
}

void ClearCustomerFields(QWidget& window) {
    for (const CliFieldRow& row : kRows) {
        if (auto* check = Find<QCheckBox>(window, row.control)) check->setChecked(false);
        if (auto* box = Find<QLineEdit>(window, row.control)) ShowBoxText(*box, "");
    }
}

bool SetCustomerFields(QWidget& window, ClientM& customers) {
    bool ok = true;
    std::int64_t flags = 0;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const CliFieldRow& row = kRows[i];
        if (row.stored != kBits) {
            if (const auto* box = Find<QLineEdit>(window, row.control)) ok = StoreRow(row, *box, customers) && ok;
            continue;
        }
        if (auto* check = Find<QCheckBox>(window, row.control); check != nullptr && check->isChecked())
            flags += row.bit;
        // The last box of the field: the field is the sum of the ticked bits,
        // so a bit without a box is cleared.
        if (i + 1 == std::size(kRows) || kRows[i + 1].stored != kBits) {
            customers.Let(row.field, Format(flags, "0"));
            flags = 0;
        }
    }
    return ok;
}

void SetCustomerDefaults(ClientM& customers) {
    for (CliField field : {Desc1, Desc2, Desc3, Desc4, CF_PIVA}) customers.Let(field, "");
    for (CliField field : {Group, Listino, LineaFid, SaldoPunti, IVA, FMUlt, Credito, Flag}) customers.Let(field, "0");
}

}  // namespace corvadet::ui
