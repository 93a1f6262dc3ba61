// The program's one message box.
//
// Every box of the program is shown here: windows ask for one as the engine
// does, through Ui().MessageBox (or LangMsgBox for language texts), and the
// window host of an interactive run hands it to ShowMsgBox. The style is the
// buttons and icon values of core/uihost.h added together; the answer is the
// button chosen. A test installs an answerer: the box is then not shown, the
// answerer sees what it would have shown and replies at once.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace corvadet::ui {

struct MsgBoxRequest {
    std::string prompt;
    int style = 0;
    std::string title;
};

using MsgBoxAnswerer = std::function<int(const MsgBoxRequest&)>;

// Shows the box modally over `parent` and returns the button chosen
// (kMbResOk ...). An empty title shows the program's name. Closing the box
// without a button answers as its Cancel (or No, or OK, when it has no Cancel).
int ShowMsgBox(QWidget* parent, const std::string& prompt, int style, const std::string& title);

// Installs an answerer (tests); an empty one shows the boxes again.
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer);

}  // namespace corvadet::ui
