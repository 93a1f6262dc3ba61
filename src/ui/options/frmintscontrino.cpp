#include "ui/options/frmintscontrino.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/vekcassaconfig.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdreport.h"
#include "link/cmdsend.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "7";
constexpr char kStyleAMarker = '\x83';  // 131
constexpr char kImageMarker = '\x82';   // 130
constexpr int kHeaderKind = 4;          // GetMaxDescrLen's kinds
constexpr int kFooterKind = 5;
constexpr const char* kFirstImage = "1";
constexpr const char* kFixedImage = "21";  // the one image of the models without a choice
// The identity status bit of a register that prints the shop's tax number in
// header line 6 (index 5): a VAT number or a tax code, nothing else.
constexpr std::int16_t kTaxNumberStatus = 64;
constexpr std::size_t kTaxNumberLine = 5;
constexpr std::size_t kVatNumberLength = 11;
constexpr std::size_t kTaxCodeLength = 16;
constexpr std::int16_t kTaxNumberTicks = 150;  // how long the status bar keeps the refusal

// clang-format off
constexpr ParamRow kRows[] = {
    {.control = "chkP022", .param = "P022", .kind = FieldKind::kNumber, .captionKey = "8"},
};
// clang-format on

// The models that print an image of the user's choice; the others print one
// fixed image.
constexpr std::string_view kImageModels[] = {
    "VEK_TRIVALDEJ",    "VEK_TALURILITE",  "VEK_TALURIPLUS", "VEK_MONDALINE", "VEK_MONDALINEPLUS",
    "VEK_PM58",         "VEK_PM60",        "VEK_PM80",       "VEK_BRUSTEN",   "VEK_NEXA",
    "VEK_VORTENABASIC", "VEK_VORTENAPLUS", "VEK_ZIRPO",      "VEK_KP730",     "VEK_GALVO",
    "VEK_PM50",         "VEK_Q7400",       "VEK_Q7400BT",    "VEK_DATOMERK",  "VEK_ISKO",
};

bool ImageModel() {
    const std::string& model = ConfigLevel::Instance().CashType();
    return std::find(std::begin(kImageModels), std::end(kImageModels), model) != std::end(kImageModels);
}

// Whether `text` begins with `marker` and has a character after it.
bool Marked(const std::string& text, char marker) { return text.size() >= 2 && text[0] == marker; }

std::string MarkerOf(const frmIntScontrino::IntScontrinoLine& line) {
    if (line.optI->isChecked()) return std::string(1, kImageMarker);
    if (line.optA->isChecked()) return std::string(1, kStyleAMarker);
    return {};
}

int HeaderCount() { return std::clamp<int>(gnNumRigheInt, 0, frmIntScontrino::kHeaderLines); }
int FooterCount() { return std::clamp<int>(gnNumRigheFin, 0, frmIntScontrino::kFooterLines); }

}  // namespace

std::span<const ParamRow> frmIntScontrino::PageRows() { return kRows; }

frmIntScontrino::frmIntScontrino()
    : ParameterPage({.window = {.section = kSection}, .rows = kRows, .statusMessages = false}) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order;
    auto walk = [&order](std::span<const IntScontrinoLine> lines) {
        for (const IntScontrinoLine& line : lines)
            order.insert(order.end(), {line.text, line.optN, line.optA, line.optI});
    };
    walk(header);
    walk(footer);
    order.insert(order.end(), {chkTxIntest, chkP022, cmdEnaInte, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
    for (int i = 0; i < kHeaderLines; ++i) {
        const IntScontrinoLine& line = header[static_cast<std::size_t>(i)];
        connect(line.optN, &QRadioButton::clicked, this, [this, i] { optP021N_Click(i); });
        connect(line.optA, &QRadioButton::clicked, this, [this, i] { optP021A_Click(i); });
        connect(line.optI, &QRadioButton::clicked, this, [this, i] { optP021I_Click(i); });
    }
    connect(cmdEnaInte, &QPushButton::clicked, this, [this] { cmdEnaInte_Click(); });
}

namespace {

// One line's controls in `grid` row `row`: label, box, then the three styles.
frmIntScontrino::IntScontrinoLine MakeLine(QGroupBox* frame, QGridLayout& grid, int row, const std::string& label,
                                           const std::string& param, int i) {
    frmIntScontrino::IntScontrinoLine line;
    line.label = NamedLabel(frame, ElementName(label, i));
    line.text = NamedBox(frame, ElementName("txt" + param, i), Px(4500));
    line.optN = new QRadioButton(frame);
    line.optA = new QRadioButton(frame);
    line.optI = new QRadioButton(frame);
    line.group = new QButtonGroup(frame);
    const char* letters[] = {"N", "A", "I"};
    QRadioButton* options[] = {line.optN, line.optA, line.optI};
    // The box widens with the window, up to its own width.
    line.label->setBuddy(line.text);
    grid.addWidget(line.label, row, 0);
    grid.addWidget(line.text, row, 1);
    for (int k = 0; k < 3; ++k) {
        options[k]->setObjectName(ToQt(ElementName("opt" + param + letters[k], i)));
        line.group->addButton(options[k]);
        grid.addWidget(options[k], row, 2 + k);
    }
    line.optN->setChecked(true);
    return line;
}

}  // namespace

QWidget* frmIntScontrino::BuildFrames() {
    auto* frames = new QWidget;
    Frame3 = NamedFrame(frames, "Frame3");
    auto* headerGrid = new QGridLayout(Frame3);
    for (int i = 0; i < kHeaderLines; ++i) {
        header[static_cast<std::size_t>(i)] = MakeLine(Frame3, *headerGrid, i, "Label2", "P021", i);
    }
    headerGrid->setColumnStretch(1, 1);
    Frame4 = NamedFrame(frames, "Frame4");
    auto* footerGrid = new QGridLayout(Frame4);
    for (int i = 0; i < kFooterLines; ++i) {
        footer[static_cast<std::size_t>(i)] = MakeLine(Frame4, *footerGrid, i, "Label1", "P023", i);
    }
    footerGrid->setColumnStretch(1, 1);
    chkTxIntest = NamedCheck(frames, "chkTxIntest");
    chkP022 = NamedCheck(frames, "chkP022");
    cmdEnaInte = NamedButton(frames, "cmdEnaInte");

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Frame3);
    column->addWidget(Frame4);
    column->addWidget(chkTxIntest);
    column->addWidget(chkP022);
    column->addWidget(cmdEnaInte, 0, Qt::AlignLeft);
    column->addStretch(1);
    return frames;
}

void frmIntScontrino::InitForm() {
    ParameterPage::InitForm();  // title, buttons and chkP022
    const std::string lineText = GetLangText(kSection, "3");
    const std::string normal = GetLangText(kSection, "4");
    const std::string styleA = GetLangText(kSection, "5");
    const std::string image = GetLangText(kSection, "6");
    SetCaption(*Frame3, GetLangText(kSection, "1"));
    SetCaption(*Frame4, GetLangText(kSection, "2"));
    const ConfigLevel& level = ConfigLevel::Instance();
    for (IntScontrinoLine& line : header) SetTypingLimit(*line.text, level.GetMaxDescrLen(kHeaderKind));
    for (IntScontrinoLine& line : footer) SetTypingLimit(*line.text, level.GetMaxDescrLen(kFooterKind));
    auto caption = [&](std::span<IntScontrinoLine> lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SetCaption(*lines[i].label, lineText + " " + std::to_string(i + 1));
            SetCaption(*lines[i].optN, normal);
            SetCaption(*lines[i].optA, styleA);
            SetCaption(*lines[i].optI, image);
        }
    };
    caption(header);
    caption(footer);
    // Its own text: the closure runs on every enabled register, not only the
    // one shown (the general options page's box shares key "7").
    SetCaption(*chkTxIntest, GetLangText(kSection, "TxIntest"));
    SetCaption(*cmdEnaInte, GetLangText(kSection, "9"));
    chkTxIntest->setChecked(true);
    ApplyHeaderLineRule();
    // The lines the register does not hold are greyed, not hidden.
    for (int i = 0; i < kHeaderLines; ++i) {
        const IntScontrinoLine& line = header[static_cast<std::size_t>(i)];
        const bool held = i < HeaderCount();
        for (QWidget* control :
             std::initializer_list<QWidget*>{line.label, line.text, line.optN, line.optA, line.optI}) {
            control->setEnabled(held);
        }
    }
    cmdEnaInte->setEnabled(gVEKCassaConfig.bytCliche != 0);
}

void frmIntScontrino::ShowLine(int i, bool isHeader, const std::string& stored) {
    const IntScontrinoLine& line = (isHeader ? header.data() : footer.data())[i];
    // Each style is chosen as a click would choose it (the footer's have no
    // handling), before the text: a stored image keeps its number.
    std::string text = stored;
    line.optN->setChecked(true);
    if (isHeader) optP021N_Click(i);
    if (Marked(text, kStyleAMarker)) {
        line.optA->setChecked(true);
        if (isHeader) optP021A_Click(i);
        text.erase(0, 1);
    }
    if (Marked(text, kImageMarker)) {
        line.optI->setChecked(true);
        if (isHeader) optP021I_Click(i);
        text.erase(0, 1);
    }
    ShowBoxText(*line.text, text);
}

void frmIntScontrino::ShowConf() {
    for (int n = 1; n <= HeaderCount(); ++n)
        ShowLine(n - 1, true, gCassaConf.gsIntScontrino[static_cast<std::size_t>(n)]);
    ParameterPage::ShowConf();
    for (int n = 1; n <= FooterCount(); ++n)
        ShowLine(n - 1, false, gCassaConf.gsIntScontrinoF[static_cast<std::size_t>(n)]);
}

bool frmIntScontrino::SetConf() {
    // As typed, blanks included; the lines the register does not hold keep theirs.
    for (int n = 1; n <= HeaderCount(); ++n) {
        const IntScontrinoLine& line = header[static_cast<std::size_t>(n - 1)];
        gCassaConf.gsIntScontrino[static_cast<std::size_t>(n)] = MarkerOf(line) + FromQt(line.text->text());
    }
    const bool ok = ParameterPage::SetConf();
    for (int n = 1; n <= FooterCount(); ++n) {
        const IntScontrinoLine& line = footer[static_cast<std::size_t>(n - 1)];
        gCassaConf.gsIntScontrinoF[static_cast<std::size_t>(n)] = MarkerOf(line) + FromQt(line.text->text());
    }
    return ok;
}

bool frmIntScontrino::CheckDati() const {
    if ((gnIdentStatus & kTaxNumberStatus) == 0) return true;
    const std::size_t length = Trim(FromQt(header[kTaxNumberLine].text->text())).size();
    const auto width = static_cast<std::size_t>(std::max<int>(0, ConfigLevel::Instance().GetMaxDescrLen(kHeaderKind)));
    if ((length == kVatNumberLength || length == kTaxCodeLength) && length <= width) return true;
    ShowStatusText2(GetLangText("Msg1", "29"), "", kTaxNumberTicks);
    return false;
}

void frmIntScontrino::optP021N_Click(int i) { header[static_cast<std::size_t>(i)].text->setEnabled(true); }

void frmIntScontrino::optP021A_Click(int i) { header[static_cast<std::size_t>(i)].text->setEnabled(true); }

void frmIntScontrino::optP021I_Click(int i) {
    QLineEdit& box = *header[static_cast<std::size_t>(i)].text;
    if (ImageModel()) {
        ShowBoxText(box, kFirstImage);
        return;
    }
    ShowBoxText(box, kFixedImage);
    box.setEnabled(false);
}

void frmIntScontrino::cmdSave_Click() {
    if (!CheckDati()) return;
    if (!SaveConf(false)) return;  // the status panel says why
}

void frmIntScontrino::cmdSend_Click() {
    if (!CheckDati()) return;
    // Saved without a question, whether or not the register may be sent to.
    if (!SaveConf(false)) return;
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true)) return;
    if (!QueueSend()) return;  // what refused has said why
}

bool frmIntScontrino::QueueSend() {
    if (chkTxIntest->isChecked()) {
        // The register takes new header lines after its daily closure.
        if (!CmdSendChiusura(RegisterStep::kStartRun)) return false;
    }
    return CmdSendIntScontrino(0);
}

bool frmIntScontrino::QueueLoad() { return CmdLoadIntScontrino(); }

void frmIntScontrino::cmdEnaInte_Click() {
    (void)CmdEnableHeader();  // a refusal is the builder's to tell
}

void frmIntScontrino::UnloadSave() {
    if (!CheckDati()) return;
    if (!SaveConf(true)) return;  // the status panel says why
}

}  // namespace corvadet::ui
