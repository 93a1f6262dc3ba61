#include "ui/support/typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ui/core/qtext.h"
#include "ui/support/keyboard.h"

namespace corvadet::test {

namespace {

// Where a key goes: an open pop-up list holds the keyboard, else the focus widget.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// A control a click puts the text cursor into, rather than works.
bool TakesTyping(const QWidget& control) {
    if (auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->isEditable();
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QPlainTextEdit*>(&control) || qobject_cast<const QTextEdit*>(&control);
}

bool FocusWithin(const QWidget& control) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    if (focus == &control || control.isAncestorOf(focus)) return true;
    // A box inside a combo or spin box hands the focus to its owner.
    for (const QWidget* w = &control; w != nullptr; w = w->focusProxy())
        if (w == focus) return true;
    return false;
}

// The key a keyboard sends for character `c`: the letter's key for both
// cases, the character's own code for the rest of Latin-1, none beyond.
Qt::Key KeyOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<Qt::Key>(c - U'a' + U'A');
    if (c >= 0x20 && c <= 0x7E) return static_cast<Qt::Key>(c);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<Qt::Key>(c - 0x20);
    if (c >= 0xA0 && c <= 0xFF) return static_cast<Qt::Key>(c);
    return Qt::Key_unknown;
}

// One press and release; the release goes where the focus went.
void Stroke(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyTarget();
    if (target == nullptr) {
        ADD_FAILURE() << "nothing has the keyboard focus for key " << key << " \"" << text.toStdString() << "\"";
        return;
    }
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    if (QWidget* after = KeyTarget()) QTest::sendKeyEvent(QTest::Release, after, key, text, modifiers);
}

}  // namespace

void ClickInto(QWidget& control) {
    if (!control.isVisible() || !control.isEnabled()) {
        ADD_FAILURE() << "a click into " << Describe(&control) << ", which is "
                      << (control.isVisible() ? "disabled" : "hidden");
        return;
    }
    QWidget* top = control.window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        if (!QTest::qWaitForWindowActive(top)) ADD_FAILURE() << Describe(top) << " never became the active window";
    }
    if (TakesTyping(control)) {
        // The widget under the pointer takes the press, as a mouse gives it.
        const QPoint middle = control.rect().center();
        QWidget* under = control.childAt(middle);
        QWidget* at = under != nullptr ? under : &control;
        QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, at->mapFrom(&control, middle));
    } else if ((control.focusPolicy() & Qt::ClickFocus) != 0) {
        control.setFocus(Qt::MouseFocusReason);
    }
    if (!FocusWithin(control))
        ADD_FAILURE() << "a click into " << Describe(&control) << " left the focus at "
                      << Describe(QApplication::focusWidget());
}

void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Stroke(key, QTest::keyToAscii(key) != 0 && (modifiers & ~Qt::ShiftModifier) == 0
                    ? QString(QChar::fromLatin1(QTest::keyToAscii(key)))
                    : QString(),
           modifiers);
}

void TypeText(const std::string& text) {
    for (const QChar c : ui::ToQt(text)) {
        const char32_t u = c.unicode();
        if (u == U'\t') {
            TypeKey(Qt::Key_Tab);
        } else if (u == U'\r' || u == U'\n') {
            TypeKey(Qt::Key_Return);
        } else if (u < 0x20 || u == 0x7F) {
            ADD_FAILURE() << "no key types the control byte " << static_cast<int>(u);
        } else {
            Stroke(KeyOf(u), QString(c), Qt::NoModifier);
        }
    }
}

void ReplaceText(QWidget& box, const std::string& text) {
    ClickInto(box);
    TypeKey(Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) TypeKey(Qt::Key_Delete);
    TypeText(text);
}

}  // namespace corvadet::test
