#include "ui/items/frmgestplu.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmddelete.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "link/runstart.h"
#include "store/pluoffer.h"
#include "store/pluoffer_import.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"

// The PLU items window's load, send, fast send and deletion in the register
// of a range of codes, and the import of a text file.
namespace corvadet::ui {

namespace {

constexpr const char* kSection = "13";
constexpr std::string_view kLowestNumericCode = "000000000001";
constexpr std::string_view kHighestNumericCode = "999999999999";

// The position of `code` in the PLU file, 0 when it is not there.
std::int32_t PositionOf(const std::string& code) {
    PLURec scratch;
    return GetPLU(code, scratch) ? glPosPLU : 0;
}

bool HoldsSeparator(std::string_view text) { return text.find_first_of(":;") != std::string_view::npos; }

}  // namespace

bool frmGestPLU::TestLimiti(std::string& strFrom, std::string& strTo) const {
    bool ok = false;
    if (AlphanumericCodes()) {
        if (strFrom.empty()) strFrom = " ";
        const std::string top(CodeLength(), 'Z');
        ok = strFrom >= " " && strFrom <= top && strTo >= " " && strTo <= top;
    } else {
        ok = strFrom >= kLowestNumericCode && strFrom <= kHighestNumericCode && strTo >= kLowestNumericCode &&
             strTo <= kHighestNumericCode;
    }
    // No code holds a separator: one would end the register's statement.
    if (HoldsSeparator(strFrom) || HoldsSeparator(strTo)) ok = false;
    if (!ok) ShowStatusMsg("8", "6");
    return ok;
}

void frmGestPLU::cmdLoad_Click() {
    LeaveItem();
    // A refusal has been told by the builder; the window has nothing to undo.
    if (chkAll->isChecked()) {
        (void)CmdLoadPLUAll();
        return;
    }
    std::string from = Trim(FromQt(txtFrom->text()));
    std::string to = Trim(FromQt(txtTo->text()));
    if (!TestLimiti(from, to)) return;
    (void)CmdLoadPLURange(from, to);
}

void frmGestPLU::cmdSend_Click() {
    LeaveItem();
    std::int32_t first = 1;
    std::int32_t last = -1;
    if (!chkAll->isChecked()) {
        first = PositionOf(Trim(FromQt(txtFrom->text())));
        last = PositionOf(Trim(FromQt(txtTo->text())));
        if (first == 0 || last == 0) {
            ShowStatusMsg("8", "6");
            return;
        }
    }
    if (chkFastSend->isChecked()) {
        FastSend(first, last);
        return;
    }
    if (!CmdSendPLU(first, last)) return;
}

void frmGestPLU::FastSend(std::int32_t first, std::int32_t last) {
    const int sourceRegister = gbGlobPLU ? 1 : gLink.nCassaSel + 1;
    if (last == -1) {
        if (!GetPLUNum()) return;
        last = glNumRecPLU;
    }
    const std::int64_t count = static_cast<std::int64_t>(last) - first + 1;
    if (count < 1) {
        ShowStatusMsg("8", "6");
        return;
    }
    if (!PrepareFastPLUFile()) return;
    const std::string prompt = GetLangText("Msg", "62") + " <" + Format(sourceRegister, "0") + "> " +
                               GetLangText("Msg", "63") + " <" + EnabledRegisterList() + ">";
    // A refusal leaves the file unarmed (the refresh may read it again) and
    // the selected register current.
    (void)SendPLUFile(first, last, count,
                      [&] { return Ui().MessageBox(prompt, kMbYesNo, GetLangText("Msg", "64")) == kMbResYes; });
}

void frmGestPLU::cmdDelArc_Click() {
    TestChange();
    if (!ConfirmDeleteInRegisters()) return;
    ShowStatusMsg("", "");
    if (chkAll->isChecked()) {
        (void)CmdDelArcAll(RegisterStep::kStartRun);
        return;
    }
    std::string from = Trim(FromQt(txtFrom->text()));
    std::string to = Trim(FromQt(txtTo->text()));
    if (!TestLimiti(from, to)) return;
    (void)CmdDelArcRange(from, to, RegisterStep::kStartRun);
}

void frmGestPLU::cmdCFile_Click() {
    TestChange();
    QFileDialog dialog(this, LabelText(ToQt(GetLangText(kSection, "11"))), QString(), QStringLiteral("PLU (*.txt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::filesystem::path chosen = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    gbSortPLU = chkSort->isChecked();
    // The import writes the register folder's own file, shared or not; a
    // failure has been told by the import and leaves that file as it was.
    (void)SortPLU(chosen, gCassaDir / "PLU.txt");
    ShowConf(false);
}

}  // namespace corvadet::ui
