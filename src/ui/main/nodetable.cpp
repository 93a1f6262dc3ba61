/*
 * Holds the navigator tree as a flat constant array and answers from it which row carries a key
 * and whether the current configuration offers a row. Parents are named by key, not by position,
 * so a row can move as long as it stays below its parent. The lookup ignores capabilities: a row
 * it finds may still be one that NodeShown turns down.
 */
#include "ui/main/nodetable.h"

#include <array>

#include "core/configlevel.h"
#include "core/formkeys.h"

namespace corvadet::ui {

namespace {

// The size must equal the number of rows: one too many does not compile, while one too few leaves
// a last node with an empty key that is always shown. Rows without a fourth value keep kAlways.
constexpr std::array<NavigatorNode, 34> kNodes{{
    {K_FRMINIT, "", "1"},
    {K_FRMCOMM, K_FRMINIT, "2"},
    {K_FRMRAPPORTI, K_FRMINIT, "3"},
    {K_FRMOPGEN, K_FRMINIT, "4"},
    {K_FRMTASTIERA, K_FRMINIT, "5", 0},
    {K_FRMSCONTRINO, K_FRMINIT, "6"},
    {K_FRMINTSCONTRINO, K_FRMSCONTRINO, "7", 1},
    {K_FRMTESTOICONE, K_FRMSCONTRINO, "8", 2},
    {K_FRMICONEPERIODO, K_FRMSCONTRINO, "9", 2},
    {K_FRMGESTICONE, K_FRMSCONTRINO, "10", 3},
    {.key = K_FRMGESTREPARTI, .parent = K_FRMINIT, .textKey = "gestreparti", .group = true},
    {K_FRMREPARTI, K_FRMGESTREPARTI, "11", 4},
    {K_FRMGRPREP, K_FRMGESTREPARTI, "28", 5},
    {K_FRMPLU, K_FRMINIT, "12"},
    {K_FRMGESTPLU, K_FRMPLU, "13", 6},
    {K_FRMGESTOFFERTE, K_FRMPLU, "14", 7},
    {K_FRMGESTDIRPLU, K_FRMPLU, "15", 8},
    {K_FRMPREZZOPESO, K_FRMPLU, "15_1", 9},
    {.key = K_FRMOPZCASSA, .parent = K_FRMINIT, .textKey = "16", .group = true},
    {K_FRMGLBCASSA, K_FRMOPZCASSA, "17"},
    {K_FRMMODPAG, K_FRMOPZCASSA, "18", 10},
    {K_FRMVALUTE, K_FRMOPZCASSA, "19", 11},
    {K_FRMCARRESTO, K_FRMOPZCASSA, "20", 12},
    {.key = K_FRMPROMOZIONI, .parent = K_FRMINIT, .textKey = "21", .group = true},
    {K_FRMSCOMAG, K_FRMPROMOZIONI, "22", 13},
    {K_FRMBOLLINI, K_FRMPROMOZIONI, "23", 14},
    {K_FRMFIDELIZZA, K_FRMPROMOZIONI, "fidelizza", 15},
    {.key = K_FRMOPECAMCLI, .parent = K_FRMINIT, .textKey = "24", .group = true},
    {K_FRMOPERATORI, K_FRMOPECAMCLI, "25", 16},
    {K_FRMCAMERIERI, K_FRMOPECAMCLI, "26", 17},
    {K_FRMCLIENTI, K_FRMOPECAMCLI, "27", 18},
    {K_FRMGCLIENTI, K_FRMOPECAMCLI, "gclienti", 19, true},
    {K_FRMFMULT, K_FRMINIT, "29", 26},
    {K_FRMADVERTISE, K_FRMINIT, "frmAdvertiseMsg", 30},
}};

}  // namespace

std::span<const NavigatorNode> NavigatorNodes() { return kNodes; }

// The pointer leads into the constant table, so it stays valid for the whole run and is not to be
// deleted.
const NavigatorNode* FindNavigatorNode(std::string_view key) {
    for (const NavigatorNode& node : kNodes)
        if (node.key == key) return &node;
    return nullptr;
}

bool NodeShown(const NavigatorNode& node) {
    const ConfigLevel& config = ConfigLevel::Instance();
    // kAlways is -1 and is tested first, so it never reaches GetCapability as an index. The
    // parent's capability is not looked at here.
    if (node.capability != kAlways && !config.GetCapability(node.capability)) return false;
    return !node.clientGroups || config.GetClientGroupsEnable();
}

}  // namespace corvadet::ui
