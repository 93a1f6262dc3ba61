#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/options/frmadvertisemsg.h"
#include "ui/options/frmgesticone.h"
#include "ui/options/frmiconeperiodo.h"
#include "ui/options/frmtestoicone.h"
#include "ui/options/frmglbcassa.h"
#include "ui/options/frmopecamcli.h"
#include "ui/options/frmintscontrino.h"
#include "ui/options/frmopgen.h"
#include "ui/options/frmplu.h"
#include "ui/options/frmscontrino.h"

namespace corvadet::ui {

void RegisterOptionForms() {
    RegisterFormKeyRows({
        {K_FRMTESTOICONE, [] { return new frmTestoIcone; }, [](ChildWindow& w) { static_cast<frmTestoIcone&>(w).ShowConf(); }},
        {K_FRMICONEPERIODO, [] { return new frmIconePeriodo; }, [](ChildWindow& w) { static_cast<frmIconePeriodo&>(w).ShowConf(); }},
        {K_FRMGESTICONE, [] { return new frmGestIcone; }, [](ChildWindow& w) { static_cast<frmGestIcone&>(w).ShowConf(); }},
        {K_FRMADVERTISE, [] { return new frmAdvertiseMsg; }, [](ChildWindow& w) { static_cast<frmAdvertiseMsg&>(w).ShowConf(); }, true},
        {K_FRMOPECAMCLI, [] { return new frmOpeCamCli; }, [](ChildWindow& w) { static_cast<frmOpeCamCli&>(w).ShowConf(); }},
        {K_FRMOPGEN, [] { return new frmOpGen; }, [](ChildWindow& w) { static_cast<frmOpGen&>(w).ShowConf(); }},
        {K_FRMGLBCASSA, [] { return new frmGlbCassa; }, [](ChildWindow& w) { static_cast<frmGlbCassa&>(w).ShowConf(); }},
        {K_FRMSCONTRINO, [] { return new frmScontrino; }, [](ChildWindow& w) { static_cast<frmScontrino&>(w).ShowConf(); }},
        {K_FRMINTSCONTRINO, [] { return new frmIntScontrino; },
         [](ChildWindow& w) { static_cast<frmIntScontrino&>(w).ShowConf(); }},
        {K_FRMPLU, [] { return new frmPLU; }, [](ChildWindow& w) { static_cast<frmPLU&>(w).ShowConf(); }},
    });
}

}  // namespace corvadet::ui
