#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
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
        {K_FRMTASTIERA, [] { return new frmTastiera; }, ShowAgain<frmTastiera>},
        {K_FRMINIT, [] { return new frmConfiguration; }, ShowAgain<frmConfiguration>, true},
    });
}

}  // namespace corvadet::ui
