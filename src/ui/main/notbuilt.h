// The stand-in of a window opened by form key that is not built yet (or whose
// folder the program was built without): captioned with its node's "Nodi" text,
// it says in one line ("Msg" notbuilt) that the window is still to come. The
// form switcher opens it for a navigator key that names a window but has no row
// in the form-key table; it is opened, closed and refreshed like a real window.
#pragma once

#include <string>
#include <string_view>

#include "ui/core/childwindow.h"
#include "ui/core/formrows.h"

class QLabel;

namespace corvadet::ui {

class NotBuiltWindow : public ChildWindow {
public:
    explicit NotBuiltWindow(std::string_view formKey);

    void Load() override;
    // The refreshes the real windows offer.
    void ShowConf() { ++showConfs; }

    const std::string& FormKey() const { return formKey_; }

    QLabel* lblNotBuilt = nullptr;
    int showConfs = 0;

private:
    std::string formKey_;
};

// The row of the stand-in for `key` (a form key of static storage).
FormKeyRow NotBuiltRow(std::string_view key);

}  // namespace corvadet::ui
