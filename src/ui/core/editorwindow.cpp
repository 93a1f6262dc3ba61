/*
 * Builds the common part of an editor window: the load, save and send buttons, an optional range
 * panel, and a scrolling body above them. A derived window hands its frames to SetBody; Load then
 * captions the controls through InitForm before ShowConf fills them. The buttons call virtual
 * handlers that a window overrides, and RangeOf turns the panel into a checked pair of entry
 * numbers.
 */
#include "ui/core/editorwindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

EditorWindow::EditorWindow(Options options) : options_(std::move(options)) {
    cmdLoad = NamedButton(this, "cmdLoad");
    cmdSave = NamedButton(this, "cmdSave");
    cmdSend = NamedButton(this, "cmdSend");
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    // The argument was moved from, so the settings are read from options_. Without a range panel
    // the pointers below stay null, and RangeOf takes a null chkAll as the sign of that.
    if (!options_.rangePanel) return;
    chkAll = NamedCheck(this, "chkAll");
    cmdFrom = NamedButton(this, "cmdFrom");
    cmdTo = NamedButton(this, "cmdTo");
    txtFrom = NamedBox(this, "txtFrom");
    txtTo = NamedBox(this, "txtTo");
    for (QLineEdit* box : {txtFrom, txtTo}) box->setMaximumWidth(80);
    // Qt does not emit clicked for setChecked: code that ticks the box itself must call
    // chkAll_Click for the four controls to follow.
    connect(chkAll, &QCheckBox::clicked, this, [this] { chkAll_Click(); });
    connect(cmdFrom, &QPushButton::clicked, this, [this] { cmdFrom_Click(); });
    connect(cmdTo, &QPushButton::clicked, this, [this] { cmdTo_Click(); });
}

// Call it once: it installs the window's layout, and Qt refuses a second one. The scroll area
// takes ownership of frames.
void EditorWindow::SetBody(QWidget* frames) {
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls, which it scrolls into view
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(frames);

    auto* window = new QVBoxLayout(this);
    window->addWidget(scroll_, 1);
    if (options_.rangePanel) {
        auto* range = new QHBoxLayout;
        range->addWidget(chkAll);
        range->addSpacing(12);
        range->addWidget(cmdFrom);
        range->addWidget(txtFrom);
        range->addWidget(cmdTo);
        range->addWidget(txtTo);
        range->addStretch(1);
        window->addLayout(range);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdLoad, cmdSave, cmdSend}) buttons->addWidget(button);
    window->addLayout(buttons);
}

void EditorWindow::Load() {
    ChildWindow::Load();
    PlaceBesideNavigator();
    // Set before InitForm; Form_Unload calls UnloadSave only when this flag is set.
    gbFormLoaded = true;
    InitForm();
    if (options_.showConfOnLoad) ShowConf();
}

void EditorWindow::InitForm() {
    SetWindowCaption(*this, GetLangText("Caption", options_.section));
    SetCaption(*cmdLoad, GetLangText("Comandi", "2"));
    SetCaption(*cmdSave, GetLangText("Comandi", "3"));
    SetCaption(*cmdSend, GetLangText("Comandi", "4"));
    if (options_.rangePanel) {
        SetCaption(*chkAll, GetLangText("Comandi", "8"));
        SetCaption(*cmdFrom, GetLangText("Comandi", "9"));
        SetCaption(*cmdTo, GetLangText("Comandi", "10"));
        // The boxes have no label: the buttons that fill them name them.
        txtFrom->setAccessibleName(LabelText(ToQt(GetLangText("Comandi", "9"))));
        txtTo->setAccessibleName(LabelText(ToQt(GetLangText("Comandi", "10"))));
    }
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        SetCaption(*Label1[i], GetLangText(options_.section, std::to_string(i + 1)));
    }
}

// With a count of 50, 3 to 50 passes, while 0 to 5, 10 to 51 and 10 to 5 are refused. No count
// pointer means a count of 0, which refuses every range.
bool EditorWindow::TestLimiti(double from, double to) const {
    const double count = options_.count != nullptr ? *options_.count : 0;
    if (from >= 1 && from <= count && to >= 1 && to <= count && to >= from) return true;
    ShowStatusMsg("8", "6");
    return false;
}

bool EditorWindow::RangeOf(std::int16_t& from, std::int16_t& to) const {
    const std::int16_t count = options_.count != nullptr ? *options_.count : 0;
    if (chkAll == nullptr || chkAll->isChecked()) {
        from = 1;
        to = count;
        return chkAll == nullptr || TestLimiti(from, to);
    }
    // Kept as doubles until checked: 70000 is refused, where a cast to 16 bits first could turn it
    // into 4464. Halves go to the even number, so 2.5 means 2 and 3.5 means 4.
    const double first = RoundHalfEven(Val(Trim(FromQt(txtFrom->text()))));
    const double last = RoundHalfEven(Val(Trim(FromQt(txtTo->text()))));
    if (!TestLimiti(first, last)) return false;
    // Within 1 to a 16-bit count, so they fit.
    from = static_cast<std::int16_t>(first);
    to = static_cast<std::int16_t>(last);
    return true;
}

void EditorWindow::chkAll_Click() {
    const bool range = !chkAll->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cmdFrom, cmdTo, txtFrom, txtTo}) control->setEnabled(range);
}

void EditorWindow::cmdFrom_Click() {
    const std::string entry = Trim(RangeEntryText());
    // A blank entry leaves what the box already holds.
    if (!entry.empty()) txtFrom->setText(ToQt(entry));
}

void EditorWindow::cmdTo_Click() {
    const std::string entry = Trim(RangeEntryText());
    if (!entry.empty()) txtTo->setText(ToQt(entry));
}

void EditorWindow::Form_Unload() {
    if (gbFormLoaded) UnloadSave();
}

}  // namespace corvadet::ui
