// The items of a command frame the PC sends: "0;" and then statements
// separated by ";" (such as "0;*2;+4;*i;*3;" with the items "*2", "+4", "*i",
// "*3").
#pragma once

#include <string_view>
#include <vector>

namespace corvadet::regsim {

// The items of `body`; none when it is not a command frame.
inline std::vector<std::string_view> CommandItems(std::string_view body) {
    constexpr std::string_view kCommandStart = "0;";
    std::vector<std::string_view> items;
    if (!body.starts_with(kCommandStart)) return items;
    std::string_view rest = body.substr(kCommandStart.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        items.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return items;
}

// True when an item of `body` is `token` exactly.
inline bool HasCommandItem(std::string_view body, std::string_view token) {
    for (std::string_view item : CommandItems(body)) {
        if (item == token) return true;
    }
    return false;
}

}  // namespace corvadet::regsim
