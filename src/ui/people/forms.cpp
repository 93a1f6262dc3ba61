/*
 * Ties each people window's form key to a function that creates the window and one that refreshes
 * it after a transfer.
 */
#include "ui/people/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/people/frmcamerieri.h"
#include "ui/people/frmcaricaresto.h"
#include "ui/people/frmclienti.h"
#include "ui/people/frmfidelizza.h"
#include "ui/people/frmgclienti.h"
#include "ui/people/frmmodpag.h"
#include "ui/people/frmoperatori.h"
#include "ui/people/frmvalute.h"

namespace corvadet::ui {

namespace {
// After a transfer: the card when one came in, else the table.
void Refresh(ChildWindow& window) { static_cast<TableEditor&>(window).RefreshAfterTransfer(); }
}  // namespace

// Each refresh casts without a run-time check, so a row must pair its key with the class its
// creator returns, and Refresh fits only classes derived from TableEditor. The last row refreshes
// through ShowConf(0) instead.
void RegisterPeopleForms() {
    RegisterFormKeyRows({
        {K_FRMCAMERIERI, [] { return new frmCamerieri; }, Refresh},
        {K_FRMOPERATORI, [] { return new frmOperatori; }, Refresh},
        {K_FRMGCLIENTI, [] { return new frmGClienti; }, Refresh},
        {K_FRMCARRESTO, [] { return new frmCaricaResto; }, Refresh},
        {K_FRMMODPAG, [] { return new frmModPag; }, Refresh},
        {K_FRMVALUTE, [] { return new frmValute; }, Refresh},
        {K_FRMFIDELIZZA, [] { return new frmFidelizza; }, Refresh},
        {K_FRMCLIENTI, [] { return new frmClienti; }, [](ChildWindow& w) { static_cast<frmClienti&>(w).ShowConf(0); }},
    });
}

}  // namespace corvadet::ui
