// Form keys: the name of each child window of the main window. The navigator's
// nodes and the menus hand them to the form switcher; gstrFormKey
// (core/navigator.h) holds the one shown. The group keys name no window, and
// K_FRMNULL names none: selecting either closes the window shown.
#pragma once

#include <string_view>

namespace corvadet {

inline constexpr std::string_view K_FRMNULL = "K_FRMNULL";
inline constexpr std::string_view K_FRMINIT = "K_FRMINIT";
inline constexpr std::string_view K_FRMCOMM = "K_FRMCOMM";
inline constexpr std::string_view K_FRMRAPPORTI = "K_FRMRAPPORTI";
inline constexpr std::string_view K_FRMOPGEN = "K_FRMOPGEN";
inline constexpr std::string_view K_FRMTASTIERA = "K_FRMTASTIERA";
inline constexpr std::string_view K_FRMSCONTRINO = "K_FRMSCONTRINO";
inline constexpr std::string_view K_FRMINTSCONTRINO = "K_FRMINTSCONTRINO";
inline constexpr std::string_view K_FRMTESTOICONE = "K_FRMTESTOICONE";
inline constexpr std::string_view K_FRMICONEPERIODO = "K_FRMICONEPERIODO";
inline constexpr std::string_view K_FRMGESTICONE = "K_FRMGESTICONE";
inline constexpr std::string_view K_FRMGESTREPARTI = "K_FRMGESTREPARTI";
inline constexpr std::string_view K_FRMREPARTI = "K_FRMREPARTI";
inline constexpr std::string_view K_FRMGRPREP = "K_FRMGRPREP";
inline constexpr std::string_view K_FRMPLU = "K_FRMPLU";
inline constexpr std::string_view K_FRMGESTPLU = "K_FRMGESTPLU";
inline constexpr std::string_view K_FRMGESTOFFERTE = "K_FRMGESTOFFERTE";
inline constexpr std::string_view K_FRMGESTDIRPLU = "K_FRMGESTDIRPLU";
inline constexpr std::string_view K_FRMPREZZOPESO = "K_FRMPREZZOPESO";
inline constexpr std::string_view K_FRMOPZCASSA = "K_FRMOPZCASSA";
inline constexpr std::string_view K_FRMGLBCASSA = "K_FRMGLBCASSA";
inline constexpr std::string_view K_FRMMODPAG = "K_FRMMODPAG";
inline constexpr std::string_view K_FRMVALUTE = "K_FRMVALUTE";
inline constexpr std::string_view K_FRMCARRESTO = "K_FRMCARRESTO";
inline constexpr std::string_view K_FRMPROMOZIONI = "K_FRMPROMOZIONI";
inline constexpr std::string_view K_FRMSCOMAG = "K_FRMSCOMAG";
inline constexpr std::string_view K_FRMBOLLINI = "K_FRMBOLLINI";
inline constexpr std::string_view K_FRMFIDELIZZA = "K_FRMFIDELIZZA";
inline constexpr std::string_view K_FRMOPECAMCLI = "K_FRMOPECAMCLI";
inline constexpr std::string_view K_FRMOPERATORI = "K_FRMOPERATORI";
inline constexpr std::string_view K_FRMCAMERIERI = "K_FRMCAMERIERI";
inline constexpr std::string_view K_FRMCLIENTI = "K_FRMCLIENTI";
inline constexpr std::string_view K_FRMGCLIENTI = "K_FRMGCLIENTI";
inline constexpr std::string_view K_FRMFMULT = "K_FRMFMULT";
inline constexpr std::string_view K_FRMADVERTISE = "K_FRMADVERTISE";

}  // namespace corvadet
