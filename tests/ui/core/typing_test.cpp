// The keyboard of the window tests: keys reach the widget with the focus, as
// a real keyboard's do, whatever the characters.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ui/core/qtext.h"
#include "ui/support/typing.h"

namespace corvadet::test {
namespace {

// The keys an object is handed through its event filters.
class KeyLog : public QObject {
public:
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        box_ = new QLineEdit(&window_);
        combo_ = new QComboBox(&window_);
        combo_->setEditable(true);
        layout->addWidget(box_);
        layout->addWidget(combo_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    QLineEdit* box_ = nullptr;
    QComboBox* combo_ = nullptr;
};

TEST_F(TypingTest, EveryCharacterOfTheCodePageArrivesAsTyped) {
    const std::string texts[] = {"12,50", "Caf\xE9 \x80 5", "\xC0\xE0\xFF\xF7\xDF", "\x93quoted\x94 \x8A\x9A", "a&b:c;"};
    for (const std::string& text : texts) {
        ReplaceText(*box_, text);
        EXPECT_EQ(ui::FromQt(box_->text()), text);
    }
    ReplaceText(*box_, "");
    EXPECT_EQ(box_->text(), QString());
}

TEST_F(TypingTest, KeysGoWhereTheFocusIsNotIntoTheBoxInsideACombo) {
    KeyLog comboKeys;
    KeyLog editKeys;
    combo_->installEventFilter(&comboKeys);
    combo_->lineEdit()->installEventFilter(&editKeys);
    ClickInto(*combo_);
    EXPECT_EQ(QApplication::focusWidget(), combo_);
    TypeText("42");
    TypeKey(Qt::Key_Return);
    EXPECT_EQ(combo_->currentText(), QStringLiteral("42"));
    // The combo hands its keys on past the line edit's filters.
    EXPECT_EQ(comboKeys.keys, (std::vector<int>{Qt::Key_4, Qt::Key_2, Qt::Key_Return}));
    EXPECT_TRUE(editKeys.keys.empty());
    // Tab moves the focus on, as a key.
    TypeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box_);
}

TEST_F(TypingTest, AKeyWithNothingFocusedOrAClickIntoADisabledBoxFails) {
    box_->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(ClickInto(*box_), "disabled");
    window_.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_NONFATAL_FAILURE(TypeKey(Qt::Key_A), "nothing has the keyboard focus");
}

}  // namespace
}  // namespace corvadet::test
