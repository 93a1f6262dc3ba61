#include "ui/core/cardfields.h"

#include <QLineEdit>

#include <cmath>

#include "core/money.h"
#include "core/text.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

template <class Control>
Control* ControlNamed(QWidget& window, std::string_view name) {
    return window.findChild<Control*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// Characters `from` (0-based) and the next of `text`; fewer where it is shorter.
std::string Pair(const std::string& text, std::size_t from) {
    return from < text.size() ? text.substr(from, 2) : std::string();
}

}  // namespace

std::optional<std::string> WholeNumberText(std::string_view typed, std::size_t /*width*/) {
    const std::string text(typed);
    bool numeric = false;
    const double value = StrToDbl(text, &numeric);
    if (!numeric || std::abs(value) > 1e15) return text;
    return Format(static_cast<std::int64_t>(RoundHalfEven(value)), "0");
}

void SetCardDateMask(QLineEdit& box) { box.setInputMask(QStringLiteral("00/00/00;_")); }

void ShowCardFields(QWidget& window, const CardFields& card) {
    if (card.date != nullptr) {
        if (auto* box = ControlNamed<QLineEdit>(window, card.dateControl)) {
            const std::string& d = *card.date;
            box->setText(ToQt(Pair(d, 0) + "/" + Pair(d, 2) + "/" + Pair(d, 4)));
        }
    }
    ShowBoundValues(window, card.rows, VariableValues());
}

void SetCardFields(QWidget& window, const CardFields& card) {
    for (std::int16_t& value : card.zeroed) value = 0;
    VariableValues values;
    // Every row takes what it is given: nothing here fails.
    static_cast<void>(SetBoundValues(window, card.rows, values, true));
    if (card.date != nullptr) {
        auto* box = ControlNamed<QLineEdit>(window, card.dateControl);
        // The text as shown: a blank of the mask is kept as its "_".
        const std::string shown = box != nullptr ? FromQt(box->displayText()) : std::string();
        *card.date = Pair(shown, 0) + Pair(shown, 3) + Pair(shown, 6);
    }
}

}  // namespace corvadet::ui
