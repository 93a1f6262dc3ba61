// The groups window: the department groups (GrpRep.txt) and the statistics
// groups (GrpSta.txt) side by side, each half with its own chooser, record and
// change question. A group is a number and a name; names take no checks.
//
// The department groups are listed from 0, as the departments window numbers
// a department's group: item "0" is record 1. The statistics half exists for
// the VORTENA model alone; on any other it stays hidden and its table is
// never read, written, loaded or sent.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/records.h"
#include "ui/core/editorwindow.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace corvadet::ui {

class frmGrpRep : public EditorWindow {
public:
    frmGrpRep();

    void InitForm() override;
    // Both lists from their files, nothing chosen in either.
    void ShowConf() override;

    // Writes the department group `nGrpRep` and the statistics group
    // `nGrpSta` (0 skips a half); bAsk asks first about a change. False when a
    // record could not be written (the other half is still saved).
    [[nodiscard]] bool SaveConf(bool bAsk, int nGrpRep, int nGrpSta);

    void cbxGrpRep_Click();
    void cbxGrpSta_Click();
    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    QGroupBox* Frame3 = nullptr;  // department groups
    QComboBox* cbxGrpRep = nullptr;
    QLineEdit* txtP131 = nullptr;
    QGroupBox* Frame1 = nullptr;  // statistics groups
    QComboBox* cbxGrpSta = nullptr;
    QLineEdit* txtP133 = nullptr;

    // One half: its table, its controls, its current entry and records.
    struct Half {
        using Access = bool (*)(std::int16_t, NumNomeRec&);
        Half(Access get, Access save, std::string_view table, const std::int16_t* entries, int first,
             std::string_view frameKey)
            : read(get), write(save), file(table), count(entries), listedFrom(first), frame(frameKey) {}

        Access read;
        Access write;
        std::string_view file;
        const std::int16_t* count;
        int listedFrom;  // what the chooser shows for record 1
        std::string_view frame;  // the key of its frame's caption, which names the half
        QComboBox* chooser = nullptr;
        QLineEdit* name = nullptr;
        int current = 0;  // 0: none
        NumNomeRec rec;
        NumNomeRec stored;  // as read or last written
        NumNomeRec snapshot;
    };

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    bool Statistics() const;
    void Fill(Half& half);
    // Shows entry n of the half (0: none); a read that fails leaves none.
    void Show(Half& half, int n);
    void Pick(Half& half);
    bool Save(Half& half, bool bAsk, int n);
    void TestChange(Half& half);

    Half rep_;
    Half sta_;
};

}  // namespace corvadet::ui
