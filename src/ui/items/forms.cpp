#include "ui/items/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/items/frmbollini.h"
#include "ui/items/frmcodiciprezzopeso.h"
#include "ui/items/frmfmult.h"
#include "ui/items/frmgestdirplu.h"
#include "ui/items/frmgestofferte.h"
#include "ui/items/frmgestplu.h"
#include "ui/items/frmgrprep.h"
#include "ui/items/frmreparti.h"
#include "ui/items/frmscomag.h"

namespace corvadet::ui {

namespace {

// The row of a window whose refresh is its ShowConf().
template <class Window>
FormKeyRow Row(std::string_view key) {
    return {key, [] { return new Window; }, [](ChildWindow& w) { static_cast<Window&>(w).ShowConf(); }};
}

}  // namespace

void RegisterItemForms() {
    RegisterFormKeyRows({
        {K_FRMREPARTI, [] { return new frmReparti; },
         [](ChildWindow& w) { static_cast<frmReparti&>(w).ShowConf(1); }},
        Row<frmScoMag>(K_FRMSCOMAG),
        Row<frmGrpRep>(K_FRMGRPREP),
        Row<frmGestDirPLU>(K_FRMGESTDIRPLU),
        Row<frmCodiciPrezzoPeso>(K_FRMPREZZOPESO),
        Row<frmFMult>(K_FRMFMULT),
        Row<frmBollini>(K_FRMBOLLINI),
        {K_FRMGESTPLU, [] { return new frmGestPLU; },
         [](ChildWindow& w) { static_cast<frmGestPLU&>(w).ShowConf(false); }},
        {K_FRMGESTOFFERTE, [] { return new frmGestOfferte; },
         [](ChildWindow& w) { static_cast<frmGestOfferte&>(w).ShowConf(0); }},
    });
}

}  // namespace corvadet::ui
