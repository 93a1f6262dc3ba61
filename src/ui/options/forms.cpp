#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/options/frmadvertisemsg.h"
#include "ui/options/frmgesticone.h"
#include "ui/options/frmiconeperiodo.h"
#include "ui/options/frmtestoicone.h"

namespace corvadet::ui {

void RegisterOptionForms() {
    RegisterFormKeyRows({
        {K_FRMTESTOICONE, [] { return new frmTestoIcone; }, [](ChildWindow& w) { static_cast<frmTestoIcone&>(w).ShowConf(); }},
        {K_FRMICONEPERIODO, [] { return new frmIconePeriodo; }, [](ChildWindow& w) { static_cast<frmIconePeriodo&>(w).ShowConf(); }},
        {K_FRMGESTICONE, [] { return new frmGestIcone; }, [](ChildWindow& w) { static_cast<frmGestIcone&>(w).ShowConf(); }},
        {K_FRMADVERTISE, [] { return new frmAdvertiseMsg; }, [](ChildWindow& w) { static_cast<frmAdvertiseMsg&>(w).ShowConf(); }, true},
    });
}

}  // namespace corvadet::ui
