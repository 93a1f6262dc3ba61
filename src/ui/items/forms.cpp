#include "ui/items/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/items/frmreparti.h"

namespace corvadet::ui {

void RegisterItemForms() {
    RegisterFormKeyRows({
        {K_FRMREPARTI, [] { return new frmReparti; },
         [](ChildWindow& w) { static_cast<frmReparti&>(w).ShowConf(1); }},
    });
}

}  // namespace corvadet::ui
