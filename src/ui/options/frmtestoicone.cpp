#include "ui/options/frmtestoicone.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/registercheck.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "8";

using T = TestoIconeRec;
using K = FieldKind;

// The messages the selected register holds (6 or 10 by its release).
std::int16_t MessageCount() { return ConfigLevel::Instance().GetNMessaggiIcone(gLink.nCassaSel); }

// The icon number trimmed; the lines as typed, cut to the field's 20.
const FieldBinding kRows[] = {
    {.control = "txtNIcona", .field = T::NIcona, .kind = K::kText, .trim = true, .maxLength = 2},
    {.control = "txtLinea(0)", .field = T::Linea, .kind = K::kText, .element = 0},
    {.control = "txtLinea(1)", .field = T::Linea, .kind = K::kText, .element = 1},
    {.control = "txtLinea(2)", .field = T::Linea, .kind = K::kText, .element = 2},
    {.control = "txtLinea(3)", .field = T::Linea, .kind = K::kText, .element = 3},
    {.control = "txtLinea(4)", .field = T::Linea, .kind = K::kText, .element = 4},
};

TableEditorData Data() {
    return {.window = {.section = kSection},
            .entry = {.layout = &T::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxNMessaggio",
                      .numberField = T::number,
                      .tableFile = kFileIconText,
                      .read = ReadRecord(GetTestoIcone),
                      .write = WriteRecord(SaveTestoIcone),
                      .count = MessageCount,
                      .listRecords = true}};
}

QLabel* Label(QWidget* parent, const std::string& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromStdString(name));
    return label;
}

}  // namespace

frmTestoIcone::frmTestoIcone() : TableEditor(Data()) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {Chooser(), txtNIcona};
    order.insert(order.end(), txtLinea.begin(), txtLinea.end());
    order.insert(order.end(), {cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmTestoIcone::BuildFrames() {
    auto* frames = new QWidget;
    lblNMessaggio = Label(frames, "lblNMessaggio");
    lblNIcona = Label(frames, "lblNIcona");
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(3);
    txtNIcona = NamedBox(frames, "txtNIcona");
    txtNIcona->setMaximumWidth(60);
    lblNMessaggio->setBuddy(Chooser());
    lblNIcona->setBuddy(txtNIcona);

    auto* grid = new QGridLayout;
    grid->addWidget(lblNMessaggio, 0, 0);
    grid->addWidget(Chooser(), 0, 1, Qt::AlignLeft);
    grid->addWidget(lblNIcona, 1, 0);
    grid->addWidget(txtNIcona, 1, 1, Qt::AlignLeft);
    for (int i = 0; i < kLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lblLinea[k] = Label(frames, "lblLinea(" + std::to_string(i) + ")");
        txtLinea[k] = NamedBox(frames, "txtLinea(" + std::to_string(i) + ")");
        txtLinea[k]->setMinimumWidth(220);
        lblLinea[k]->setBuddy(txtLinea[k]);
        grid->addWidget(lblLinea[k], 2 + i, 0);
        grid->addWidget(txtLinea[k], 2 + i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmTestoIcone::InitForm() {
    TableEditor::InitForm();
    // Set as they stand: an empty text leaves an empty label.
    ShowCaption(*lblNMessaggio, GetLangText(kSection, "1"));
    ShowCaption(*lblNIcona, GetLangText(kSection, "2"));
    const ConfigLevel& level = ConfigLevel::Instance();
    const int lines = level.GetNLineeMessaggioIcone(gLink.nCassaSel);
    const int chars = level.GetNCharLineaMessaggioIcone(gLink.nCassaSel);
    for (int i = 0; i < kLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ShowCaption(*lblLinea[k], GetLangText(kSection, "3") + " " + std::to_string(i + 1));
        SetTypingLimit(*txtLinea[k], chars);
        lblLinea[k]->setVisible(i < lines);
        txtLinea[k]->setVisible(i < lines);
    }
}

void frmTestoIcone::ShowTestoIcone(int n) {
    if (n > 0) {
        SelectEntry(n - 1);
        return;
    }
    // Clearing the selection is a change of it: the message shown is saved first.
    if (Chooser()->currentIndex() != -1) {
        Chooser()->setCurrentIndex(-1);
        Chooser_Click();
        return;
    }
    ShowNone();
}

void frmTestoIcone::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    // Saved while the selected register's folder is still the current one.
    (void)SaveConf(true, CurrentEntry());  // a write that failed is in the status bar
    // Queued or not (the builder says why), no message stays shown.
    (void)QueueLoad(1, MessageCount());
    ClearAfterQueue();
}

void frmTestoIcone::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true, ButtonEntry())) return;  // a write that failed is in the status bar
    (void)QueueSend(1, MessageCount());
    ClearAfterQueue();
}

void frmTestoIcone::ClearAfterQueue() {
    // A run over several enabled registers starts by making the first of them
    // current: the message shown, saved before, must not be written into that
    // register's folder.
    if (AnotherRegisterCurrent()) {
        ShowNone();
        return;
    }
    ShowTestoIcone(0);
}

bool frmTestoIcone::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadTestoIcone(); }

bool frmTestoIcone::QueueSend(std::int16_t, std::int16_t) { return CmdSendTestoIcone(); }

}  // namespace corvadet::ui
