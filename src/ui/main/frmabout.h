// The about box: the program's title, its release and a way to the system
// information tool, which this system does not have (the box says so).
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace corvadet::ui {

// The title every box of the program shows when it names no other.
inline constexpr const char* kProgramTitle = "Corvadet";

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* mainWindow = nullptr);

    // Appearance, caption, title and release texts.
    void Load();

    void cmdOk_Click();
    void cmdSysInfo_Click();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblFixed = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

// Reads one text value of the system's settings registry under `root`: there
// is no such registry here, so the answer is always false with `value` "".
bool GetKeyValue(long root, const std::string& keyName, const std::string& valueName, std::string& value);

// Starts the system information tool where the registry names it; without one
// a box says that the information is not available.
void StartSysInfo();

// The help menu's entry: the box, modal over the main window.
void ShowAboutBox(QWidget* mainWindow);

}  // namespace corvadet::ui
