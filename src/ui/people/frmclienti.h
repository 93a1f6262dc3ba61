// The customers window: the customer archive Clienti.txt of the register
// folder, kept sorted by code (ClientM), edited one customer at a time by
// code (CodeEditor): add, modify and delete at the search position with the
// code list in step; the pick list of every customer; the load, send and
// deletion in the register of a code range; the register's chip-card report.
//
// The archive is read once into the rows behind the code list and the pick
// list (the trimmed code, then the code as stored, the two descriptions and
// the group); an add or a delete changes one row. Only opening the window,
// the list button and the refresh after a transfer read the archive again.
//
// Sound behaviour over the older design:
// - deleting a customer with unsaved edits drops the edits: they belonged to
//   the deleted customer and are never stored over the one shown next;
// - a range code holding ":" or ";" is refused with the range message (it
//   would split the register's statement: "1:2" as From deletes a
//   three-part range);
// - a credit too large for the money conversion is refused, never stored as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/clientm.h"
#include "ui/core/codeeditor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace corvadet::ui {

class frmClienti : public CodeEditor {
public:
    frmClienti();

    void InitForm() override;
    // 0: the archive read again into the code list and the pick list, nothing
    // shown. Any other mode does nothing: an add inserts its own row.
    void ShowConf(int nMode);
    void ShowConf() override { ShowConf(0); }

    // Both codes between "1" and "999999999999" in plain text order, neither
    // holding ":" or ";"; otherwise the status message Msg "8" - Msg1 "6".
    // The two are not compared with each other.
    bool TestLimiti(const std::string& strFrom, const std::string& strTo) const;

    // The fields and the code into the current record, every step checked.
    bool SetDati() override;
    bool NumberUnread() override;

    void cmdLoad_Click() override;
    void cmdSend_Click() override;
    void cmdDelArc_Click();
    void cmdChipCardLoad_Click();
    void cmdChipCardDisplay_Click();
    // The archive read again, then the pick list.
    void cmdListRebuild_Click();

    int nModState() const { return nEditState; }
    const std::string& strCodiceSel() const { return strCurCode; }

    ClientM objClientM;

    QLineEdit* txtDesc1 = nullptr;
    QLineEdit* txtDesc2 = nullptr;
    QLineEdit* txtDesc3 = nullptr;
    QLineEdit* txtDesc4 = nullptr;
    QLineEdit* txtListino = nullptr;
    QLineEdit* txtIVA = nullptr;
    QLineEdit* txtFMult = nullptr;
    QLineEdit* txtCredito = nullptr;
    QLineEdit* txtClientG = nullptr;
    QLineEdit* txtCF_PIVA = nullptr;
    QLineEdit* txtLineaFid = nullptr;
    QLineEdit* txtSaldoPunti = nullptr;
    std::array<QCheckBox*, 3> chkCliFlag{};
    QLabel* lblCodice = nullptr;
    QGroupBox* fraChipCard = nullptr;
    QPushButton* cmdChipCardLoad = nullptr;
    QPushButton* cmdChipCardDisplay = nullptr;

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
    void ApplyFieldGates() override;

private:
    QWidget* BuildFrames();
    QWidget* BuildChipCardFrame();
};

}  // namespace corvadet::ui
