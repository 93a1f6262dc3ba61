// The keyboard window: the keys of the working register's keyboard drawn as
// key caps where the layout file places them, one level at a time; a key
// picked and a function programmed on it; the keyboard variant; the key file
// saved; the keyboard loaded from and sent to the register; and a small panel
// that records key presses and sends them to the register as a macro.
//
// Its data are the key tables of store/keytables.h and the key file of
// store/keyconf.h, which outlive the window; the macro list lives with it.
// The tables are the current register's: while a run lasts (and may have
// made another register current) the main window holds the window still, so
// no pick, change or save reaches the tables or the key file.
#pragma once

#include <QColor>
#include <QLabel>

#include <array>
#include <cstdint>
#include <functional>

#include "ui/core/editorwindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace corvadet::ui {

// One key cap: a label the mouse clicks, and that Space or Return presses
// once Tab has reached it, so the keyboard alone can pick every key.
class frmTastieraCap : public QLabel {
public:
    frmTastieraCap(int index, QWidget* parent, std::function<void(int)> click);

    void SetColour(const QColor& colour);
    const QColor& Colour() const { return colour_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_;
    QColor colour_;
    std::function<void(int)> click_;
};

class frmTastiera : public EditorWindow {
public:
    static constexpr int kCaps = 144;

    frmTastiera();

    void Load() override;
    void InitForm() override;
    void ShowConf() override;

    // Places the key caps from the layout file of the variant shown; a key
    // the file lacks, or gives no row and column, is hidden.
    void SetKeyPos();
    // True when a function code differs from the saved copies and the user
    // answers Yes to saving.
    bool TestChange();

    void lblKey_Click(int index);
    void cbxTipo_Click();
    void cbxLivello_Click();
    void cbxFunzione_Click();
    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;
    void cmdSendMacro_Click();
    void cmdClearMacro_Click();

    std::array<frmTastieraCap*, kCaps> lblKey{};
    QLabel* lblTipo = nullptr;
    QComboBox* cbxTipo = nullptr;
    QComboBox* cbxLivello = nullptr;
    QComboBox* cbxFunzione = nullptr;
    QLabel* lblCodPos = nullptr;
    QLabel* lblCodFun = nullptr;
    QGroupBox* frmKeySym = nullptr;
    QCheckBox* chkRecording = nullptr;
    QListWidget* lstKeyMacro = nullptr;
    QPushButton* cmdSendMacro = nullptr;
    QPushButton* cmdClearMacro = nullptr;

    static const QColor kDefinedColour;
    static const QColor kUndefinedColour;
    static const QColor kSelectedColour;

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildHead(QWidget* parent);
    // Saves the tables to the key file; a file that cannot be written is reported.
    static void SaveKeys();
    // The tab chain through the key caps shown, row by row as the eye reads them.
    void ChainCaps();
    // What the variant or level combo does once the user has picked: save
    // asked for, the pick taken, the tables read again and shown.
    void TakePick(const std::function<void()>& take);

    QWidget* frames_ = nullptr;
    int shownVariant_ = 0;  // the variant of the keys shown
};

}  // namespace corvadet::ui
