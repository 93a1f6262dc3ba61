#include "platform/launch.h"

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
    setenv("VISUAL", "/nonexistent/viewer", 1);
    EXPECT_FALSE(OpenTextFile("/tmp/msg.log"));
    unsetenv("VISUAL");
}

}  // namespace
}  // namespace corvadet::platform
