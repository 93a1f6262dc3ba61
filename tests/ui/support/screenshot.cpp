/*
 * Draws a window into a PNG below the build folder and gives back its path.
 */
#include "ui/support/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <system_error>

namespace corvadet::test {

std::filesystem::path SaveScreenshot(QWidget& window, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(CORVADET_BINARY_DIR) / "screens";
    std::error_code ec;
    // A failure here is not reported by itself: save then fails too and the caller gets the empty
    // path.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (name + ".png");
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(file.string()), "PNG")) return {};
    return file;
}

}  // namespace corvadet::test
