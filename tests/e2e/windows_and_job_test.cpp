// The windows and the shop's batch job on one data folder, both the built
// program: the windows started offscreen on the shop's folder as the README
// shares it (a link in the model's folder), played by the driver style
// (driver/driver_style.cpp), the job as a scheduled job starts it. Whichever
// came first keeps the folder: the other is refused, and nothing is written.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/datafolder_lock.h"
#include "e2e/batch_fixture.h"
#include "support/files_in.h"

namespace corvadet {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::ReadFile;
using test::WriteFile;

const fs::path kProgram = fs::path(CORVADET_BINARY_DIR) / "src/app/corvadet";

class WindowsAndJobTest : public test::BatchRunTest {
protected:
    void SetUp() override {
        BatchRunTest::SetUp();
        StartLine();
        AddRegister(0);
        WriteBatch({{"*2", ""}});
        // The shop folder is the windows' program folder too: the shipped
        // setup.ini (with the simulator's port), the language and the model's
        // files, and the model's folder holding a link to the data folder.
        const fs::path shipped = fs::path(CORVADET_SOURCE_DIR) / "data";
        fs::copy_file(shipped / "setup.ini", Root() / "setup.ini", fs::copy_options::overwrite_existing);
        profile::WriteString(Root() / "setup.ini", "Ports", "COM1", sim_->SlaveName());
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "Testi.eng" || name == "Cod107.eng" || name.starts_with("Keyb107_"))
                fs::copy_file(entry.path(), Root() / name);
        }
        fs::create_directories(Root() / "VEK_NEXA");
        fs::create_directory_symlink("../data", Root() / "VEK_NEXA" / "data");
        fs::create_directories(Out());
        fs::create_directories(Root() / "home");
    }

    void TearDown() override {
        if (windows_ > 0) {
            ::kill(windows_, SIGKILL);
            ::waitpid(windows_, nullptr, 0);
        }
        BatchRunTest::TearDown();
    }

    fs::path Out() const { return Root() / "driver"; }
    std::string Report() const { return ReadFile(Out() / "report.txt"); }
    std::string WindowsErr() const { return ReadFile(Out() / "stderr.txt"); }

    // Starts the windows (the program itself, no command line) from the run
    // folder, on the shop's folder, the driver choosing VEK_NEXA, the first
    // language and the folder "data". With `hold`, the main window stays
    // open until that file is there.
    void StartWindows(const fs::path& hold = {}) {
        std::vector<std::string> vars = {
            "QT_QPA_PLATFORM=offscreen",        std::string("QT_PLUGIN_PATH=") + CORVADET_DRIVER_PLUGINS,
            "QT_STYLE_OVERRIDE=corvadetdriver", "CORVADET_DRIVER_OUT=" + Out().string(),
            "CORVADET_DRIVER_MODEL=VEK_NEXA",   "CORVADET_DRIVER_FOLDER=data",
            "CORVADET_HOME=" + Root().string(), "HOME=" + (Root() / "home").string(),
        };
        if (!hold.empty()) vars.push_back("CORVADET_DRIVER_HOLD=" + hold.string());
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string name(*e, std::strcspn(*e, "="));
            if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "XDG_DATA_HOME" ||
                name == "XDG_CONFIG_HOME" ||
                std::any_of(vars.begin(), vars.end(), [&](const std::string& v) { return v.starts_with(name + "="); }))
                continue;
            env.push_back(*e);
        }
        for (std::string& v : vars) env.push_back(v.data());
        env.push_back(nullptr);
        std::string program = kProgram.string();
        char* argv[] = {program.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, RunDir().c_str());
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (Out() / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::posix_spawn(&windows_, argv[0], &actions, nullptr, argv, env.data()) != 0) windows_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    // Waits until the driver reports the main window shown (true), or the
    // windows have ended (false); the driver itself gives up after two minutes.
    bool AwaitMainWindow() {
        while (windows_ > 0) {
            if (Report().find("\ntitle: ") != std::string::npos) return true;
            int status = 0;
            if (::waitpid(windows_, &status, WNOHANG) == windows_) {
                windows_ = -1;
                return false;
            }
            ::usleep(100000);
        }
        return false;
    }

    // The windows' exit status, once they have ended.
    int AwaitWindows() {
        int status = 0;
        const pid_t pid = std::exchange(windows_, -1);
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool CommandReached() const {
        const std::vector<std::string> frames = FramesTo(0);
        return std::find(frames.begin(), frames.end(), "0;*2;") != frames.end();
    }

    pid_t windows_ = -1;
};

TEST_F(WindowsAndJobTest, AJobStartedWhileTheWindowsAreOpenIsRefusedNamingThemAndWritesNothing) {
    const fs::path hold = Root() / "close the windows";
    StartWindows(hold);
    const pid_t windows = windows_;
    ASSERT_TRUE(AwaitMainWindow()) << Report() << WindowsErr();
    const std::string cassa = ReadFile(Folder(0) / "Cassa.txt");
    const auto files = FilesIn(Folder(0));

    EXPECT_EQ(RunProgram(JobLine()), 2);
    EXPECT_EQ(err_, "corvadet: the windows are open on this data folder: " + (Data() / "corvadet.lock").string() +
                        " is held by process " + std::to_string(windows) + " (the windows)\n");
    EXPECT_FALSE(CommandReached()) << "the job sent nothing to the register";
    EXPECT_FALSE(fs::exists(Semaphore())) << "a caller waiting for the job is not told it ran";
    EXPECT_FALSE(fs::exists(ErrLog()));
    EXPECT_EQ(ReadFile(Folder(0) / "Cassa.txt"), cassa);
    EXPECT_EQ(FilesIn(Folder(0)), files);

    // Closed, the windows let the folder go: the next night's job runs.
    WriteFile(hold, "");
    EXPECT_EQ(AwaitWindows(), 0) << Report() << WindowsErr();
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_TRUE(CommandReached());
}

TEST_F(WindowsAndJobTest, TheStartDialogRefusesAFolderAJobRunsOnWithABoxNamingIt) {
    // The test is the job: it holds the folder as a batch run does, for as long as it likes.
    ASSERT_TRUE(TakeDataFolderLock(Data(), FolderUser::kJob).taken);
    const std::string config = ReadFile(Data() / "config.ini");

    // The driver presses OK, reads the box and presses its button; the start
    // dialog is still there, and the driver cancels it.
    StartWindows();
    EXPECT_EQ(AwaitWindows(), 0) << Report() << WindowsErr();
    const std::string report = Report();
    const std::string box = "box: The data folder " + (Root() / "VEK_NEXA" / "data").string() +
                            " is in use: a batch job is running on it (process " + std::to_string(::getpid()) +
                            "). Choose another data folder, or Cancel and start again when the job has ended.\n";
    const std::size_t boxAt = report.find(box);
    EXPECT_NE(boxAt, std::string::npos) << report;
    EXPECT_NE(report.find("start dialog: cancelled", boxAt), std::string::npos) << report;
    EXPECT_EQ(report.find("title: "), std::string::npos) << "no main window:\n" << report;
    EXPECT_EQ(ReadFile(Data() / "config.ini"), config) << "the windows wrote nothing into the job's folder";
    EXPECT_EQ(ReadFile(Data() / "corvadet.lock"), std::to_string(::getpid()) + " job\n");

    // The job done, the windows open on the folder.
    ReleaseDataFolderLock();
    fs::remove(Out() / "report.txt");
    StartWindows();
    EXPECT_EQ(AwaitWindows(), 0) << Report() << WindowsErr();
    EXPECT_NE(Report().find("\ntitle: "), std::string::npos) << Report();
    EXPECT_EQ(Report().find("box: "), std::string::npos) << Report();
}

}  // namespace
}  // namespace corvadet
