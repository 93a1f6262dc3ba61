#include "platform/launch.h"

#include "support/tempdir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace corvadet::platform {
namespace {

// A viewer that writes the words it was started with, one a line, into a pipe
// the test reads: what the launcher really ran, not what it was asked.
class RecordingViewer {
public:
    RecordingViewer() {
        const std::filesystem::path fifo = dir_ / "words";
        ::mkfifo(fifo.c_str(), 0600);
        test::WriteFile(Program(), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + fifo.string() + "'\n");
        std::filesystem::permissions(Program(), std::filesystem::perms(0700));
        // Opened before the viewer starts, without waiting for a writer.
        fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~RecordingViewer() {
        if (fd_ >= 0) ::close(fd_);
    }

    std::filesystem::path Program() const { return dir_ / "viewer"; }

    // Everything the viewer wrote, once it closed the pipe; "" when it did not run within 5 s.
    std::string Words() {
        std::string out;
        while (true) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return {};
            char buf[256];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0) out.append(buf, static_cast<std::size_t>(n));
            if (n == 0 && !out.empty()) return out;
            if (n < 0 && errno != EAGAIN) return {};
        }
    }

private:
    test::TempDir dir_;
    int fd_ = -1;
};

TEST(LaunchTest, InstalledLauncherIsUsed) {
    std::filesystem::path seen;
    SetLauncher([&](const std::filesystem::path& p) { seen = p; return true; });
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    EXPECT_EQ(seen, "/tmp/msg.log");
    SetLauncher({});
}

// $VISUAL is split into its words and run without a shell: its own options come
// first, then the file as one word, blanks and quotes in its name untouched.
TEST(LaunchTest, TheViewerOfVisualGetsItsOptionsAndTheFile) {
    RecordingViewer viewer;
    setenv("VISUAL", ("  " + viewer.Program().string() + " -f  --reuse ").c_str(), 1);
    EXPECT_TRUE(OpenTextFile("/tmp/Err list 'a'.txt"));
    EXPECT_EQ(viewer.Words(), "-f\n--reuse\n/tmp/Err list 'a'.txt\n");

    setenv("VISUAL", "/nonexistent/viewer", 1);
    EXPECT_FALSE(OpenTextFile("/tmp/msg.log"));
    unsetenv("VISUAL");
}

TEST(LaunchTest, StartsAndReturnsWhenChildrenAreReapedForUs) {
    // With SIGCHLD ignored the system reaps the viewer's starter itself; the wait
    // for it must end instead of retrying for ever.
    RecordingViewer viewer;
    auto old = std::signal(SIGCHLD, SIG_IGN);
    setenv("VISUAL", viewer.Program().c_str(), 1);
    EXPECT_TRUE(OpenTextFile("/tmp/msg.log"));
    unsetenv("VISUAL");
    std::signal(SIGCHLD, old);
    EXPECT_EQ(viewer.Words(), "/tmp/msg.log\n");
}

}  // namespace
}  // namespace corvadet::platform
