/*
 * Ties each control of the customer window to its field of the customer record through one
 * constant table, kRows, which the shared bound-row functions walk to caption, gate, show, clear
 * and check the controls. CustomerValues stands between those functions and ClientM: showing reads
 * fields through Get, saving writes accepted values through Let. The functions at the end pair the
 * table with that adapter, and InitCustomerFields must run on a window whose named controls
 * already exist.
 */
#include "ui/people/frmclienti_fields.h"

#include <QLabel>
#include <QWidget>

#include <optional>
#include <string>

#include "core/text.h"
#include "platform/numparse.h"
#include "store/cliente_checks.h"
#include "store/clientm.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "26";
// The largest credit the register stores, in minor units.
constexpr double kMaxCredit = 99999999;
// The VAT rate number that means "exempt"; taken beyond the VAT table.
constexpr double kExemptVatRate = 9;
// The customer descriptions' kind of the register's description lengths.
constexpr int kDescriptionKind = 7;

// Bit n stands for record version n: version 3 is 8 and version 4 is 16, so kVersions34 is 24 and
// kVersions134, with 2 for version 1, is 26. Eight bits leave room up to version 7.
constexpr std::uint8_t kVersion1 = 1 << 1;
constexpr std::uint8_t kVersion3 = 1 << 3;
constexpr std::uint8_t kVersion4 = 1 << 4;
constexpr std::uint8_t kVersions134 = kVersion1 | kVersion3 | kVersion4;
constexpr std::uint8_t kVersions34 = kVersion3 | kVersion4;
// No bit set, so a row with this mask matches no record version.
constexpr std::uint8_t kNoVersion = 0;

namespace b = cliente_bounds;
using K = FieldKind;
using enum WhenHidden;
using enum NumberText;

// The row type keeps its field as a plain int; CustomerValues::Of turns it back.
constexpr int Field(CliField field) { return static_cast<int>(field); }

// The upper bounds depend on the register, read as the check runs.
bool PriceList(double value) { return value >= 0 && value <= static_cast<double>(b::PriceList()); }
bool LoyaltyLine(double value) { return value >= 0 && value <= static_cast<double>(b::LoyaltyLine()); }
bool PointsBalance(double value) { return value >= 0 && value <= static_cast<double>(b::PointsBalance()); }
// The exempt number passes whatever the size of the VAT table: with a highest rate of 4, the
// numbers 0 to 4 and 9 pass and 5 to 8 are refused.
bool VatRate(double value) {
    return value >= 0 && (value <= static_cast<double>(b::MaxVatRate()) || value == kExemptVatRate);
}
bool MultipleFunction(double value) { return value >= 0 && value <= static_cast<double>(b::NumFMult()); }
bool ClientGroup(double value) { return value >= 0 && value <= static_cast<double>(b::NumClientGroups()); }

// clang-format off
constexpr FieldBinding kRows[] = {
    {.control = "txtDesc1", .field = Field(CliField::Desc1), .trim = true, .captionKey = "desc1",
     .descrKind = kDescriptionKind, .label = "lblDesc1"},
    {.control = "txtDesc2", .field = Field(CliField::Desc2), .trim = true, .captionKey = "desc2",
     .descrKind = kDescriptionKind, .label = "lblDesc2"},
    {.control = "txtDesc3", .field = Field(CliField::Desc3), .trim = true, .captionKey = "desc3",
     .descrKind = kDescriptionKind, .label = "lblDesc3", .versions = kVersions34},
    {.control = "txtDesc4", .field = Field(CliField::Desc4), .trim = true, .captionKey = "desc4",
     .descrKind = kDescriptionKind, .label = "lblDesc4", .versions = kVersions34},
    {.control = "txtListino", .field = Field(CliField::Listino), .kind = K::kNumber, .accept = PriceList,
     .trim = true, .captionKey = "list", .maxLength = 1, .label = "lblListino", .numberText = kLocale,
     .showsText = true},
    {.control = "txtLineaFid", .field = Field(CliField::LineaFid), .kind = K::kNumber, .accept = LoyaltyLine,
     .trim = true, .captionKey = "lineafid", .maxLength = 1, .label = "lblLineaFid", .versions = kVersion4,
     .numberText = kLocale, .whenHidden = kPassedOver, .showsText = true},
    {.control = "txtSaldoPunti", .field = Field(CliField::SaldoPunti), .kind = K::kNumber, .accept = PointsBalance,
     .trim = true, .captionKey = "saldopunti", .maxLength = 5, .padTo = 5, .label = "lblSaldoPunti",
     .versions = kVersion4, .numberText = kLocale, .whenHidden = kPassedOver, .showsText = true},
    {.control = "txtIVA", .field = Field(CliField::IVA), .kind = K::kNumber, .accept = VatRate, .trim = true,
     .captionKey = "vat", .maxLength = 1, .label = "lblIVA", .numberText = kLocale, .whenHidden = kUnchecked,
     .showsText = true},
    {.control = "txtFMult", .field = Field(CliField::FMUlt), .kind = K::kNumber, .accept = MultipleFunction,
     .trim = true, .captionKey = "fmult", .maxLength = 3, .capability = 26, .label = "lblFMult",
     .versions = kVersions134, .numberText = kLocale, .whenHidden = kUnchecked},
    {.control = "txtCredito", .field = Field(CliField::Credito), .kind = K::kMoney, .lo = 0, .hi = kMaxCredit,
     .trim = true, .captionKey = "maxcred", .maxLength = 8, .label = "lblCredito", .numberText = kLocale},
    {.control = "chkCliFlag(0)", .field = Field(CliField::Flag), .kind = K::kBit, .bit = 128,
     .captionKey = "disabcli", .versions = kVersions134},
    {.control = "chkCliFlag(1)", .field = Field(CliField::Flag), .kind = K::kBit, .bit = 64, .versions = kNoVersion},
    {.control = "chkCliFlag(2)", .field = Field(CliField::Flag), .kind = K::kBit, .bit = 32, .versions = kNoVersion},
    {.control = "txtClientG", .field = Field(CliField::Group), .kind = K::kNumber, .accept = ClientGroup,
     .trim = true, .captionKey = "clientgroup", .maxLength = 3, .capability = 19, .label = "lblClientGroup",
     .versions = kVersions34, .numberText = kLocale, .whenHidden = kUnchecked, .showsText = true},
    {.control = "txtCF_PIVA", .field = Field(CliField::CF_PIVA), .trim = true, .captionKey = "fisccode",
     .maxLength = 16, .label = "lblCF_PIVA", .versions = kVersions34},
};
// clang-format on

// The fields of the customer record, as the customer file manager holds them.
class CustomerValues final : public BoundValues {
public:
    // Without a second argument the adapter is for reading only: SetText and SetNumber use write_
    // without testing it for null.
    explicit CustomerValues(const ClientM& read, ClientM* write = nullptr) : read_(read), write_(write) {}
    std::optional<std::string> Text(const FieldBinding& row) const override { return read_.Get(Of(row)); }
    // Takes off the padding a field is stored with, which Text leaves in place.
    std::optional<std::string> ShownText(const FieldBinding& row) const override { return Trim(read_.Get(Of(row))); }
    bool SetText(const FieldBinding& row, const std::string& text) override {
        write_->Let(Of(row), text);
        // Let gives no result to pass on, so a refusal has to come from the row's check before
        // this call.
        return true;
    }
    // Reads the number from the field's trimmed text, so the record's text stays the only copy of
    // the value.
    std::optional<double> Number(const FieldBinding& row) const override { return Val(Trim(read_.Get(Of(row)))); }
    bool SetNumber(const FieldBinding& row, std::int64_t value) override {
        write_->Let(Of(row), NumberAsText(row, value));
        return true;
    }

private:
    static CliField Of(const FieldBinding& row) { return static_cast<CliField>(row.field); }
    // Neither the reference nor the pointer owns the customer record; the adapter is built inside
    // one call and must not outlive the ClientM it was given.
    const ClientM& read_;
    ClientM* write_;
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it. The
// window also assigns its box pointers in this order, so moving a row here affects BuildFrames.
std::span<const FieldBinding> CustomerFieldRows() { return kRows; }

// The order matters: the captions decide whether the VAT label is hidden, the VAT box then copies
// that state, and the record version is applied last over both. The label is asked with isHidden
// because isVisible is false for any child while the window itself is not yet on screen. A window
// with txtIVA must have lblIVA too, since the label is used without a null test.
void InitCustomerFields(QWidget& window, std::int16_t version) {
    InitBoundRows(window, kRows, kSection);
    // The VAT box goes with its label: an empty caption hides both.
    if (auto* vat = window.findChild<QWidget*>(QStringLiteral("txtIVA")))
        vat->setVisible(!window.findChild<QLabel*>(QStringLiteral("lblIVA"))->isHidden());
    ShowRecordVersion(window, kRows, version);
}

void ApplyCustomerGates(QWidget& window) { ApplyBoundGates(window, kRows); }

// Takes the record as const and gives the adapter no target, so showing cannot change it.
void ShowCustomerFields(QWidget& window, const ClientM& customers) {
    ShowBoundValues(window, kRows, CustomerValues(customers));
}

void ClearCustomerFields(QWidget& window) { ClearBoundFields(window, kRows); }

bool SetCustomerFields(QWidget& window, ClientM& customers) {
    // The same object is both read and written, so a value read back after a write is the new one.
    // This matters for the check boxes, which share the single Flag field with bits 128, 64 and
    // 32.
    CustomerValues values(customers, &customers);
    return SetBoundValues(window, kRows, values, true);
}

bool CustomerNumberUnread(QWidget& window) { return BoundNumberUnread(window, kRows); }

// Only the fields named here are reset; the code keeps its value. A field added to the record
// needs a place in one of the two lists, or a new customer would start with what the previous
// record held.
void SetCustomerDefaults(ClientM& customers) {
    using enum CliField;
    for (CliField field : {Desc1, Desc2, Desc3, Desc4, CF_PIVA}) customers.Let(field, "");
    // Number fields start from a written zero rather than blank; a zero Flag leaves its three
    // check boxes clear.
    for (CliField field : {Group, Listino, LineaFid, SaldoPunti, IVA, FMUlt, Credito, Flag}) customers.Let(field, "0");
}

}  // namespace corvadet::ui
