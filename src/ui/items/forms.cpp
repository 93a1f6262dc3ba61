/*
 * Ties each item window's form key to a function that creates the window and one that shows it,
 * and hands all the rows over in a single call.
 */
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

void RegisterItemForms() {
    // The rows written out by hand are those whose ShowConf takes an argument. Each cast relies on
    // the window having been created by the same row's first function.
    RegisterFormKeyRows({
        {K_FRMREPARTI, [] { return new frmReparti; }, [](ChildWindow& w) { static_cast<frmReparti&>(w).ShowConf(1); }},
        ShowConfRow<frmScoMag>(K_FRMSCOMAG),
        ShowConfRow<frmGrpRep>(K_FRMGRPREP),
        ShowConfRow<frmGestDirPLU>(K_FRMGESTDIRPLU),
        ShowConfRow<frmCodiciPrezzoPeso>(K_FRMPREZZOPESO),
        ShowConfRow<frmFMult>(K_FRMFMULT),
        ShowConfRow<frmBollini>(K_FRMBOLLINI),
        {K_FRMGESTPLU, [] { return new frmGestPLU; },
         [](ChildWindow& w) { static_cast<frmGestPLU&>(w).ShowConf(false); }},
        {K_FRMGESTOFFERTE, [] { return new frmGestOfferte; },
         [](ChildWindow& w) { static_cast<frmGestOfferte&>(w).ShowConf(0); }},
    });
}

}  // namespace corvadet::ui
