// The receipt header lines as the simulated register receives them: the send
// selects the register again (its settings read anew), and a VEK register of
// a release before R05038007 still gets six header lines, not nine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/tablesizes.h"
#include "exchange/param_line.h"

namespace corvadet::ui {
namespace frmintscontrino_line_test {

using Answers = std::vector<std::string>;

constexpr int kNexa = 107;

struct ReleaseCase {
    const char* release;
    Answers groups;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "release \"" << c.release << "\""; }

class IntScontrinoLineTest : public test::ParamLineTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(IntScontrinoLineTest, TheGroupsFollowTheRegistersOwnRelease) {
    const ReleaseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(kNexa, false, c.release));
    gaCasse[0].strVersion = c.release;
    gnCassaAttiva = 0;
    ASSERT_TRUE(WriteCassaEntry());
    // Line 1 holds a field separator, stored as typed.
    std::string cassa = "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n[P0]\r\n211=\x84" "A:B\r\n";
    for (int i = 2; i <= 9; ++i) cassa += "21" + std::to_string(i) + "=\x84L" + std::to_string(i) + "\r\n";
    cassa += "231=\x84" "F1\r\n232=\x84" "F2\r\n";
    test::WriteFile(Folder() / "Cassa.txt", cassa);
    gnNumRigheInt = 9;  // as another register of the run may have left it
    ASSERT_TRUE(CmdSendIntScontrino(0));
    ASSERT_TRUE(Run());
    EXPECT_EQ(exchange_.Answers("85"), c.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, IntScontrinoLineTest,
    ::testing::Values(ReleaseCase{"", {"A:A B:L2:L3", "B:L4:L5:L6", "F:F1:F2", "*"}},
                      ReleaseCase{"R05038006", {"A:A B:L2:L3", "B:L4:L5:L6", "F:F1:F2", "*"}},
                      ReleaseCase{"R05038007", {"A:A B:L2:L3", "B:L4:L5:L6", "C:L7:L8:L9", "F:F1:F2", "*"}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) {
        const std::string release = info.param.release;
        return release.empty() ? std::string("NoRelease") : release;
    });

}  // namespace frmintscontrino_line_test
}  // namespace corvadet::ui
