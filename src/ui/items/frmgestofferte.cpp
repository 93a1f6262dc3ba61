/*
 * Edits offers through one current record, rec: Lookup fills it, the kRows table carries it to and
 * from the boxes, and SetDati completes and checks it for the store calls. The place of a record
 * is shared state of the store: GetOff leaves it in glPosOff, where Position and the send pick it
 * up. The range actions read the From and To boxes unless chkAll is ticked; load and deletion pass
 * offer numbers on, while the send first turns them into file positions.
 */
#include "ui/items/frmgestofferte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmddelete.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/pluoffer.h"
#include "store/validation.h"
#include "ui/core/captions.h"
#include "ui/core/picklist.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "14";
// Nine characters, which is why RowOf finds the number at offset 9 of the code; offer 42 is stored
// as " 999999990042".
constexpr std::string_view kOfferPrefix = " 99999999";
constexpr int kLastOffer = 9999;
// The offer descriptions' kind of the register's description lengths.
constexpr int kDescriptionKind = 8;

// Eb shown as its whole value; kept without leading zeros, its digits at the left.
std::string QuantityShown(std::string_view stored) {
    return Format(static_cast<std::int64_t>(RoundHalfEven(Val(stored))), "0");
}
std::optional<std::string> QuantityStored(std::string_view typed, std::size_t /*width*/) {
    // The limit is tested after rounding: 99999.4 passes as 99999, while 99999.5 becomes 100000
    // and is refused.
    constexpr double kMost = 99999;
    const std::string text = Trim(typed);
    if (!IsNumeric(text)) return std::nullopt;
    const double value = RoundHalfEven(Val(text));
    if (value < 0 || value > kMost) return std::nullopt;
    return Format(static_cast<std::int64_t>(value), "0");
}

// The boxes in the order SetDati reads them. D, F and G are fixed in every
// offer: shown, never read.
constexpr FieldBinding kRows[] = {
    PLUAmountRow("txtP220A", PLURec::A, 9),
    kPLUDepartmentRow,
    PLUDescriptionRow(kDescriptionKind),
    PLUNumberRow("txtP220D", PLURec::D, 9999, 0),
    PLUNumberRow("txtP220E", PLURec::E, 99999, 4),
    PLUNumberRow("txtP220Ea", PLURec::Ea, 99999, 4),
    {.control = "txtP220Eb", .field = PLURec::Eb, .maxLength = 4, .shown = QuantityShown, .stored = QuantityStored},
    PLUAmountRow("txtP220F", PLURec::F, 0),
    PLUNumberRow("txtP220G", PLURec::G, 9, 0),
    PLUKeyRow(-1),
};

// The entry limits agree with OfferNumberText, and modelColumns must equal the number of cells
// RowOf returns.
CodeEditorData Data() {
    return {.window = {.section = kSection, .showConfOnLoad = true, .rangePanel = true},
            .comboName = "cbxOff",
            .enterMaxLength = 4,
            .enterDigitsOnly = true,
            .duplicateKey = "7",
            .modelColumns = 3,
            .comboWidthChars = 6};
}

// Rules out an empty text, a sign, an inner blank and a fifth digit, so whatever passes pads to
// exactly the four digits that follow kOfferPrefix.
bool OfferNumberText(std::string_view text) {
    return !text.empty() && text.size() <= 4 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// One record of Offerte.txt as a row: the offer number for the combo, the
// same padded to four for the list, the description.
TextRowsModel::Row RowOf(std::string_view bytes) {
    // The view must cover a whole record: substr throws when a field's offset lies past the end.
    const auto field = [&](int f) { return bytes.substr(kPLUFields[f].offset, kPLUFields[f].width); };
    const auto number = static_cast<std::int64_t>(Val(field(PLURec::code).substr(9, 4)));
    return {Format(number, "0"), PadLeft(Format(number, "0"), 4), Trim(field(PLURec::C))};
}

// The whole number a range box holds; text that is no number counts as 0.
double RangeValue(const QLineEdit& box) { return RoundHalfEven(Val(Trim(FromQt(box.text())))); }

}  // namespace

frmGestOfferte::frmGestOfferte() : CodeEditor(Data()) {
    AddRangeButton(cmdDelArc);
    // Creates the boxes and labels, so it has to run before the loops below collect their
    // pointers.
    SetBody(BuildPLUFrame(*this, Label1, boxes, nullptr));
    std::vector<QWidget*> fields;
    for (QLineEdit* box : boxes.All()) fields.push_back(box);
    for (std::size_t i = 1; i < Label1.size(); ++i) fields.push_back(Label1[i]);
    SetFieldControls(fields);
    connect(cmdDelArc, &QPushButton::clicked, this, [this] { cmdDelArc_Click(); });

    // Boxes that InitForm hides may stay in this order, since Qt passes over hidden widgets when
    // Tab moves the focus.
    std::vector<QWidget*> order = {cbxCode, cmdList, cmdConfForm};
    for (QLineEdit* box : boxes.All()) order.push_back(box);
    order.insert(order.end(), {cmdAdd, cmdMod, cmdDel, chkAll, cmdFrom, txtFrom, cmdTo, txtTo, cmdDelArc, cmdLoad,
                               cmdSave, cmdSend});
    SetTabOrder(std::move(order));
}

void frmGestOfferte::InitForm() {
    CodeEditor::InitForm();
    // Their keys are not the frame's numbers.
    for (QLabel* label : {Label1[9], Label1[10]}) label->setVisible(true);
    SetCaption(*Label1[9], GetLangText(kSection, "offe1"));
    SetCaption(*Label1[10], GetLangText(kSection, "offe2"));
    // Runs before the fixed fields are hidden, so the hiding has the last word on them.
    InitBoundRows(*this, kRows, kSection);
    // Fixed in every offer.
    for (QWidget* control : std::initializer_list<QWidget*>{boxes.txtP220D, boxes.txtP220F, boxes.txtP220G, Label1[4],
                                                            Label1[6], Label1[7]}) {
        control->setVisible(false);
    }
}

void frmGestOfferte::ShowConf(int nMode) {
    if (nMode != 0) return;
    // A failed count is taken as 0 records, whatever glNumRecOff still holds.
    const std::size_t count = GetOffNum() ? static_cast<std::size_t>(glNumRecOff) : 0;
    std::vector<TextRowsModel::Row> rows = ReadPLURows(OfferFilePath(), count, RowOf);
    ShowRows(std::move(rows));
}

bool frmGestOfferte::Lookup(const std::string& code) { return GetOff(code, rec); }

void frmGestOfferte::ClearRec() { SetPLUDefaults(rec, "00003"); }

bool frmGestOfferte::NumberUnread() { return BoundNumberUnread(*this, kRows); }

bool frmGestOfferte::SetDati() {
    // Trims the member itself, so later users of strCurCode see the code without blanks too.
    strCurCode = Trim(strCurCode);
    if (!OfferNumberText(strCurCode)) return false;
    rec.Set(PLURec::code, std::string(kOfferPrefix) + PadLeft(strCurCode, 4, '0'));

    // Reads the rows from first to last as they stand in kRows, so moving a row in the table
    // changes which boxes a call covers.
    const auto read = [this](std::string_view first, std::string_view last) {
        return SetBoundFields(*this, PLURowsBetween(kRows, first, last), rec, true);
    };
    bool ok = read("txtP220A", "txtP220A");
    // A department out of range stops the reading at once.
    if (!read("txtP220B", "txtP220B")) return false;
    ok = StoreDescriptionBox(*boxes.txtP220C, rec) && ok;
    // D, F and G are set here on each pass, replacing whatever the record held when it was looked
    // up.
    rec.Set(PLURec::D, "0000");
    // The read stands left of && so that an earlier failure does not skip it: apart from the
    // department, one bad box does not keep the others from being stored.
    ok = read("txtP220E", "txtP220Eb") && ok;
    rec.Set(PLURec::F, "000000000");
    rec.Set(PLURec::G, "9");
    ok = read("txtP220H", "txtP220H") && ok;
    // The line end goes in before CheckOffer, which gets the finished record.
    rec.SetLineEnd();
    if (CheckOffer(rec) != kCheckOk) ok = false;
    return ok;
}

void frmGestOfferte::ShowFields() { ShowBoundFields(*this, kRows, rec); }
void frmGestOfferte::ClearFields() { ClearBoundFields(*this, kRows); }
bool frmGestOfferte::StoreAdd() { return AddOfferta(rec); }
bool frmGestOfferte::StoreMod() { return ModOfferta(rec); }
// Takes no record: what is deleted depends on the state the store kept from earlier calls.
bool frmGestOfferte::StoreDel() { return DelOfferta(); }
std::int32_t frmGestOfferte::Position() const { return glPosOff; }
std::int32_t frmGestOfferte::RecordCount() const { return glNumRecOff; }
// Uses the same RowOf as the file read, so a row built after an edit looks like its neighbours.
TextRowsModel::Row frmGestOfferte::RowOfRecord() const { return RowOf(rec.Bytes()); }

void frmGestOfferte::PrepareList(frmList& list) {
    list.ClearList();
    SetWindowCaption(list, GetLangText(kSection, "listcaption"));
    // Two columns for RowOf's last two cells; its first cell is the combo's.
    for (const char* key : {"1", "4"}) list.AddColumn(GetLangText(kSection, key), 0.5);
}

bool frmGestOfferte::TestLimiti(double nFrom, double nTo) const {
    if (nFrom >= 0 && nFrom <= nTo && nTo <= kLastOffer) return true;
    ShowStatusMsg("8", "6");
    return false;
}

bool frmGestOfferte::RangeNumbers(std::int32_t& from, std::int32_t& to) const {
    // An empty box counts as 0, so an empty From with To 20 means offers 0 to 20.
    const double first = RangeValue(*txtFrom);
    const double last = RangeValue(*txtTo);
    if (!TestLimiti(first, last)) return false;
    // The numbers stay doubles until TestLimiti has bounded them: 99999999999 is refused there and
    // does not reach a cast it would overflow.
    from = static_cast<std::int32_t>(first);
    to = static_cast<std::int32_t>(last);
    return true;
}

void frmGestOfferte::cmdLoad_Click() {
    LeaveItem();
    // A refusal has been told by the builder; the window has nothing to undo.
    if (chkAll->isChecked()) {
        (void)CmdLoadOfferteAll();
        return;
    }
    // These starting values are never used: RangeNumbers replaces both or the method returns.
    std::int32_t from = 1;
    std::int32_t to = 100;
    if (!RangeNumbers(from, to)) return;
    (void)CmdLoadOfferteRange(from, to);
}

void frmGestOfferte::cmdSend_Click() {
    LeaveItem();
    std::int32_t from = 1;
    std::int32_t to = -1;
    if (!chkAll->isChecked()) {
        // Offers that are not in the file are refused without a word.
        PLURec scratch;
        // The lookups fill scratch to leave rec, the offer being edited, alone; what counts is the
        // position each leaves in glPosOff.
        const std::string first = Trim(FromQt(txtFrom->text()));
        const std::string last = Trim(FromQt(txtTo->text()));
        if (!OfferNumberText(first) || !GetOff(first, scratch)) return;
        // Copied at once, because the next GetOff moves glPosOff. With offers 5, 8 and 20 in the
        // file in that order, From 8 and To 20 send positions 2 to 3.
        from = glPosOff;
        if (!OfferNumberText(last) || !GetOff(last, scratch)) return;
        to = glPosOff;
    }
    if (!CmdSendOfferte(from, to)) return;
}

void frmGestOfferte::cmdDelArc_Click() {
    TestChange();
    if (!ConfirmDeleteInRegisters()) return;
    // Cleared before the range is read, so a range message from RangeNumbers stays visible.
    ShowStatusMsg("", "");
    if (chkAll->isChecked()) {
        (void)CmdDelOfferteAll(RegisterStep::kStartRun);
        return;
    }
    std::int32_t from = 0;
    std::int32_t to = 0;
    if (!RangeNumbers(from, to)) return;
    (void)CmdDelOfferteRange(from, to, RegisterStep::kStartRun);
}

}  // namespace corvadet::ui
