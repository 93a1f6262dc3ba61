#include "ui/main/commbinding.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/configlevel.h"
#include "ui/main/frmcomm.h"

namespace corvadet::ui {

namespace {

template <QCheckBox* frmComm::* box>
QCheckBox* Box(frmComm& w) {
    return w.*box;
}

template <QLineEdit* frmComm::* text>
QLineEdit* Text(frmComm& w) {
    return w.*text;
}

template <int index>
QLineEdit* MemPages(frmComm& w) {
    return w.txtMemPages[index];
}

// A stored word is 16 bits: a value beyond them is refused, never wrapped.
constexpr double kWordMin = -32768;
constexpr double kWordMax = 32767;

using C = CassaConf;

// clang-format off
constexpr CommBinding kRows[] = {
    {.text = Text<&frmComm::txtP013>, .member = &C::gnP013, .lo = 0, .hi = 99},
    {.text = Text<&frmComm::txtP910>, .member = &C::gnP910, .lo = 0, .hi = 3},
    {.check = Box<&frmComm::chkP911A>, .member = &C::gnP911, .bit = 128, .captionKey = "17"},
    {.check = Box<&frmComm::chkP911B>, .member = &C::gnP911, .bit = 64, .captionKey = "18"},
    {.check = Box<&frmComm::chkP911C>, .member = &C::gnP911, .bit = 32, .captionKey = "19"},
    {.check = Box<&frmComm::chkP911D>, .member = &C::gnP911, .bit = 16, .captionKey = "20"},
    {.check = Box<&frmComm::chkP911E>, .member = &C::gnP911, .bit = 8, .captionKey = "32",
     .show = CommShow::kP911, .p911Group = 1, .letter = "E"},
    {.check = Box<&frmComm::chkP911G>, .member = &C::gnP911, .bit = 2, .captionKey = "22"},
    {.check = Box<&frmComm::chkP911H>, .member = &C::gnP911, .bit = 1, .captionKey = "23"},
    {.check = Box<&frmComm::chkP911_2A>, .member = &C::gnP911_2, .bit = 128, .captionKey = "remote",
     .show = CommShow::kP911, .p911Group = 2, .letter = "A"},
    {.check = Box<&frmComm::chkP911_2B>, .member = &C::gnP911_2, .bit = 64, .captionKey = "serhistory",
     .show = CommShow::kP911, .p911Group = 2, .letter = "B"},
    {.check = Box<&frmComm::chkP914>, .member = &C::gnP914, .bit = 1, .captionKey = "14"},
    {.check = Box<&frmComm::chkP915A>, .member = &C::gnP915, .bit = 128, .captionKey = "24", .enableCapability = 6},
    {.check = Box<&frmComm::chkP915B>, .member = &C::gnP915, .bit = 64, .captionKey = "25", .enableCapability = 18},
    {.check = Box<&frmComm::chkP915C>, .member = &C::gnP915, .bit = 32, .captionKey = "26", .enableCapability = 26,
     .show = CommShow::kP915, .letter = "C"},
    {.check = Box<&frmComm::chkP915G>, .member = &C::gnP915, .bit = 2, .captionKey = "33",
     .show = CommShow::kP915, .letter = "G"},
    {.check = Box<&frmComm::chkP915H>, .member = &C::gnP915, .bit = 1, .captionKey = "36", .enableCapability = 6,
     .show = CommShow::kP915, .letter = "H"},
    {.check = Box<&frmComm::chkP920>, .member = &C::gnP920, .bit = 1, .captionKey = "15"},
    {.text = Text<&frmComm::txtP921>, .member = &C::gnP921, .lo = 0, .hi = 99},
    {.text = Text<&frmComm::txtP922N>, .member = &C::gnP922N, .lo = 0, .hi = 999},
    {.text = Text<&frmComm::txtP922F>, .member = &C::gnP922F, .lo = 0, .hi = 999},
    {.text = Text<&frmComm::txtP922S>, .member = &C::gnP922S, .lo = 0, .hi = 999},
    {.text = Text<&frmComm::txtP923>, .member = &C::gnP923, .lo = 0, .hi = 10, .zeroOnlyForVek = true},
    {.check = Box<&frmComm::chkP930>, .member = &C::gnP930, .bit = 1, .captionKey = "16"},
    {.text = MemPages<0>, .member = &C::gnP681S, .lo = 1, .hi = kWordMax},
    {.text = MemPages<1>, .member = &C::gnP681C, .lo = kWordMin, .hi = kWordMax},
    {.text = MemPages<2>, .member = &C::gnP681F, .lo = kWordMin, .hi = kWordMax,
     .show = CommShow::kDeferredPages},
};
// clang-format on

}  // namespace

std::span<const CommBinding> CommBindings() { return kRows; }

QWidget* CommControl(const CommBinding& row, frmComm& window) {
    if (row.check != nullptr) return row.check(window);
    return row.text(window);
}

double CommRangeLow(const CommBinding& row) { return row.zeroOnlyForVek && !IsVekFamily() ? 1 : row.lo; }

}  // namespace corvadet::ui
