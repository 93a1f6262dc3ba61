#include "ui/people/frmclienti.h"

#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "core/viewer.h"
#include "link/cmddelete.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"

// The customers window's exchange with the register: the load, send and
// deletion of a code range, and the register's chip-card report.
namespace corvadet::ui {

namespace {

constexpr std::string_view kLowestCode = "1";
constexpr std::string_view kHighestCode = "999999999999";
constexpr std::string_view kChipCardReport = "ClientChipCard.rpt";

bool InCodeRange(std::string_view code) {
    // A separator would end the register's statement inside the code.
    return code >= kLowestCode && code <= kHighestCode && code.find_first_of(":;") == std::string_view::npos;
}

std::string Typed(const QLineEdit& box) { return Trim(FromQt(box.text())); }

}  // namespace

bool frmClienti::TestLimiti(const std::string& strFrom, const std::string& strTo) const {
    if (InCodeRange(strFrom) && InCodeRange(strTo)) return true;
    ShowStatusMsg("8", "6");
    return false;
}

void frmClienti::cmdLoad_Click() {
    LeaveItem();
    std::string from(kLowestCode);
    std::string to(kHighestCode);
    if (!chkAll->isChecked()) {
        from = Typed(*txtFrom);
        to = Typed(*txtTo);
        if (!TestLimiti(from, to)) return;
    }
    (void)CmdLoadClienti(from, to);  // a builder that queues nothing tells why itself
}

void frmClienti::cmdSend_Click() {
    ClientM send;
    send.CliType(ConfigLevel::Instance().GetClientType(gnCassaAttiva));
    send.SetFile(objClientM.GetFile(), true);
    LeaveItem();
    std::int32_t first = 1;
    std::int32_t last = -1;
    if (!chkAll->isChecked()) {
        // Both ends must be customers of the archive; otherwise nothing is sent, unannounced.
        if (!send.GetCli(Typed(*txtFrom))) return;
        first = send.nCurrentRec();
        if (!send.GetCli(Typed(*txtTo))) return;
        last = send.nCurrentRec();
    }
    (void)CmdSendClienti(first, last);  // a builder that queues nothing tells why itself
}

void frmClienti::cmdDelArc_Click() {
    TestChange();
    // Refused while the selected register is not enabled; the question names
    // the registers the deletion reaches.
    if (!ConfirmDeleteInRegisters()) return;
    ShowStatusMsg("", "");
    if (chkAll->isChecked()) {
        (void)CmdDelArcCliAll(RegisterStep::kStartRun);  // a builder that queues nothing tells why itself
        return;
    }
    const std::string from = Typed(*txtFrom);
    const std::string to = Typed(*txtTo);
    if (!TestLimiti(from, to)) return;
    (void)CmdDelArcCliRange(from, to, RegisterStep::kStartRun);  // as above
}

void frmClienti::cmdChipCardLoad_Click() {
    LeaveItem();
    if (!CheckCassaAttiva()) return;
    (void)CmdLoadChipCardCli(RegisterStep::kStartRun);  // a builder that queues nothing tells why itself
}

void frmClienti::cmdChipCardDisplay_Click() {
    LeaveItem();
    if (!CheckCassaAttiva()) return;
    const std::filesystem::path report = gCassaDir / kChipCardReport;
    std::error_code error;
    if (!std::filesystem::is_regular_file(report, error)) {
        ShowStatusText(GetLangText("Msg", "80"),
                       GetLangText("Msg1", "18") + " [/" + std::string(kChipCardReport) + "]");
        return;
    }
    // A viewer that cannot be started is told in the status bar.
    (void)ShowTextFile(report);
}

}  // namespace corvadet::ui
