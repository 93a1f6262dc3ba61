// The window host's line wait against the simulated register: a question
// posted to the window thread from another thread (as a screen reader's come
// over the accessibility bus) is answered while the line waits, not after it;
// the line's bytes end the wait, and bytes left unread do not hold it.
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "link/port.h"
#include "link/sim_line.h"
#include "ui/main/qthost.h"

namespace corvadet::ui {
namespace {

// Far longer than any test may run: a wait that does not wake for what it
// waits on holds the test until it is killed.
constexpr int kLineQuietMs = 3'600'000;

class WindowLineWait : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Begin());
        SetUi(&host_);
        fd_ = LinkPort().InputDescriptor();
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override {
        SetUi(&ui_);
        SimLineTest::TearDown();
    }

    // Asks the window thread one question from a thread of its own and waits
    // for the answer; `waits` is called on this thread until it is answered.
    // False when a wait said the line had bytes.
    template <typename Wait>
    bool AnsweredDuring(Wait waits) {
        QObject windowThread;
        std::atomic<bool> answered{false};
        std::thread reader([&] {
            QMetaObject::invokeMethod(&windowThread, [&] { answered = true; }, Qt::BlockingQueuedConnection);
        });
        bool quiet = true;
        while (!answered) quiet = !waits() && quiet;
        reader.join();
        return quiet;
    }

    QtHost host_;
    int fd_ = -1;
};

TEST_F(WindowLineWait, AQuestionIsAnsweredWhileTheLineIsQuiet) {
    EXPECT_TRUE(AnsweredDuring([&] { return host_.WaitLineOrEvents(fd_, kLineQuietMs); }));
    EXPECT_TRUE(AnsweredDuring([&] { return host_.WaitLineOrEvents(-1, kLineQuietMs); })) << "a wait on the time alone";
    EXPECT_TRUE(AnsweredDuring([&] { return WaitLineInput(LinkNow() + kLineQuietMs / 1000.0); }))
        << "the link's own wait";
    EXPECT_EQ(LinkPort().InBufferCount(), 0);
}

TEST_F(WindowLineWait, TheLinesBytesEndTheWaitAndBytesLeftUnreadDoNotHoldIt) {
    sim_->QueueRaw("\x06");
    while (!host_.WaitLineOrEvents(fd_, kLineQuietMs)) {
    }
    EXPECT_TRUE(host_.WaitLineOrEvents(fd_, kLineQuietMs)) << "the byte still unread";
    EXPECT_FALSE(AnsweredDuring([&] { return host_.WaitLineOrEvents(fd_, kLineQuietMs); }))
        << "a question is still answered while the byte waits";
    EXPECT_EQ(TakeLineInput(), "\x06");
}

}  // namespace
}  // namespace corvadet::ui
