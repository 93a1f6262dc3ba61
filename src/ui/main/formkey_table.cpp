// The program's form-key table: the windows of this folder, and a stand-in for
// every window of the other folders, which they replace with their own rows
// at start-up (RegisterFormKeyRows), so a key keeps a row even in a program
// built without the window.
#include "ui/main/formswitch.h"

#include "core/formkeys.h"
#include "core/runstate.h"
#include "ui/main/frmcomm.h"
#include "ui/main/frmrapporti.h"
#include "ui/main/notbuilt.h"

namespace corvadet::ui {

namespace {

FormKeyRow NotBuilt(std::string_view key, bool vekOnly = false) {
    return {key, [key] { return new NotBuiltWindow(key); },
            [](ChildWindow& w) { static_cast<NotBuiltWindow&>(w).ShowConf(); }, vekOnly};
}

// The operators' and waiters' windows show the card data when it came in.
FormKeyRow NotBuiltWithCard(std::string_view key, const bool& cardArrived) {
    FormKeyRow row = NotBuilt(key);
    row.refresh = [&cardArrived](ChildWindow& w) {
        auto& window = static_cast<NotBuiltWindow&>(w);
        if (cardArrived) {
            window.ShowCard();
        } else {
            window.ShowConf();
        }
    };
    return row;
}

}  // namespace

std::vector<FormKeyRow> ProgramFormKeyRows() {
    return {
        NotBuilt(K_FRMINIT, true),
        {K_FRMCOMM, [] { return new frmComm; }, [](ChildWindow& w) { static_cast<frmComm&>(w).ShowConf(); }},
        {K_FRMRAPPORTI, [] { return new frmRapporti; },
         [](ChildWindow& w) { static_cast<frmRapporti&>(w).ShowConf(); }},
        NotBuilt(K_FRMOPGEN),
        NotBuilt(K_FRMTASTIERA),
        NotBuilt(K_FRMSCONTRINO),
        NotBuilt(K_FRMINTSCONTRINO),
        NotBuilt(K_FRMTESTOICONE),
        NotBuilt(K_FRMICONEPERIODO),
        NotBuilt(K_FRMGESTICONE),
        NotBuilt(K_FRMREPARTI),
        NotBuilt(K_FRMGRPREP),
        NotBuilt(K_FRMPLU),
        NotBuilt(K_FRMGESTPLU),
        NotBuilt(K_FRMGESTOFFERTE),
        NotBuilt(K_FRMGESTDIRPLU),
        NotBuilt(K_FRMPREZZOPESO),
        NotBuilt(K_FRMGLBCASSA),
        NotBuilt(K_FRMMODPAG),
        NotBuilt(K_FRMVALUTE),
        NotBuilt(K_FRMCARRESTO),
        NotBuilt(K_FRMSCOMAG),
        NotBuilt(K_FRMBOLLINI),
        NotBuilt(K_FRMFIDELIZZA),
        NotBuilt(K_FRMOPECAMCLI),
        NotBuiltWithCard(K_FRMOPERATORI, gbCardOpeRx),
        NotBuiltWithCard(K_FRMCAMERIERI, gbCardCamRx),
        NotBuilt(K_FRMCLIENTI),
        NotBuilt(K_FRMGCLIENTI),
        NotBuilt(K_FRMFMULT),
        NotBuilt(K_FRMADVERTISE, true),
    };
}

}  // namespace corvadet::ui
