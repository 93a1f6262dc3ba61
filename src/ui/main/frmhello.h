// The register status window: what the register said about its state in the
// identity answer of the last greeting, its operating state and four status
// words bit by bit ("1" or "0"), each bit beside its text. It never asks the
// register itself; ShowHello opens it after a greeting or refreshes it.
//
// A modeless window of its own over the main window, one instance at a time:
// its end button and its frame's close button let it go (gbHelloShown false),
// the exit path unloads it too; shown again, it loads afresh.
#pragma once

#include <QWidget>

#include "ui/core/childwindow.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace corvadet::ui {

class frmHello : public ChildWindow {
public:
    static constexpr int kPages = 4;
    static constexpr int kBits = 8;
    // Text labels a page holds at most.
    static constexpr int kTexts = 8;

    frmHello();

    // Appearance, centred placement, texts, then InitForm.
    void Load() override;
    // Reads the status words again: every value label and the operating state.
    void InitForm();

    void cmdSucc_Click();
    void cmdPrec_Click();
    void cmdEnd_Click();

    QGroupBox* fmeStato[kPages] = {};
    // Text labels by page and label index; value labels by word and bit (bit 7
    // of word 1 has none).
    QLabel* lblTStato[kPages][kTexts] = {};
    QLabel* lblStato[kPages][kBits] = {};
    QLabel* lblAssetto = nullptr;
    QStackedWidget* stkPages = nullptr;  // pages 2 and 3, one place
    QPushButton* cmdSucc = nullptr;
    QPushButton* cmdPrec = nullptr;
    QPushButton* cmdEnd = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void Form_Unload() override;
};

// The window while it is loaded, else null.
frmHello* HelloWindow();
// Creates, loads and shows the window, over the main window when there is one.
frmHello& ShowHelloWindow();
// Destroys the window at once (tests).
void ResetHelloWindow();

}  // namespace corvadet::ui
