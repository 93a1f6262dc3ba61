// Start values for a window test: the run's state as the entry routine leaves
// it, the test's own folder as current directory with the shipped setup.ini
// and language file in it, the fake clock, and the user played by the test:
// message boxes answer from `replies` (OK when it is empty) and are kept in
// `boxes`; modal dialogs run `driver` when a test sets one.
#pragma once

#include <QDialog>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "platform/clock.h"
#include "support/tempdir.h"
#include "ui/core/appearance.h"
#include "ui/core/modal.h"
#include "ui/core/msgbox.h"

namespace corvadet::test {

// The headless host, but its message boxes are the program's own box, which
// the test answers.
class BoxHost : public HeadlessHost {
public:
    int MessageBox(const std::string& prompt, int style, const std::string& title) override {
        return ui::ShowMsgBox(nullptr, prompt, style, title);
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        ResetStartValues();
        ui::ResetAppearance();
        platform::SetClock(&clock_);
        SetUi(&headless_);
        const std::filesystem::path data = std::filesystem::path(CORVADET_SOURCE_DIR) / "data";
        std::filesystem::copy_file(data / "setup.ini", dir_ / "setup.ini");
        std::filesystem::copy_file(data / "Testi.eng", dir_ / "Testi.eng");
        gSetupIni = dir_ / "setup.ini";
        gLangFile = dir_ / "Testi.eng";
        gstrLangTag = ".eng";
        ui::SetMsgBoxAnswerer([this](const ui::MsgBoxRequest& box) {
            boxes.push_back(box);
            if (replies.empty()) return static_cast<int>(kMbResOk);
            const int reply = replies.front();
            replies.pop_front();
            return reply;
        });
        ui::SetModalDriver([this](QDialog& dialog) {
            if (driver) driver(dialog);
        });
    }

    void TearDown() override {
        ui::SetModalDriver({});
        ui::SetMsgBoxAnswerer({});
        SetUi(nullptr);
        platform::SetClock(nullptr);
        std::filesystem::current_path(previousDir_);
        ResetStartValues();
        ui::ResetAppearance();
    }

    // The prompts of the boxes shown, in order.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const ui::MsgBoxRequest& box : boxes) prompts.push_back(box.prompt);
        return prompts;
    }

    TempDir dir_;
    platform::FakeClock clock_;
    BoxHost headless_;
    std::vector<ui::MsgBoxRequest> boxes;
    std::deque<int> replies;
    std::function<void(QDialog&)> driver;

private:
    std::filesystem::path previousDir_;
};

}  // namespace corvadet::test
