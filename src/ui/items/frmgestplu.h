// The PLU items window: PLU.txt of the register folder (or the one file the
// registers share, chkGlobPLU), kept sorted by code, edited one item at a time
// (CodeEditor); the load, send and deletion of a range of items, the fast send
// of the whole file to every enabled register, and the import of a text file.
//
// Ranges are PLU codes: a load or a deletion passes them to the register as
// typed, a send passes their positions in the file.
//
// Sound behaviour over the older design:
// - a range code holding ":" or ";" is refused with the range message (it
//   would split the register's statement);
// - a send whose From or To code is not in the file, and a fast send of fewer
//   than one record, are refused with the range message before anything is
//   copied or queued.
#pragma once

#include <cstdint>
#include <string>

#include "store/records.h"
#include "ui/core/codeeditor.h"
#include "ui/items/plufields.h"

class QCheckBox;

namespace corvadet::ui {

class frmGestPLU : public CodeEditor {
public:
    frmGestPLU();

    void InitForm() override;
    // Reads the file into the combo and the list, nothing shown; does nothing
    // with `bSkip` or while a fast send is pending.
    void ShowConf(bool bSkip);
    void ShowConf() override { ShowConf(false); }

    // A range of codes (empty From with alphanumeric codes becomes " ");
    // false, with the range message, when it cannot be passed on.
    bool TestLimiti(std::string& strFrom, std::string& strTo) const;

    // The fields and the code into the current record, checked.
    bool SetDati() override;
    bool NumberUnread() override;

    void cmdLoad_Click() override;
    void cmdSend_Click() override;
    void cmdDelArc_Click();
    void cmdCFile_Click();
    void chkGlobPLU_Click();
    void chkAckRequired_Click();

    const std::string& strCurPLU() const { return strCurCode; }

    PLUBoxes boxes;
    QCheckBox* chkFastSend = nullptr;
    QCheckBox* chkAckRequired = nullptr;
    QPushButton* cmdCFile = nullptr;
    QCheckBox* chkSort = nullptr;
    QCheckBox* chkGlobPLU = nullptr;

    PLURec rec;  // the current record

protected:
    bool Lookup(const std::string& code) override;
    void ClearRec() override;
    void ShowFields() override;
    void ClearFields() override;
    bool StoreAdd() override;
    bool StoreMod() override;
    bool StoreDel() override;
    std::int32_t Position() const override;
    std::int32_t RecordCount() const override;
    TextRowsModel::Row RowOfRecord() const override;
    void PrepareList(frmList& list) override;
    void Reload() override { ShowConf(false); }
    void ApplyFieldGates() override;
    void Form_Unload() override;

private:
    // Codes may hold letters (P210 bit value 1); their length (P211).
    static bool AlphanumericCodes();
    static std::size_t CodeLength();
    QWidget* BuildOptions();
    void FastSend(std::int32_t first, std::int32_t last);
};

}  // namespace corvadet::ui
