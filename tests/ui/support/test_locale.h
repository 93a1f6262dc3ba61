// The locale a window test means, whatever locale the suite runs under (it
// runs under C and under it_IT.UTF-8). For as long as it lives, the
// environment names it (the main window takes its decimal mark from there as
// it loads), the C library's locale follows it as the application object makes
// it follow, and it is the toolkit's default; all three are put back after.
// Held as a member of a fixture, it is in force before the fixture's SetUp
// opens the main window:
//
//   class CurrenciesTest : public test::WindowTest {
//       test::TestLocale locale_{"C"};  // the amounts below are written with a point
//   };
#pragma once

#include <QLocale>

#include <clocale>
#include <exception>
#include <locale>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace corvadet::test {

class TestLocale {
public:
    // "C", or a locale generated on the machine ("it_IT.UTF-8").
    explicit TestLocale(const char* name)
        : lang_(Saved("LANG")), all_(Saved("LC_ALL")), cLibrary_(std::setlocale(LC_ALL, nullptr)), qt_(QLocale()) {
        setenv("LANG", name, 1);
        setenv("LC_ALL", name, 1);
        if (std::setlocale(LC_ALL, "") == nullptr) {
            ADD_FAILURE() << name << " is not generated on this machine (scripts/dev generates it)";
        }
        QLocale::setDefault(std::string(name) == "C" ? QLocale::c() : QLocale(QString::fromLatin1(name)));
    }
    ~TestLocale() {
        Restore("LANG", lang_);
        Restore("LC_ALL", all_);
        std::setlocale(LC_ALL, cLibrary_.c_str());
        QLocale::setDefault(qt_);
    }
    TestLocale(const TestLocale&) = delete;
    TestLocale& operator=(const TestLocale&) = delete;

private:
    static std::optional<std::string> Saved(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> lang_;
    std::optional<std::string> all_;
    std::string cLibrary_;
    QLocale qt_;
};

// The decimal mark of the locale the environment names (LC_ALL, LANG), read
// apart from the program, which must show and take the same.
inline char SuiteDecimalMark() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::exception&) {
        return '.';
    }
}

}  // namespace corvadet::test
