// A main window test: the window host of an interactive run installed, the
// stand-ins and the form switcher at their start, a calendar for the clock
// panels, and Open() to show the main window of a model as the start dialog
// leaves it. The main timer is stopped: tests tick by hand.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/runmode.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmprogress.h"
#include "ui/main/mainwindow.h"
#include "ui/main/qthost.h"
#include "ui/main/standins.h"
#include "ui/support/ui_fixture.h"

#include <QTimer>

namespace corvadet::test {

inline constexpr int kVortenaPlus = 113;  // VEK_VORTENAPLUS: every node
inline constexpr int kGalvo = 119;        // VEK_GALVO: a late model

class MainWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::ResetStandIns();
        ui::ResetFormSwitch();
        host_ = std::make_unique<ui::QtHost>();
        SetUi(host_.get());
        clock_.SetCalendar({2024, 3, 9, 14, 5, 7, 0});
    }

    void TearDown() override {
        delete ui::ProgressLoaded();  // one made without a main window is a window of its own
        host_.reset();
        ui::ResetFormSwitch();
        ui::ResetStandIns();
        UiTest::TearDown();
    }

    ui::frmMain& Open(int modelCode, std::string_view release = "Z020036") {
        gbInteractive = true;
        ConfigLevel::Instance().InitOffLine(modelCode, release);
        const std::filesystem::path modelFolder = dir_ / ConfigLevel::Instance().CashType();
        gCassaDir = modelFolder / "Shop";
        std::filesystem::create_directories(gCassaDir);
        gstrCassaFolderTitle = modelFolder.string() + "/Shop";
        host_->CreateMainWindow();
        host_->ShowMainWindow();
        Main().tmrMain->stop();
        return Main();
    }

    ui::frmMain& Main() { return *host_->MainWindow(); }

    std::unique_ptr<ui::QtHost> host_;
};

}  // namespace corvadet::test
