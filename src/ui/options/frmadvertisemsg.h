// The advertising window: the two advertising lines of a VEK register, each
// on its tab (mode, time-outs and repetitions for rolling and blinking, and
// the two messages), kept in VEKAdvertise.txt and in gaAdvertise, from which
// the register's requests are answered.
//
// Both lines are checked before either is taken: a save refused for one line
// leaves gaAdvertise and the file as they were. Load, Save and Send work only
// for an enabled VEK register of release R05038500 or later.
#pragma once

#include <array>

#include "store/advertise.h"
#include "ui/core/editorwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace corvadet::ui {

class frmAdvertiseMsg : public EditorWindow {
public:
    frmAdvertiseMsg();

    void InitForm() override;
    // VEKAdvertise.txt into gaAdvertise and the controls.
    void ShowConf() override;
    // Both lines from the controls into gaAdvertise, when both pass.
    [[nodiscard]] bool SetAdvertiseMsg();
    // Asks about changes; on No gaAdvertise is put back. Always true.
    bool TestChange();
    [[nodiscard]] bool SaveConf(bool bAsk);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    // The controls of one line (one tab).
    struct Line {
        QComboBox* cbxModo = nullptr;
        QLineEdit* txtTimeoutRolling = nullptr;
        QLineEdit* txtTimeoutBlinking = nullptr;
        QLineEdit* txtRepetitionRolling = nullptr;
        QLineEdit* txtRepetitionBlinking = nullptr;
        QLineEdit* txtMessageRolling = nullptr;
        QLineEdit* txtMessageBlinking = nullptr;
        std::array<QLabel*, 7> labels{};
    };

    QTabWidget* sstAdvertiseMsg = nullptr;
    std::array<Line, kAdvertiseLines> lines{};

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildLine(int i);
    // Line i from its controls; false when it fails (a broken mode rule has
    // shown its box).
    bool ReadLine(int i, AdvertiseLine& line) const;
    // The buttons' gate: an enabled VEK register of a late enough release.
    bool Usable() const;
};

}  // namespace corvadet::ui
