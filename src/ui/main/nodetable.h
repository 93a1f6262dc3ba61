// The navigator's configuration tree as data: one row per node, in the order
// the nodes are added, each under its parent, with the "Nodi" key of its text
// and the capability that must be true for it to exist.
#pragma once

#include <span>
#include <string_view>

namespace corvadet::ui {

inline constexpr int kAlways = -1;

struct NavigatorNode {
    std::string_view key;       // the form key it hands to the form switcher
    std::string_view parent;    // empty for the root
    std::string_view textKey;   // key of its text in section "Nodi"
    int capability = kAlways;   // ConfigLevel::GetCapability index, or kAlways
    bool clientGroups = false;  // also needs ConfigLevel::GetClientGroupsEnable
    bool group = false;         // a heading over other nodes: its key names no window
};

std::span<const NavigatorNode> NavigatorNodes();

// The row of `key`; nullptr when no node has it.
const NavigatorNode* FindNavigatorNode(std::string_view key);

// The selected model (and release) offers the node.
bool NodeShown(const NavigatorNode& node);

}  // namespace corvadet::ui
