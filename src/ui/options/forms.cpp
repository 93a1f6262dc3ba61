#include "ui/options/forms.h"

#include "core/formkeys.h"
#include "ui/core/formrows.h"

namespace corvadet::ui {

void RegisterOptionForms() {
    RegisterFormKeyRows({
    });
}

}  // namespace corvadet::ui
