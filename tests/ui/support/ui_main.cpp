// The main of every window test program: the application object the windows
// need, on the offscreen platform unless the environment names another, with
// the per-user settings (the font) kept in a folder of this run only.
#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "support/tempdir.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const corvadet::test::TempDir settings;
    const QString settingsPath = QString::fromStdString(settings.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsPath);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsPath);

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TALM S.p.A."));
    QApplication::setApplicationName(QStringLiteral("Corvadet"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
