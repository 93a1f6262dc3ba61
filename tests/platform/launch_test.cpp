#include "platform/launch.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace corvadet::platform {
namespace {

TEST(LaunchTest, InstalledLauncherIsUsedAndDefaultRunsVisual) {
    std::filesystem::path seen;
    SetLauncher([&](const std::filesystem::path& p) { seen = p; return true; });
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    EXPECT_EQ(seen, "/tmp/msg.log");
    SetLauncher({});
    setenv("VISUAL", "true", 1);
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    setenv("VISUAL", "  true --ignored-option ", 1);  // a viewer named with its own options
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    setenv("VISUAL", "/nonexistent/viewer", 1);
    EXPECT_FALSE(OpenTextFile("/tmp/msg.log"));
    unsetenv("VISUAL");
}

TEST(LaunchTest, StartsAndReturnsWhenChildrenAreReapedForUs) {
    // With SIGCHLD ignored the system reaps the viewer's starter itself; the wait
    // for it must end instead of retrying for ever.
    auto old = std::signal(SIGCHLD, SIG_IGN);
    setenv("VISUAL", "true", 1);
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    unsetenv("VISUAL");
    std::signal(SIGCHLD, old);
}

}  // namespace
}  // namespace corvadet::platform
