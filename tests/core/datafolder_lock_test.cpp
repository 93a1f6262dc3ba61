// The data folder's lock: taken, it names its holder in corvadet.lock; held by
// another run, it is refused with that holder as the file names it; let go,
// the next run takes it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/datafolder_lock.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using test::ReadFile;
using test::WriteFile;

class DataFolderLockTest : public ::testing::Test {
protected:
    void TearDown() override {
        ReleaseDataFolderLock();
        if (other_ >= 0) ::close(other_);
    }

    // Another run holding the folder's lock, its file saying `holder`.
    void HeldByAnother(const std::string& holder) {
        WriteFile(File(), holder);
        other_ = ::open(File().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other_, 0);
        ASSERT_EQ(::flock(other_, LOCK_EX | LOCK_NB), 0);
    }

    std::filesystem::path File() const { return dir_ / "corvadet.lock"; }

    test::TempDir dir_;
    int other_ = -1;
};

TEST_F(DataFolderLockTest, TakenItNamesItsHolderAndLetGoTheNextRunTakesIt) {
    const std::string pid = std::to_string(::getpid());
    for (const auto& [user, holder] : {std::pair{FolderUser::kWindows, " windows\n"}, {FolderUser::kJob, " job\n"}}) {
        const FolderLockResult lock = TakeDataFolderLock(dir_.path(), user);
        EXPECT_TRUE(lock.taken);
        EXPECT_EQ(lock.file, File());
        EXPECT_EQ(HeldDataFolder(), dir_.path());
        EXPECT_EQ(ReadFile(File()), pid + holder);
        // Held: a descriptor of its own (another run) cannot take it.
        const int other = ::open(File().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ReleaseDataFolderLock();
        EXPECT_EQ(ReadFile(File()), "") << "no holder named after it has gone";
        EXPECT_TRUE(HeldDataFolder().empty());
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
}

TEST_F(DataFolderLockTest, HeldByAnotherRunItIsRefusedNamingTheHolderTheFileNames) {
    const struct {
        const char* file;
        FolderUser holder;
        long pid;
    } cases[] = {
        {"4242 windows\n", FolderUser::kWindows, 4242},
        {"4242 job\n", FolderUser::kJob, 4242},
        {"4242\n", FolderUser::kJob, 4242},  // a job of an earlier version
        {"", FolderUser::kUnknown, 0},       // a holder that has not written yet
        {"4242 cron\n", FolderUser::kUnknown, 0},
        {"windows\n", FolderUser::kUnknown, 0},
        {"-7 job\n", FolderUser::kUnknown, 0},
    };
    for (const auto& c : cases) {
        HeldByAnother(c.file);
        const FolderLockResult lock = TakeDataFolderLock(dir_.path(), FolderUser::kJob);
        EXPECT_FALSE(lock.taken) << c.file;
        EXPECT_TRUE(lock.held) << c.file;
        EXPECT_EQ(lock.holder, c.holder) << c.file;
        EXPECT_EQ(lock.holderPid, c.pid) << c.file;
        EXPECT_EQ(ReadFile(File()), c.file) << "the holder's file is left as it is";
        EXPECT_TRUE(HeldDataFolder().empty());
        ::close(other_);
        other_ = -1;
    }
}

TEST_F(DataFolderLockTest, AFolderThatIsNotThereIsNoLockAndSaysWhy) {
    const FolderLockResult lock = TakeDataFolderLock(dir_ / "gone", FolderUser::kWindows);
    EXPECT_FALSE(lock.taken);
    EXPECT_FALSE(lock.held);
    EXPECT_FALSE(lock.made);
    EXPECT_EQ(lock.error, ENOENT);
}

}  // namespace
}  // namespace corvadet
