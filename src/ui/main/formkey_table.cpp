// The program's form-key table: the windows of this folder. The other window
// folders add theirs at start-up (RegisterFormKeyRows); a window key that has
// no row (a program built without its folder) opens the stand-in (notbuilt.h).
#include "ui/main/formswitch.h"

#include "core/formkeys.h"
#include "ui/main/frmcomm.h"
#include "ui/main/frmrapporti.h"

namespace corvadet::ui {

std::vector<FormKeyRow> ProgramFormKeyRows() {
    return {
        {K_FRMCOMM, [] { return new frmComm; }, [](ChildWindow& w) { static_cast<frmComm&>(w).ShowConf(); }},
        {K_FRMRAPPORTI, [] { return new frmRapporti; },
         [](ChildWindow& w) { static_cast<frmRapporti&>(w).ShowConf(); }},
    };
}

}  // namespace corvadet::ui
