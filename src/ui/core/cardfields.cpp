#include "ui/core/cardfields.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/money.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

template <class Control>
Control* ControlNamed(QWidget& window, std::string_view name) {
    return window.findChild<Control*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// A counter typed beyond the 32-bit range stays at its end instead of wrapping.
std::int32_t CountOf(const std::string& text) {
    const double value = RoundHalfEven(Val(text));
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

std::string NumberText(const std::string& text) {
    bool numeric = false;
    const double value = StrToDbl(text, &numeric);
    if (!numeric || std::abs(value) > 1e15) return text;
    return Format(static_cast<std::int64_t>(RoundHalfEven(value)), "0");
}

// Characters `from` (0-based) and the next of `text`; fewer where it is shorter.
std::string Pair(const std::string& text, std::size_t from) {
    return from < text.size() ? text.substr(from, 2) : std::string();
}

}  // namespace

void SetCardDateMask(QLineEdit& box) { box.setInputMask(QStringLiteral("00/00/00;_")); }

void ShowCardFields(QWidget& window, const CardFields& card) {
    if (card.date != nullptr) {
        if (auto* box = ControlNamed<QLineEdit>(window, card.dateControl)) {
            const std::string& d = *card.date;
            box->setText(ToQt(Pair(d, 0) + "/" + Pair(d, 2) + "/" + Pair(d, 4)));
        }
    }
    for (const CardBinding& row : card.rows) {
        if (!row.shown) continue;
        if (row.kind == CardKind::kBit) {
            if (auto* check = ControlNamed<QAbstractButton>(window, row.control)) {
                check->setChecked(row.flags != nullptr && (*row.flags & row.bit) != 0);
            }
            continue;
        }
        auto* box = ControlNamed<QLineEdit>(window, row.control);
        if (box == nullptr) continue;
        if (row.kind == CardKind::kCount) {
            ShowBoxText(*box, row.count != nullptr ? Format(*row.count, "0") : std::string());
        } else {
            ShowBoxText(*box, row.text != nullptr ? *row.text : std::string());
        }
    }
}

void SetCardFields(QWidget& window, const CardFields& card) {
    for (std::int16_t& value : card.zeroed) value = 0;
    // A flag value is the sum of its ticked boxes: the bits without a box are 0.
    for (const CardBinding& row : card.rows) {
        if (row.kind == CardKind::kBit && row.flags != nullptr) *row.flags = 0;
    }
    for (const CardBinding& row : card.rows) {
        if (row.kind == CardKind::kBit) {
            auto* check = ControlNamed<QAbstractButton>(window, row.control);
            if (row.flags != nullptr && check != nullptr && check->isChecked()) {
                *row.flags = static_cast<std::int16_t>(*row.flags + row.bit);
            }
            continue;
        }
        auto* box = ControlNamed<QLineEdit>(window, row.control);
        if (box == nullptr) continue;
        const std::string typed = FromQt(box->text());
        switch (row.kind) {
            case CardKind::kText:
                if (row.text != nullptr) *row.text = Trim(typed);
                break;
            case CardKind::kNumberText:
                if (row.text != nullptr) *row.text = NumberText(typed);
                break;
            case CardKind::kCount:
                if (row.count != nullptr) *row.count = CountOf(typed);
                break;
            case CardKind::kBit: break;
        }
    }
    if (card.date != nullptr) {
        auto* box = ControlNamed<QLineEdit>(window, card.dateControl);
        // The text as shown: a blank of the mask is kept as its "_".
        const std::string shown = box != nullptr ? FromQt(box->displayText()) : std::string();
        *card.date = Pair(shown, 0) + Pair(shown, 3) + Pair(shown, 6);
    }
}

}  // namespace corvadet::ui
