#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/options/frmglbcassa.h"
#include "ui/options/frmopecamcli.h"
#include "ui/options/frmopgen.h"

namespace corvadet::ui {

void RegisterOptionForms() {
    RegisterFormKeyRows({
        {K_FRMOPECAMCLI, [] { return new frmOpeCamCli; }, [](ChildWindow& w) { static_cast<frmOpeCamCli&>(w).ShowConf(); }},
        {K_FRMOPGEN, [] { return new frmOpGen; }, [](ChildWindow& w) { static_cast<frmOpGen&>(w).ShowConf(); }},
        {K_FRMGLBCASSA, [] { return new frmGlbCassa; }, [](ChildWindow& w) { static_cast<frmGlbCassa&>(w).ShowConf(); }},
    });
}

}  // namespace corvadet::ui
