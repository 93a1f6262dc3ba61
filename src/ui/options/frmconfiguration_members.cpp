/*
 * Holds the table that ties each partition size to its range in the capability record, its control
 * names, the global count it sets and the creators of its files. The partition window walks it by
 * index, so the row order is also the order of the controls and of the keys written. The two
 * functions below check a size against its count and store it there.
 */
#include "ui/options/frmconfiguration_members.h"

#include "core/tablesizes.h"
#include "store/create_clienti.h"
#include "store/defaults.h"

namespace corvadet::ui {

namespace {

using V = VEKCassaConfig;

// The files are made anew operators first and customers last.
const std::array<frmConfigurationMember, kPartitionMembers> kMembers{{
    {"objNumOutsideComments", &V::objNumOutsideComments, "OutsideComments"},
    {"objNumIcone", &V::objNumIcone, "Icone"},
    {"objNumIconeDisplay", &V::objNumIconeDisplay, "IconeDisplay"},
    {"objNumMacro", &V::objNumMacro, "Macro", &gnNumFMult, false, {CreateFunMul, nullptr}, 2},
    {"objNumCausaliPag", &V::objNumCausaliPag, "CausaliPagamento", &gnNumModPag, false, {CreateModPag, nullptr}, 6},
    {"objNumTagliTicket",
     &V::objNumTagliTicket,
     "TagliTicket",
     &gnNumTagliTicket,
     false,
     {CreateTicketAmount, nullptr},
     5},
    {"objNumOperatori", &V::objNumOperatori, "Operatori", &gnNumOperatori, false, {CreateOperatori, nullptr}, 0},
    {"objNumReparti", &V::objNumReparti, "Reparti", &gnNumReparti, false, {CreateReparti, CreateRepFid}, 3},
    {"objNumPluDiretti", &V::objNumPluDiretti, "PluDiretti", &gnNumDirPLU, false, {CreateDirPLU, nullptr}, 4},
    {"objNumCamerieri", &V::objNumCamerieri, "Camerieri", &gnNumCamerieri, false, {CreateCamerieri, nullptr}, 1},
    {"objNumTavoli", &V::objNumTavoli, "Tavoli"},
    {"objNumPortate", &V::objNumPortate, "Portate"},
    {"objNumClienti", &V::objNumClienti, "Clienti", &gnNumClienti, false, {CreateClienti, nullptr}, 8},
    {"objNumRigheDiff", &V::objNumRigheDiff, "RigheDifferita"},
    {"objNumRigheStorico", &V::objNumRigheStorico, "RigheStorico"},
    {"objNumPlu", &V::objNumPlu, "Plu", nullptr, true, {CreatePLU, nullptr}, 7},
}};

}  // namespace

const std::array<frmConfigurationMember, kPartitionMembers>& PartitionMembers() { return kMembers; }

// The PLU flag is tested first: that row has a null count and would otherwise pass unchecked, like
// the rows that set no count.
bool PartitionSizeFits(const frmConfigurationMember& member, std::int32_t value) {
    if (member.pluCount) return FitsPLUCount(value);
    if (member.count != nullptr) return FitsTableCount(value);
    return true;
}

void SetPartitionCount(const frmConfigurationMember& member, std::int32_t value) {
    // The check has to precede the cast to 16 bits below, where 40000 would come out as -25536. A
    // value that does not fit leaves the count as it was.
    if (!PartitionSizeFits(member, value)) return;
    if (member.pluCount) {
        glNumPLU = value;
    } else if (member.count != nullptr) {
        *member.count = static_cast<std::int16_t>(value);
    }
}

}  // namespace corvadet::ui
