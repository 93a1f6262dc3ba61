// A picture of a window for a person to look at: each window's test saves one
// as CORVADET_BINARY_DIR/screens/<name>.png.
#pragma once

#include <filesystem>
#include <string>

class QWidget;

namespace corvadet::test {

// Lays the window out, draws it and saves it; the file written, empty when it
// could not be saved.
std::filesystem::path SaveScreenshot(QWidget& window, const std::string& name);

}  // namespace corvadet::test
