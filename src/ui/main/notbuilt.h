// The stand-in of a window opened by form key that is not built yet: captioned
// with its node's "Nodi" text, it says in one line ("Msg" notbuilt) that the
// window is still to come. It is opened, closed and refreshed like the real
// window, which takes its row in the form-key table when it is built.
#pragma once

#include <string>
#include <string_view>

#include "ui/core/childwindow.h"

class QLabel;

namespace corvadet::ui {

class NotBuiltWindow : public ChildWindow {
public:
    explicit NotBuiltWindow(std::string_view formKey);

    void Load() override;
    // The refreshes the real windows offer.
    void ShowConf() { ++showConfs; }
    void ShowCard() { ++showCards; }

    const std::string& FormKey() const { return formKey_; }

    QLabel* lblNotBuilt = nullptr;
    int showConfs = 0;
    int showCards = 0;

private:
    std::string formKey_;
};

}  // namespace corvadet::ui
