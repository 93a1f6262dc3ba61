// The end of a run a window queued, as the user meets it in a window test:
// the engine has worked through the commands, made the selected register
// current again and taken its transfer window away, and the user clicks the
// window's title bar to go on in it (the transfer window keeps the keyboard
// while it is up).
//
//   Click(*w.cmdSend);
//   EXPECT_EQ(Queued(), ...);
//   test::EndRun(w);
//   ReplaceText(*w.txtP120, "next");
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/runstate.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/cmdqueue.h"
#include "link/runswitch.h"
#include "ui/core/childwindow.h"

namespace corvadet::test {

inline void EndRun(ui::ChildWindow& window) {
    ResetCmdQueue();
    ResetRunState();
    SetCassaAttiva();
    Ui().ClearShowWait(true);
    FollowRun();  // as the main timer's tick after the run's last step
    if (QMdiSubWindow* frame = window.SubWindow(); frame != nullptr && frame->mdiArea() != nullptr) {
        frame->mdiArea()->setActiveSubWindow(frame);
    }
}

}  // namespace corvadet::test
