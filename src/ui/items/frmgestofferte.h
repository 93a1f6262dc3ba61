// The offers window: Offerte.txt of the register folder, one offer at a time
// (CodeEditor), chosen by its number 0 to 9999; the load, send and deletion
// of a range of offers.
//
// An offer is a PLU record whose code is a blank, "99999999" and the number
// in four digits; D, F and G are fixed ("0000", zero, VAT index 9) and hidden.
#pragma once

#include <cstdint>
#include <string>

#include "store/records.h"
#include "ui/core/codeeditor.h"
#include "ui/items/plufields.h"

namespace corvadet::ui {

class frmGestOfferte : public CodeEditor {
public:
    frmGestOfferte();

    void InitForm() override;
    // 0 reads the file into the combo and the list, nothing shown. The add
    // and the delete keep the rows in step themselves, so no other mode is
    // needed; any other value does nothing.
    void ShowConf(int nMode);
    void ShowConf() override { ShowConf(0); }

    // True when 0 <= from <= to <= 9999; else the range message and false.
    bool TestLimiti(double nFrom, double nTo) const;

    // The fields and the code into the current record, checked.
    bool SetDati() override;
    bool NumberUnread() override;

    void cmdLoad_Click() override;
    void cmdSend_Click() override;
    void cmdDelArc_Click();

    const std::string& strCurOff() const { return strCurCode; }

    PLUBoxes boxes;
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
    void Reload() override { ShowConf(0); }

private:
    // The From and To boxes as offer numbers; false (range message) out of range.
    bool RangeNumbers(std::int32_t& from, std::int32_t& to) const;
};

}  // namespace corvadet::ui
