#include "app/windowed.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/program_folder.h"
#include "app/startup.h"
#include "core/uihost.h"
#include "ui/items/forms.h"
#include "ui/main/qthost.h"
#include "ui/options/forms.h"
#include "ui/people/forms.h"

namespace corvadet {

int RunWindowed(int argc, char** argv) {
    if (!HasDisplay()) {
        // Without a screen the start dialog would wait unseen for ever: a display, or a batch run.
        std::cerr << "corvadet: no display for the windows (run it where DISPLAY or WAYLAND_DISPLAY names "
                     "one, or give a command line for a batch run)\n";
        return kExitNoDisplay;
    }
    // The start dialog, the language file and the key templates are read from
    // the current folder: it becomes the program's folder before anything reads.
    const ProgramFolder chosen = ChooseProgramFolder(PlacesOfThisProcess());
    if (chosen.folder.empty()) {
        std::cerr << chosen.problem << '\n';
        return kExitNoProgramFolder;
    }
    std::error_code ec;
    std::filesystem::current_path(chosen.folder, ec);
    if (ec) {
        std::cerr << "corvadet: the program's folder cannot be entered: " << chosen.folder.string() << ": "
                  << ec.message() << '\n';
        return kExitNoProgramFolder;
    }
    // On standard error the counts, in msg.log the names: a folder whose every
    // file differs is not one line of a thousand characters.
    std::vector<std::string> notice = chosen.logLines;
    if (!chosen.madeLine.empty()) {
        std::cerr << chosen.madeLine << '\n';
        notice.insert(notice.begin(), chosen.madeLine);
    }
    if (!chosen.keptLine.empty()) std::cerr << chosen.keptLine << '\n';
    SetStartNotice(std::move(notice));

    QApplication application(argc, argv);
    // The application object has set the C library's locale from the
    // environment. Numbers in files and on the line are read and written in
    // one fixed form (a "." for decimals) without it; its numeric part goes
    // back to "C" all the same, so that no C library call made anywhere (ours
    // or a library's) reads or writes a number with the user's decimal comma.
    // The user's decimal mark in the windows is taken from the environment
    // itself (InitDecSep), not from this.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("TALM S.p.A."));
    QApplication::setApplicationName(QStringLiteral("Corvadet"));
    // The run ends when the main window unloads, never because the start
    // dialog, the last window shown at that moment, closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Each folder of windows puts its rows into the form-key table.
    ui::RegisterItemForms();
    ui::RegisterPeopleForms();
    ui::RegisterOptionForms();
    ui::QtHost host;
    SetUi(&host);
    const int status = RunProgram(argc, argv);
    SetUi(nullptr);
    return status;
}

}  // namespace corvadet
