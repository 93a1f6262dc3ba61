// The start dialog of an interactive run: the register model, its data folder
// and the language, chosen before the main window shows.
//
// Confirming selects the model in the capability model (already on the model's
// click), creates the data folder under the model's folder of the current
// directory, and fixes the language file; the entry routine then goes on.
// Cancelling (or closing the dialog) ends the program.
//
// OK refuses, each with a box saying why, a model, folder or language not yet
// chosen (the box names what is missing), a folder text that is no folder
// name (a path: the data folder lies under the model folder) and a language
// whose file cannot be read (the windows would show no captions). A single
// language is chosen from the start.
//
// Confirming takes the data folder's lock for the windows
// (core/datafolder_lock.h), held until the program ends or the entry routine
// lets it go when the main window has closed; a folder a batch job (or other
// windows) works on is refused with a box naming the folder and its holder.
#pragma once

#include <QDialog>

#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvadet::ui {

// The release the dialog shows and hands to the capability model with the model.
inline constexpr const char* kDefaultRelease = "Z020036";

class frmSplash : public QDialog {
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Fills the model and language lists from setup.ini and the fixed labels.
    void InitForm();

    // What the controls do.
    void lbxCasse_Click();
    void lbxLingue_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The controls, for the tests that play the user.
    QListWidget* lbxCasse = nullptr;
    QListWidget* lbxLingue = nullptr;
    QComboBox* cbxFolder = nullptr;  // existing data folders; the user may type a new one
    QCheckBox* chkSample = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblCasse = nullptr;
    QLabel* lblLingue = nullptr;
    QLabel* lblFolder = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblRelease = nullptr;

private:
    void BuildControls();

    // The folder of the model clicked last; empty while none was taken.
    std::filesystem::path modelFolder_;
};

}  // namespace corvadet::ui
