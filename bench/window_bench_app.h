// The window benchmarks' one application, offscreen, made at the first call.
#pragma once

#include <QApplication>
#include <QByteArray>

#include <memory>

namespace corvadet::bench {

inline void EnsureOffscreenApplication() {
    static int argc = 1;
    static char name[] = "window_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
}

}  // namespace corvadet::bench
