/*
 * Three groups of buttons queue register commands or open the text files of earlier reads. Reports
 * and zeroings are table driven: a button's position is its row in kReportRows or kZeroingRows,
 * and the click handlers and the gate loops use that same index. chkShow decides whether a report
 * click goes to GetReport or to ShowReport. Load runs InitForm on the widgets the constructor
 * built, and InitForm settles captions and enabled states. The history start and limit are stored
 * as soon as the user picks them.
 */
#include "ui/main/frmrapporti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/viewer.h"
#include "link/builder.h"
#include "link/cassaload.h"
#include "link/cmdreport.h"
#include "platform/profile.h"
#include "store/cliente_fields.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

// The customer-group report and zeroing take two ranges in a row, groups then
// customers: "groupFrom:groupTo:customerFrom:customerTo", none when cancelled.
std::optional<std::string> AskGroupBounds() {
    // Both dialogs start from the widest range and hand back what the user chose through the same
    // strings. With 10 groups and both dialogs accepted unchanged, the result is 1:10:1: followed
    // by kCliCodeWidth nines. Cancelling either one drops the whole request.
    std::string groupFrom = "1";
    std::string groupTo = std::to_string(gnNumClientGroups);
    if (!Ui().AskReportRange("", groupFrom, groupTo, GetLangText("3", "groupfromto"))) return std::nullopt;
    std::string customerFrom = "1";
    std::string customerTo(kCliCodeWidth, '9');
    if (!Ui().AskReportRange("", customerFrom, customerTo, GetLangText("3", "clifromto"))) return std::nullopt;
    return groupFrom + ":" + groupTo + ":" + customerFrom + ":" + customerTo;
}

// The daily or period PLU report over the whole code range, which the user
// narrows in the range dialog.
bool ReadPLUReport(bool daily, RegisterStep step) {
    // Bit 0 of gnP210 selects the form of the codes: when set, the range runs from a blank to a
    // row of Z as wide as a customer code; when clear, from 1 to twelve nines.
    const bool alphanumeric = (gCassaConf.gnP210 & 1) != 0;
    std::string range = alphanumeric ? " :" + std::string(kCliCodeWidth, 'Z') : "1:999999999999";
    return CmdGetPLUReport(daily, range, step);
}
bool ReadDailyPLU(RegisterStep step) { return ReadPLUReport(true, step); }
bool ReadPeriodPLU(RegisterStep step) { return ReadPLUReport(false, step); }

// False when a dialog was cancelled, and then nothing is queued: the && keeps
// CmdReportClientGroups from running without bounds.
bool ReadClientGroups(RegisterStep step) {
    const std::optional<std::string> bounds = AskGroupBounds();
    return bounds && CmdReportClientGroups(*bounds, step);
}

struct ReportRow {
    bool (*read)(RegisterStep step);
    const char* file;
    Gate gate;
};

// The order is the button order, and InitForm gives captions by position: rows 0 to 12 take
// consecutive texts, 13 and 14 have their own. A row moved or inserted here needs the captions and
// the index 14 in InitForm changed with it.
const ReportRow kReportRows[frmRapporti::kReports] = {
    {CmdReportA, "Reparti.rpt", 4},        {ReadDailyPLU, "PLUGiorno.rpt", 6},
    {ReadPeriodPLU, "PLUPeriodo.rpt", 6},  {CmdReportC, "Operatori.rpt", 16},
    {CmdReportD, "Camerieri.rpt", 17},     {CmdReportE, "IVA.rpt", {}},
    {CmdReportF, "Finanziario.rpt", {}},   {CmdReportG, "Bollini.rpt", 14},
    {CmdReportR, "Clienti.rpt", 18},       {CmdReportS, "Fatture.rpt", 21},
    {CmdReportH, "Oraria.rpt", {}},        {CmdReportU, "Tavoli.rpt", 20},
    {CmdReportW, "Valute.rpt", 11},        {CmdReportTicket, "TicketAmount.rpt", 29},
    {ReadClientGroups, "ClientG.rpt", 19},
};

constexpr const char* kHistoryFile = "Storico.txt";

// Zeroing buttons; no totals: the customer groups, with their two ranges.
struct ZeroingRow {
    std::optional<Zeroing> totals;
    Gate gate;
};

// Row 8, the customer groups, is captioned and shown or hidden by that number in InitForm, so it
// has to keep its place.
const ZeroingRow kZeroingRows[frmRapporti::kZeroings] = {
    {Zeroing::kCustomers, 18},  {Zeroing::kTotals, 10},    {Zeroing::kPLU, {6, 7}},
    {Zeroing::kDepartments, 4}, {Zeroing::kTickets, {}},   {Zeroing::kPeriodic, {}},
    {Zeroing::kWaiters, 17},    {Zeroing::kOperators, {}}, {std::nullopt, 19},
};

bool HasGate(const Gate& gate) { return gate.any[0] >= 0; }

// The history limits offered, in units of 1,024,000 bytes; the first is none.
constexpr int kHistoryLimits[] = {0, 1, 10, 20, 50, 100};

// The range is tested before gaCasse is read; a selection outside 0 to kMaxCasse - 1 counts as not
// enabled.
bool SelectedRegisterEnabled() {
    const int selected = gLink.nCassaSel;
    return selected >= 0 && selected < kMaxCasse && gaCasse[selected].bEnabled;
}

}  // namespace

frmRapporti::frmRapporti() {
    Frame2 = new QGroupBox(this);
    auto* reports = new QGridLayout(Frame2);
    // Three buttons to a row: report 7 lands in row 2, column 1. Each lambda copies i, so every
    // button keeps its own index after the loop has ended.
    for (int i = 0; i < kReports; ++i) {
        cmdRpt[i] = new QPushButton(Frame2);
        reports->addWidget(cmdRpt[i], i / 3, i % 3);
        connect(cmdRpt[i], &QPushButton::clicked, this, [this, i] { cmdRpt_Click(i); });
    }
    chkShow = new QCheckBox(Frame2);
    reports->addWidget(chkShow, kReports / 3 + 1, 0, 1, 3);

    Frame3 = new QGroupBox(this);
    auto* zeroings = new QGridLayout(Frame3);
    for (int i = 0; i < kZeroings; ++i) {
        cmdAzz[i] = new QPushButton(Frame3);
        zeroings->addWidget(cmdAzz[i], i / 3, i % 3);
        connect(cmdAzz[i], &QPushButton::clicked, this, [this, i] { cmdAzz_Click(i); });
    }

    Frame4 = new QGroupBox(this);
    auto* closure = new QGridLayout(Frame4);
    cmdChiusura = new QPushButton(Frame4);
    cmdStorico = new QPushButton(Frame4);
    closure->addWidget(cmdChiusura, 0, 0);
    closure->addWidget(cmdStorico, 1, 0);
    for (int i = 0; i < 3; ++i) {
        optStorico[i] = new QRadioButton(Frame4);
        closure->addWidget(optStorico[i], 1 + i, 1);
        // setChecked does not emit clicked, so InitForm can show the stored choice without saving
        // the configuration again.
        connect(optStorico[i], &QRadioButton::clicked, this, [this, i] { optStorico_Click(i); });
    }
    lblHistoryLimit = new QLabel(Frame4);
    ComboHistoryLimit = new QComboBox(Frame4);
    lblHistoryLimit->setBuddy(ComboHistoryLimit);
    closure->addWidget(lblHistoryLimit, 4, 0);
    closure->addWidget(ComboHistoryLimit, 4, 1);
    connect(cmdChiusura, &QPushButton::clicked, this, [this] { cmdChiusura_Click(); });
    connect(cmdStorico, &QPushButton::clicked, this, [this] { cmdStorico_Click(); });
    // activated, unlike currentIndexChanged, is not emitted by setCurrentIndex, so filling the
    // list in InitForm does not write the ini file.
    connect(ComboHistoryLimit, &QComboBox::activated, this, [this](int item) { ComboHistoryLimit_Click(item); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(Frame2);
    column->addWidget(Frame3);
    column->addWidget(Frame4);
    column->addStretch(1);
}

void frmRapporti::Load() {
    ChildWindow::Load();
    PlaceBesideNavigator();
    InitForm();
    ShowConf();
}

void frmRapporti::InitForm() {
    SetWindowCaption(*this, GetLangText("Caption", "3"));
    SetCaption(*Frame2, GetLangText("3", "1"));
    // The texts are numbered in step with the buttons: reports 0 to 12 use keys 3 to 15, zeroings
    // 0 to 7 use 16 to 23 and the three history options 28 to 30.
    for (int i = 0; i < 13; ++i) SetCaption(*cmdRpt[i], GetLangText("3", std::to_string(i + 3)));
    SetCaption(*cmdRpt[13], GetLangText("3", "tickhst"));
    SetCaption(*cmdRpt[14], GetLangText("Nodi", "gclienti"));
    SetCaption(*Frame3, GetLangText("3", "2"));
    for (int i = 0; i < 8; ++i) SetCaption(*cmdAzz[i], GetLangText("3", std::to_string(i + 16)));
    SetCaption(*cmdAzz[8], GetLangText("Nodi", "gclienti"));
    SetCaption(*chkShow, GetLangText("3", "31"));
    SetCaption(*Frame4, GetLangText("3", "25"));
    SetCaption(*cmdChiusura, GetLangText("3", "24"));
    SetCaption(*cmdStorico, GetLangText("3", "26"));
    for (int i = 0; i < 3; ++i) SetCaption(*optStorico[i], GetLangText("3", std::to_string(i + 28)));
    SetCaption(*lblHistoryLimit, GetLangText("3", "hstlimit"));

    const bool groups = ConfigLevel::Instance().GetClientGroupsEnable();
    cmdRpt[14]->setVisible(groups);
    cmdAzz[8]->setVisible(groups);

    // A stored value outside 0 to 2 leaves all three options unchecked.
    if (gnB90Type >= 0 && gnB90Type < 3) optStorico[gnB90Type]->setChecked(true);

    // A register that takes no part in runs can only have its files opened.
    const bool enabled = SelectedRegisterEnabled();
    // With chkShow ticked and hidden, each report click opens a file and the user cannot switch
    // back to reading. The ninth zeroing button is not in this loop; the gate loop below turns it
    // off.
    if (!enabled) {
        for (int i = 0; i < 8; ++i) cmdAzz[i]->setEnabled(false);
        for (QRadioButton* option : optStorico) option->hide();
        cmdChiusura->setEnabled(false);
        cmdStorico->setEnabled(false);
        chkShow->setChecked(true);
        chkShow->hide();
    }

    glHstLimit = profile::GetInt(BaseConfigIni(), "Generiche", "hstlimit", 0);
    ComboHistoryLimit->clear();
    for (const int limit : kHistoryLimits) {
        ComboHistoryLimit->addItem(limit == 0 ? ToQt(GetLangText("3", "hstnolimit")) : QString::number(limit));
    }
    // Starts with nothing chosen, so a stored limit missing from the list shows as blank while
    // glHstLimit keeps it: 10 selects item 2, 15 selects none.
    ComboHistoryLimit->setCurrentIndex(-1);
    for (int item = 0; item < static_cast<int>(std::size(kHistoryLimits)); ++item) {
        if (kHistoryLimits[item] == glHstLimit) ComboHistoryLimit->setCurrentIndex(item);
    }

    // The gates; for a register not enabled every zeroing stays off, gated or not.
    for (int i = 0; i < kZeroings; ++i) {
        if (HasGate(kZeroingRows[i].gate)) cmdAzz[i]->setEnabled(enabled && kZeroingRows[i].gate.Open());
        if (!enabled) cmdAzz[i]->setEnabled(false);
    }
    // Here the register's enabled state plays no part, because the report buttons still have files
    // to open.
    for (int i = 0; i < kReports; ++i) {
        if (HasGate(kReportRows[i].gate)) cmdRpt[i]->setEnabled(kReportRows[i].gate.Open());
    }
}

void frmRapporti::GetReport(int index) {
    if (index < 0 || index >= kReports) return;
    (void)kReportRows[index].read(RegisterStep::kStartRun);
}

void frmRapporti::ShowReport(int index) {
    // The history's -1 has no row in the table, so it is let through first and takes its name from
    // kHistoryFile.
    if (index != kHistoryReport && (index < 0 || index >= kReports)) return;
    const std::string name = index == kHistoryReport ? kHistoryFile : kReportRows[index].file;
    const std::filesystem::path file = gCassaDir / name;
    // With an error code the test does not throw; a folder that cannot be read is treated like a
    // missing file.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        ShowTextFile(file);
        return;
    }
    ShowStatusText(GetLangText("Msg", "80"), GetLangText("Msg1", "18") + " [/" + name + "]");
}

void frmRapporti::cmdRpt_Click(int index) {
    if (chkShow->isChecked()) {
        ShowReport(index);
    } else {
        GetReport(index);
    }
}

void frmRapporti::cmdAzz_Click(int index) {
    if (index < 0 || index >= kZeroings) return;
    if (kZeroingRows[index].totals) {
        // A builder that queues nothing tells why itself.
        (void)CmdZeroing(*kZeroingRows[index].totals, RegisterStep::kStartRun);
        return;
    }
    if (const std::optional<std::string> bounds = AskGroupBounds())
        (void)CmdZeroClientGroups(*bounds, RegisterStep::kStartRun);
}

void frmRapporti::cmdChiusura_Click() {
    (void)CmdSendChiusura(RegisterStep::kStartRun);  // as for the zeroings
}

void frmRapporti::cmdStorico_Click() {
    if (chkShow->isChecked()) {
        ShowReport(kHistoryReport);
        return;
    }
    (void)CmdLoadStorico(RegisterStep::kStartRun);  // as for the zeroings
}

void frmRapporti::optStorico_Click(int index) {
    gnB90Type = static_cast<std::int16_t>(index);
    SaveCassaConf();
}

void frmRapporti::ComboHistoryLimit_Click(int item) {
    // Item 3 stores 20, the limit in its units and not the position in the list, under the section
    // and key InitForm reads.
    if (item < 0 || item >= static_cast<int>(std::size(kHistoryLimits))) return;
    glHstLimit = kHistoryLimits[item];
    profile::WriteString(BaseConfigIni(), "Generiche", "hstlimit", std::to_string(glHstLimit));
}

}  // namespace corvadet::ui
