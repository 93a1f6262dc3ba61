#include "ui/core/textlimit.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {
constexpr const char* kLimitProperty = "corvadetTypingLimit";
constexpr int kNoLimit = 32767;  // QLineEdit's own maximum
}  // namespace

namespace {

// The limit, or the text already there when it is longer.
void ApplyLimit(QLineEdit& box, int shownLength) {
    const int limit = TypingLimit(box);
    box.setMaxLength(limit > 0 ? std::max(limit, shownLength) : kNoLimit);
}

}  // namespace

void SetTypingLimit(QLineEdit& box, int limit) {
    const bool watched = box.property(kLimitProperty).isValid();
    box.setProperty(kLimitProperty, limit);
    ApplyLimit(box, static_cast<int>(box.text().size()));
    // A longer text shortened by the user gives no room back beyond the limit.
    if (!watched) {
        QObject::connect(&box, &QLineEdit::textEdited, &box,
                         [&box](const QString& text) { ApplyLimit(box, static_cast<int>(text.size())); });
    }
}

int TypingLimit(const QLineEdit& box) { return box.property(kLimitProperty).toInt(); }

void ShowBoxText(QLineEdit& box, const std::string& bytes) {
    const QString text = ToQt(bytes);
    ApplyLimit(box, static_cast<int>(text.size()));
    box.setText(text);
}

}  // namespace corvadet::ui
