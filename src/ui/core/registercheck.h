// The selected register's state as the editor windows check it.
//
// Load, Send and the deletion in the register run over every enabled
// register, but only while the register selected in the communication window
// is enabled: the user acts on what the window shows.
#pragma once

#include <string>

namespace corvadet::ui {

// The check a window makes by itself whenever it sets its controls' state
// (every key typed in a code box, every Enter, click or Add), not at a
// button the user pressed. The first check that finds the selected register
// not enabled, in each opening of the window and for each register selected,
// shows the box of CheckCassaAttiva; later ones put its text in the status
// bar, so typing never raises a box a key.
class SelectedRegisterCheck {
public:
    // True when the selected register is enabled.
    bool Enabled();
    // The window opens afresh: the next check that fails shows the box again.
    void Reset() { toldFor_ = -1; }

private:
    int toldFor_ = -1;  // the register the box was shown for
};

// The registers a run over several registers reaches, as the questions name
// them: the number (from 1) of each configured and enabled register, each
// followed by ",".
std::string EnabledRegisterList();

// A run over several registers makes the first enabled register current as
// its commands are queued, and the selected one again when it ends. Meanwhile
// the register folder, the settings record and the key tables in use are that
// other register's: a window must neither show them as the selected
// register's nor write the selected register's values into them.
bool AnotherRegisterCurrent();

// Before a deletion in the registers: refused with CheckCassaAttiva's box
// while the selected register is not enabled; otherwise the Yes/No question
// Msg "75", naming the registers the deletion reaches, title Msg "74". True
// only when the user answers Yes.
bool ConfirmDeleteInRegisters();

}  // namespace corvadet::ui
