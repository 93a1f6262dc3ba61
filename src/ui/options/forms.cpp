/*
 * Builds the form-key rows of the option windows, pairing a key constant with the window class
 * shown for it, and hands them over in one RegisterFormKeyRows call.
 */
#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"
#include "ui/options/frmadvertisemsg.h"
#include "ui/options/frmconfiguration.h"
#include "ui/options/frmgesticone.h"
#include "ui/options/frmglbcassa.h"
#include "ui/options/frmiconeperiodo.h"
#include "ui/options/frmintscontrino.h"
#include "ui/options/frmopecamcli.h"
#include "ui/options/frmopgen.h"
#include "ui/options/frmplu.h"
#include "ui/options/frmscontrino.h"
#include "ui/options/frmtastiera.h"
#include "ui/options/frmtestoicone.h"

namespace corvadet::ui {

void RegisterOptionForms() {
    // Second argument of the frmConfiguration and frmAdvertiseMsg rows; the other rows leave it at
    // its default.
    constexpr bool kVekOnly = true;
    // A new option window needs its header included above and a row here with its key.
    RegisterFormKeyRows({
        ShowConfRow<frmOpeCamCli>(K_FRMOPECAMCLI),
        ShowConfRow<frmOpGen>(K_FRMOPGEN),
        ShowConfRow<frmGlbCassa>(K_FRMGLBCASSA),
        ShowConfRow<frmScontrino>(K_FRMSCONTRINO),
        ShowConfRow<frmIntScontrino>(K_FRMINTSCONTRINO),
        ShowConfRow<frmPLU>(K_FRMPLU),
        ShowConfRow<frmTastiera>(K_FRMTASTIERA),
        ShowConfRow<frmConfiguration>(K_FRMINIT, kVekOnly),
        ShowConfRow<frmTestoIcone>(K_FRMTESTOICONE),
        ShowConfRow<frmIconePeriodo>(K_FRMICONEPERIODO),
        ShowConfRow<frmGestIcone>(K_FRMGESTICONE),
        ShowConfRow<frmAdvertiseMsg>(K_FRMADVERTISE, kVekOnly),
    });
}

}  // namespace corvadet::ui
