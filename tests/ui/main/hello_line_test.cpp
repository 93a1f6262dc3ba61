// The register status window after real greetings of the register simulator:
// it shows what the register said, and a later greeting refreshes it.
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/identity.h"
#include "core/runmode.h"
#include "link/handhello.h"
#include "link/sim_line.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmhello.h"

namespace corvadet::ui {
namespace {

// Takes the status window through a whole greeting: greeting_ sets what the simulated register
// answers, GreetByHand fetches it over the line, and ShowHello shows the words received. The line
// is started once with Begin(); later greetings reuse it after a new SetIdentity.
class HelloLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetIdentity();
        ResetFormSwitch();
        gbHelloShown = false;
        // The window's texts are read from this file. Without overwrite_existing the copy would
        // throw if one were already there.
        std::filesystem::copy_file(std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng", gLangFile,
                                   std::filesystem::copy_options::overwrite_existing);
        // The program and the simulated register are set to the same greeting type.
        gCassaConf.gnHelloType = 1;
        greeting_.SetHelloType(1);
    }
    void TearDown() override {
        ResetFormSwitch();
        gbHelloShown = false;
        SimLineTest::TearDown();
    }

    // What the navigator's hello button does once the line is ready.
    static void Greet() {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_EQ(GreetByHand(), 0);
        ShowHello();
        ASSERT_NE(HelloWindow(), nullptr);
    }

    static std::string Values(int word) {
        std::string bits;
        // Word 1 has no label for bit 7; its null entry is skipped, which is why that word reads
        // as seven characters.
        for (QLabel* value : HelloWindow()->lblStato[word])
            if (value != nullptr) bits += FromQt(value->text());
        return bits;
    }
};

TEST_F(HelloLine, TheWindowShowsEachGreetingsWords) {
    regsim::Identity id;
    // 135 is 128 + 4 + 2 + 1, so bits 0, 1, 2 and 7 are set and read "11100001" with bit 0 first.
    // The low three bits give state 7.
    id.level = 135;
    id.errorBits = 128;  // bit 7: shown nowhere
    id.statusBits = 64;
    // 96 is 64 + 32, bits 5 and 6, hence "00000110".
    id.number = 96;
    greeting_.SetIdentity(id);
    ASSERT_NO_FATAL_FAILURE(Begin());

    ASSERT_NO_FATAL_FAILURE(Greet());
    frmHello* window = HelloWindow();
    EXPECT_TRUE(gbHelloShown);
    EXPECT_EQ(FromQt(window->lblAssetto->text()), "") << "state 7 has no text";
    EXPECT_EQ(Values(0), "11100001");
    EXPECT_EQ(Values(1), "0000000");
    EXPECT_EQ(Values(2), "00000010");
    EXPECT_EQ(Values(3), "00000110");

    id.level = 3;
    id.errorBits = 0;
    id.statusBits = 0;
    id.number.reset();
    greeting_.SetIdentity(id);
    ASSERT_NO_FATAL_FAILURE(Greet());
    EXPECT_EQ(HelloWindow(), window) << "refreshed in place";
    EXPECT_EQ(FromQt(window->lblAssetto->text()), "Closing and zeroing");
    EXPECT_EQ(Values(0), "11000000");
    EXPECT_EQ(Values(2), "00000000");
    EXPECT_EQ(Values(3), "00000000") << "no further number: word 3 is 0";
}

}  // namespace
}  // namespace corvadet::ui
