/*
 * Plays a keyboard user in a window and reports what that user could not reach, name or avoid. The
 * checks of a walk all start from the chain of controls that real Tab presses visit, then compare
 * it with the layout, with the labels and with the buttons that Return clicks. Keys go to whatever
 * has the focus, so a window is made active and a control focused before keys are typed. Faults
 * are recorded as test failures without stopping, so one walk can report several. Rows of a view
 * and items of a combo box are chosen here too.
 */
#include "ui/support/keyboard.h"
#include "ui/support/typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace corvadet::test {

namespace {

// Enough presses for any window; a walk that needs more is stuck.
constexpr std::size_t kMostSteps = 1000;
// Pixels a control may stick out of its line or column before it counts as out of order.
constexpr int kSlack = 3;

// Null, which is what the focus is when no widget has it, counts as outside, so loops over the
// focus end there. The window itself counts as inside.
bool Inside(const QWidget& window, const QWidget* widget) {
    return widget != nullptr && (widget == &window || window.isAncestorOf(widget));
}

// Where the focus lands when `widget` takes it.
QWidget* FocusTarget(QWidget* widget) {
    while (widget->focusProxy() != nullptr) widget = widget->focusProxy();
    return widget;
}

// A widget that passes the focus on to a proxy is left out: the focus would land on the proxy, and
// a search of the Tab chain for the widget itself would wrongly fail.
bool IsControl(const QWidget& window, QWidget* widget) {
    return widget != &window && Inside(window, widget) && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) != 0 && FocusTarget(widget) == widget;
}

// Activation may take effect only after the window system has answered, so it is waited for. A
// failure is recorded and the caller goes on.
void Activate(QWidget& widget) {
    QWidget* top = widget.window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        if (!QTest::qWaitForWindowActive(top) || QApplication::activeWindow() != top)
            ADD_FAILURE() << Describe(top) << " never became the active window";
    }
}

// The focus chain is a ring, so the walk goes round once from the window and stops on meeting it
// again. Null means that Tab has nothing to land on.
QWidget* FirstControl(QWidget& window) {
    for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window; w = w->nextInFocusChain()) {
        if (IsControl(window, w)) return w;
    }
    return nullptr;
}

// The control a box belongs to: a combo box or spin box for the line edit inside it.
QWidget* Owner(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (parent != nullptr && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
        return parent;
    return widget;
}

// These controls carry no caption of their own, unlike a button, and so need a label or an
// accessible name.
bool IsBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// A caption's "&" before the letter of its access key ("&&" is an ampersand).
bool HoldsAccessKeyMark(const QString& name) {
    // The last character is never tested as a mark, having no letter after it. "&Value 2" holds a
    // mark, while "A & B" does not, because a space follows.
    for (qsizetype i = 0; i + 1 < name.size(); ++i) {
        if (name[i] != u'&') continue;
        if (name[i + 1] == u'&') {
            // Both characters of the pair are passed over. Otherwise the second "&" of "R&&D"
            // would be taken for a mark before the "D".
            ++i;
            continue;
        }
        if (!name[i + 1].isSpace()) return true;
    }
    return false;
}

// The places of `a` and `b` as their nearest common parent lays them out: each
// stands for itself or for its frame (the child of that parent holding it).
std::pair<QRect, QRect> PlacesSideBySide(QWidget* a, QWidget* b) {
    // Neither widget may contain the other, and both must belong to one window, so that a common
    // parent with a child on each side exists. The two rectangles are then in that parent's
    // coordinates and can be compared directly.
    std::vector<QWidget*> aLine;
    for (QWidget* w = a; w != nullptr; w = w->parentWidget()) aLine.push_back(w);
    QWidget* bChild = b;
    QWidget* common = b->parentWidget();
    while (common != nullptr && std::find(aLine.begin(), aLine.end(), common) == aLine.end()) {
        bChild = common;
        common = common->parentWidget();
    }
    QWidget* aChild = a;
    while (aChild->parentWidget() != common) aChild = aChild->parentWidget();
    return {aChild->geometry(), bChild->geometry()};
}

// `next` after `previous` in reading order.
bool InReadingOrder(const QRect& previous, const QRect& next) {
    // The shared height is negative when the two lie apart. For tops 10 and 14 with heights of 20,
    // the bottoms are 29 and 33 and the overlap is 29 - 14 = 15, more than half of 20, so they
    // form one line and the next must lie to the right.
    const int overlap = std::min(previous.bottom(), next.bottom()) - std::max(previous.top(), next.top());
    if (overlap > std::min(previous.height(), next.height()) / 2) return next.center().x() > previous.center().x();
    // A step up is right only into a column further right. With the previous top at 100, a next
    // bottom of up to 103 still counts as above.
    if (next.bottom() <= previous.top() + kSlack) return next.left() >= previous.right() - kSlack;
    return true;
}

}  // namespace

std::string Describe(const QWidget* widget) {
    // An object name is enough by itself. Without one the class and text are given, and without a
    // text the parent is described too, going up until a name, a text or a widget with no parent
    // ends it.
    if (widget == nullptr) return "nothing";
    if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget)) text = frame->title();
    if (text.isEmpty()) text = widget->accessibleName();
    if (text.isEmpty()) text = widget->windowTitle();
    std::string out = widget->metaObject()->className();
    if (!text.isEmpty()) out += " \"" + text.toStdString() + "\"";
    if (text.isEmpty() && widget->parentWidget() != nullptr) out += " in " + Describe(widget->parentWidget());
    return out;
}

void Press(QWidget& anyWidget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Activate(anyWidget);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != anyWidget.window()) anyWidget.setFocus(Qt::OtherFocusReason);
    TypeKey(key, modifiers);
}

std::vector<QWidget*> TabChain(QWidget& window) {
    Activate(window);
    std::vector<QWidget*> chain;
    QWidget* first = FirstControl(window);
    if (first == nullptr) return chain;
    first->setFocus(Qt::TabFocusReason);
    QWidget* at = QApplication::focusWidget();
    while (Inside(window, at) && chain.size() < kMostSteps) {
        // Meeting the first control again means the ring is complete; meeting the last one again
        // means the control kept the Tab for itself. A ring that returns to a control in the
        // middle is ended by the step limit.
        if (!chain.empty() && (at == chain.front() || at == chain.back())) break;
        chain.push_back(at);
        TypeKey(Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    return chain;
}

void ExpectTabFollowsLayout(QWidget& window) {
    const std::vector<QWidget*> chain = TabChain(window);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (IsControl(window, control) && std::find(chain.begin(), chain.end(), control) == chain.end())
            ADD_FAILURE() << "Tab never reaches " << Describe(control);
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget* previous = chain[i - 1];
        QWidget* next = chain[i];
        // A container and a control inside it have no places side by side, so the pair is skipped,
        // as PlacesSideBySide requires.
        if (previous->isAncestorOf(next) || next->isAncestorOf(previous)) continue;
        const auto [from, to] = PlacesSideBySide(previous, next);
        if (!InReadingOrder(from, to))
            ADD_FAILURE() << "Tab goes from " << Describe(previous) << " back to " << Describe(next);
    }
}

void ExpectBoxesNamed(QWidget& window) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (QWidget* control : TabChain(window)) {
        QWidget* box = Owner(control);
        // This holds for buttons as well, so it comes before the line that lets through only boxes
        // without an accessible name.
        if (HoldsAccessKeyMark(box->accessibleName()))
            ADD_FAILURE() << Describe(box) << " is named \"" << box->accessibleName().toStdString()
                          << "\": a screen reader speaks the access-key mark";
        if (!IsBox(box) || !box->accessibleName().isEmpty()) continue;
        // A hidden label does not count, since the user can neither see it nor be led by it to the
        // box.
        const bool labelled =
            std::any_of(labels.begin(), labels.end(), [box](QLabel* l) { return l->buddy() == box && l->isVisible(); });
        if (!labelled) ADD_FAILURE() << Describe(box) << " has no label and no accessible name";
    }
}

void ExpectReturnRuns(QWidget& window, QAbstractButton* defaultButton) {
    const std::vector<QWidget*> chain = TabChain(window);
    std::map<QAbstractButton*, int> clicks;
    // The handlers write to the local map and have no receiver whose end would cut them off, so
    // the connections are kept and undone before the function returns.
    std::vector<QMetaObject::Connection> connections;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        connections.push_back(QObject::connect(button, &QAbstractButton::clicked, [&clicks, button] { ++clicks[button]; }));

    if (defaultButton == nullptr) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << Describe(button) << " is the default button";
            EXPECT_FALSE(button->autoDefault()) << Describe(button) << " is pressed by Return once it has the focus";
        }
        for (QWidget* control : chain) {
            // A Return on an earlier control may have hidden or disabled this one, which then can
            // no longer take the focus.
            if (!control->isVisible() || !control->isEnabled()) continue;
            control->setFocus(Qt::TabFocusReason);
            TypeKey(Qt::Key_Return);
            // The keypad's Enter is a key of its own in Qt, so a window could treat it differently
            // from Return.
            TypeKey(Qt::Key_Enter, Qt::KeypadModifier);
        }
    } else {
        EXPECT_TRUE(qobject_cast<QPushButton*>(defaultButton) != nullptr &&
                    static_cast<QPushButton*>(defaultButton)->isDefault())
            << Describe(defaultButton) << " is not the default button";
        // A button is passed over because Return on it might press that button instead of the
        // default one.
        const auto box = std::find_if(chain.begin(), chain.end(),
                                      [](QWidget* w) { return qobject_cast<QAbstractButton*>(w) == nullptr; });
        QWidget* at = box != chain.end() ? *box : &window;
        at->setFocus(Qt::TabFocusReason);
        TypeKey(Qt::Key_Return);
        EXPECT_EQ(clicks[defaultButton], 1) << "Return on " << Describe(at) << " did not press " << Describe(defaultButton);
        // The expected click is taken out, so that the loop at the end reports only the other
        // buttons.
        clicks.erase(defaultButton);
    }
    for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
    for (const auto& [button, count] : clicks) {
        if (count > 0) ADD_FAILURE() << "Return pressed " << Describe(button);
    }
}

void WalkKeyboard(QWidget& window, QAbstractButton* defaultButton) {
    SCOPED_TRACE("keyboard walk of " + Describe(&window));
    ExpectTabFollowsLayout(window);
    ExpectBoxesNamed(window);
    ExpectReturnRuns(window, defaultButton);
}

void KeyToRow(QAbstractItemView& view, const QModelIndex& target) {
    Activate(view);
    view.setFocus(Qt::TabFocusReason);
    TypeKey(Qt::Key_Home);
    auto* tree = qobject_cast<QTreeView*>(&view);
    // Rows are compared by their first column, since the current index may stand in another column
    // of the same row.
    const QModelIndex wanted = target.siblingAtColumn(0);
    // True when `child` lies at some depth below `parent`; a node does not hold itself.
    const auto holds = [](QModelIndex parent, QModelIndex child) {
        for (child = child.parent(); child.isValid(); child = child.parent())
            if (child == parent) return true;
        return false;
    };
    for (std::size_t step = 0; step < kMostSteps; ++step) {
        const QModelIndex at = view.currentIndex().siblingAtColumn(0);
        if (at == wanted) return;
        if (tree != nullptr && holds(at, wanted) && !tree->isExpanded(at)) {
            TypeKey(Qt::Key_Right);
        } else {
            TypeKey(Qt::Key_Down);
        }
        // A key that leaves the current row where it was means the end of the view, except after
        // Right has opened a node on the way. For the second child of a closed first node the keys
        // are Home, Right, Down, Down, and the Right alone does not move.
        if (view.currentIndex().siblingAtColumn(0) == at && !(tree != nullptr && tree->isExpanded(at) && holds(at, wanted)))
            break;
    }
    ADD_FAILURE() << "the keyboard never reaches row " << target.row() << " of " << Describe(&view);
}

void Choose(QComboBox& combo, int index) {
    if (!combo.isEnabled()) return;  // a list that is off opens to no click
    combo.setFocus();
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    // This only marks the row in the open list; the Return that follows makes the combo box take
    // it, as a user's choice does.
    view->setCurrentIndex(combo.model()->index(index, 0));
    TypeKey(Qt::Key_Return);  // the open list holds the keyboard
    // The closed list gives the window back its activation.
    combo.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(combo.window()));
    // Events still waiting after the choice are handled here, so the caller sees the window
    // settled.
    QApplication::processEvents();
}

}  // namespace corvadet::test
