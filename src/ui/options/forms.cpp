#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/options/frmadvertisemsg.h"
#include "ui/options/frmgesticone.h"
#include "ui/options/frmiconeperiodo.h"
#include "ui/options/frmtestoicone.h"
#include "ui/options/frmglbcassa.h"
#include "ui/options/frmopecamcli.h"
#include "ui/options/frmopgen.h"
#include "ui/options/frmconfiguration.h"
#include "ui/options/frmtastiera.h"

namespace corvadet::ui {

namespace {
template <class Window>
void ShowAgain(ChildWindow& window) {
    static_cast<Window&>(window).ShowConf();
}
}  // namespace

void RegisterOptionForms() {
    RegisterFormKeyRows({
        {K_FRMTESTOICONE, [] { return new frmTestoIcone; }, [](ChildWindow& w) { static_cast<frmTestoIcone&>(w).ShowConf(); }},
        {K_FRMICONEPERIODO, [] { return new frmIconePeriodo; }, [](ChildWindow& w) { static_cast<frmIconePeriodo&>(w).ShowConf(); }},
        {K_FRMGESTICONE, [] { return new frmGestIcone; }, [](ChildWindow& w) { static_cast<frmGestIcone&>(w).ShowConf(); }},
        {K_FRMADVERTISE, [] { return new frmAdvertiseMsg; }, [](ChildWindow& w) { static_cast<frmAdvertiseMsg&>(w).ShowConf(); }, true},
        {K_FRMOPECAMCLI, [] { return new frmOpeCamCli; }, [](ChildWindow& w) { static_cast<frmOpeCamCli&>(w).ShowConf(); }},
        {K_FRMOPGEN, [] { return new frmOpGen; }, [](ChildWindow& w) { static_cast<frmOpGen&>(w).ShowConf(); }},
        {K_FRMGLBCASSA, [] { return new frmGlbCassa; }, [](ChildWindow& w) { static_cast<frmGlbCassa&>(w).ShowConf(); }},
        {K_FRMTASTIERA, [] { return new frmTastiera; }, ShowAgain<frmTastiera>},
        {K_FRMINIT, [] { return new frmConfiguration; }, ShowAgain<frmConfiguration>, true},
    });
}

}  // namespace corvadet::ui
