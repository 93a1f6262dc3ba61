// The general commands: the register keyboard lock, a raw command of a batch
// request, and the card commands of the people windows.
#pragma once

#include <string_view>

namespace corvadet {

// Queues the keyboard lock "*2;" (`lock`) or the unlock "*3;", with no answer;
// `first` starts a new run, else the next register of the caller's run.
[[nodiscard]] bool CmdKeyLock(bool lock, bool first);

// The windows' keyboard lock in a new run: the program holds the register
// locked (`lock`, gbKeyLock) or lets it go. When the command cannot be queued
// the hold stays as it was.
[[nodiscard]] bool CmdHoldKeyLock(bool lock);

// Queues "+4;" & `command` & ";" as it stands, with no answer, for the next
// register of the caller's run.
[[nodiscard]] bool CmdSendRaw(std::string_view command);

// The customers window's card buttons: the register has no such command.
[[nodiscard]] bool CmdCardCli();

// Clears a card in the register: a new run of the clear "#F".
[[nodiscard]] bool CmdClearCard();

}  // namespace corvadet
