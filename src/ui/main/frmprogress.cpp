#include "ui/main/frmprogress.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

#include "core/globals.h"
#include "core/langtext.h"
#include "core/text.h"
#include "link/nextcassa.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/frmdocument.h"
#include "ui/main/mainwindow.h"

namespace corvadet::ui {

namespace {

constexpr int kWidthTwips = 7200;
constexpr int kHeightTwips = 4800;
// A batch run puts the window at a fixed place under the navigator's panel.
constexpr int kBatchTopTwips = 135;
constexpr int kBatchLeftTwips = 3820;

frmProgress* gProgress = nullptr;
QPointer<QWidget> gFocusAfterHold;  // where the keyboard goes when the run's hold ends

std::string ProgressText(const char* key) { return GetLangText("Progress", key); }

// The box shows its own line breaks: CR LF becomes one.
QString ShownText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        shown += text[i];
    }
    return ToQt(shown);
}

void EnableNavigator(bool enable) {
    if (gfrmDocument != nullptr) gfrmDocument->setEnabled(enable);
}

}  // namespace

frmProgress::frmProgress() {
    Cassa = new QLabel(this);
    tCassa = new QLabel(this);
    Comando = new QLabel(this);
    tComando = new QLabel(this);
    tCommandSeq = new QLabel(this);
    Esecuzione = new QLabel(this);
    tEsecuzione = new QLabel(this);
    for (QLabel* value : {tCassa, tComando, tCommandSeq, tEsecuzione}) {
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
    }
    tComando->setWordWrap(true);

    tbsMessagges = new QTabWidget(this);
    for (int box : {kErrors, kMessages}) {
        auto* text = new QPlainTextEdit;
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtMessage[static_cast<std::size_t>(box)] = text;
        tbsMessagges->addTab(text, QString());
    }

    cmdCancel = new QPushButton(this);
    cmdHide = new QPushButton(this);
    cmdHide->setEnabled(false);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });

    auto* values = new QGridLayout;
    values->addWidget(Cassa, 0, 0);
    values->addWidget(tCassa, 0, 1);
    values->addWidget(tCommandSeq, 0, 2);
    values->addWidget(Comando, 1, 0);
    values->addWidget(tComando, 1, 1, 1, 2);
    values->addWidget(Esecuzione, 2, 0);
    values->addWidget(tEsecuzione, 2, 1);
    values->setColumnStretch(1, 1);
    values->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHide);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(tbsMessagges, 1);
    layout->addLayout(buttons);
}

frmProgress::~frmProgress() {
    if (gProgress == this) {
        gProgress = nullptr;
        EnableNavigator(true);
    }
}

void frmProgress::Load() {
    ChildWindow::Load();
    gProgress = this;
    strCassa_ = ProgressText("cash");
    strComando_ = ProgressText("cmd");
    SetWindowCaption(*this, ProgressText("title"));
    SetCaption(*Cassa, strCassa_);
    SetCaption(*Comando, strComando_);
    SetCaption(*Esecuzione, ProgressText("exec"));
    SetCaption(*cmdCancel, ProgressText("abort"));
    SetCaption(*cmdHide, ProgressText("hide"));
    for (int box : {kErrors, kMessages}) {
        const QString caption = ToQt(ProgressText(box == kErrors ? "errors" : "messages"));
        tbsMessagges->setTabText(box, caption);
        // The boxes have no label: screen readers name them after their tabs.
        txtMessage[static_cast<std::size_t>(box)]->setAccessibleName(LabelText(caption));
    }
    Place();

    for (int box : {kErrors, kMessages}) {
        texts_[static_cast<std::size_t>(box)].clear();
        txtMessage[static_cast<std::size_t>(box)]->clear();
    }
    tbsMessagges->setCurrentIndex(kErrors);
    cmdCancel->setEnabled(true);
    EnableNavigator(false);

    if (SubWindow() != nullptr) {
        QMdiArea* area = SubWindow()->mdiArea();
        // Not shown yet: what is active is the window the run was started from.
        sentFrom_ = area->activeSubWindow();
        sentFromFocus_ = QApplication::focusWidget();
        reclaim_ = connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            // Only another child window: a modal box activates no child window.
            if (activated != nullptr && activated != SubWindow()) TakeFocusBack();
        });
    }
}

void frmProgress::Place() {
    const int width = Px(kWidthTwips);
    const int height = Px(kHeightTwips);
    if (!gbInteractive) {
        SetFrameGeometry(Px(kBatchLeftTwips), Px(kBatchTopTwips), width, height);
        return;
    }
    const int mainWidth = gfrmMain != nullptr ? gfrmMain->width() : width;
    const int mainHeight = gfrmMain != nullptr ? gfrmMain->height() : height;
    SetFrameGeometry(std::max(0, mainWidth / 2 - width / 2), std::max(0, mainHeight / 2 - height / 2), width, height);
}

void frmProgress::TakeFocusBack() {
    if (SubWindow() == nullptr || !SubWindow()->isVisible()) return;
    SubWindow()->mdiArea()->setActiveSubWindow(SubWindow());
}

void frmProgress::Append(int box, const std::string& prefix, const std::string& text) {
    QApplication::beep();
    std::string& whole = texts_[static_cast<std::size_t>(box)];
    // A blank line between entries, none in front of the first.
    const std::string added = (whole.empty() ? std::string() : std::string(kCrLf) + std::string(kCrLf)) + prefix + text;
    whole += added;
    // Appended at the end: a long run's box is never filled again from the start.
    QPlainTextEdit* edit = txtMessage[static_cast<std::size_t>(box)];
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(ShownText(added));
    edit->moveCursor(QTextCursor::End);
    tbsMessagges->setCurrentIndex(box);
}

void frmProgress::AddMessage(const std::string& text, bool withRegister) {
    std::string prefix;
    if (withRegister) prefix = strCassa_ + " " + strTCassa_ + std::string(kCrLf);
    Append(kMessages, prefix, text);
}

void frmProgress::AddError(const std::string& text, bool withRegister) {
    std::string prefix;
    if (withRegister) {
        prefix = strCassa_ + " " + strTCassa_ + std::string(kCrLf);
        if (!strTComando_.empty()) prefix += strComando_ + " " + strTComando_ + std::string(kCrLf);
    }
    Append(kErrors, prefix, text);
}

void frmProgress::Hide_Request() {
    if (gbInteractive && (!texts_[kErrors].empty() || !texts_[kMessages].empty())) {
        cmdHide->setEnabled(true);
        cmdCancel->setEnabled(false);
        return;
    }
    UnloadWindow();
}

void frmProgress::ShowWaitValues(const std::string& cassa, const std::string& commandSeq, const std::string& comando,
                                 const std::string& esecuzione) {
    strTCassa_ = cassa;
    strTComando_ = comando;
    // Called every tick while a command runs. Only a value that changed is
    // set and drawn: drawing the whole window (its message boxes too) a tick,
    // and telling the accessibility bus of every label each time, left no
    // time to answer a screen reader's questions between the ticks.
    for (const auto& [label, text] : {std::pair{tCassa, &cassa}, std::pair{tCommandSeq, &commandSeq},
                                      std::pair{tComando, &comando}, std::pair{tEsecuzione, &esecuzione}}) {
        const QString shown = ToQt(*text);
        if (label->text() == shown) continue;
        label->setText(shown);
        // The engine is busy between ticks: draw the value now.
        label->repaint();
    }
}

void frmProgress::cmdCancel_Click() {
    AbortOper();
    cmdCancel->setEnabled(false);
    AddMessage(ProgressText("abortmsg"), true);
}

void frmProgress::cmdHide_Click() { UnloadWindow(); }

void frmProgress::keyPressEvent(QKeyEvent* event) {
    // Escape closes as Hide does, once Hide may; it never aborts the run.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cmdHide->isEnabled()) cmdHide_Click();
        event->accept();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void frmProgress::UnloadWindow() {
    bAllowUnload(true);
    Form_Unload();
    const QPointer<QMdiSubWindow> back = sentFrom_;
    const QPointer<QWidget> focus = sentFromFocus_;
    QMdiArea* area = SubWindow() != nullptr ? SubWindow()->mdiArea() : nullptr;
    Unload();
    // The area hands the activation to the window it holds first, the
    // navigator: the keyboard goes back to where the user started the run.
    if (area == nullptr || back == nullptr || !area->subWindowList().contains(back.data())) return;
    area->setActiveSubWindow(back);
    if (focus == nullptr || !back->isAncestorOf(focus) || !focus->isVisible()) return;
    if (focus->isEnabled()) {
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Still held: the run's end lets the windows go right after this, in the
    // same tick, and the focus goes back then.
    gFocusAfterHold = focus;
}

void GiveBackHeldFocus() {
    const QPointer<QWidget> focus = gFocusAfterHold;
    gFocusAfterHold = nullptr;
    if (focus != nullptr && focus->isEnabled() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void frmProgress::Form_Unload() {
    // Its frame closing hands the activation on, which must not be claimed
    // back for a frame already out of the area.
    disconnect(reclaim_);
    if (gProgress != this) return;
    gProgress = nullptr;
    EnableNavigator(true);
}

frmProgress& gfrmProgress() {
    if (gProgress != nullptr) return *gProgress;
    auto* window = new frmProgress;
    if (gfrmMain != nullptr && gfrmMain->mdiArea != nullptr) window->AttachTo(*gfrmMain->mdiArea);
    window->Load();
    window->ShowChild();
    return *window;
}

frmProgress* ProgressLoaded() { return gProgress; }

}  // namespace corvadet::ui
