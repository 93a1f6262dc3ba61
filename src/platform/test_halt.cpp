/*
 * Matches the named point against the environment's halt request, counts its passes and, on the
 * wanted one, writes a marker file and polls until it disappears.
 */
#include "platform/test_halt.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace corvadet::platform {

void HaltHereForTest(std::string_view point) {
    const char* value = std::getenv("CORVADET_TEST_HALT");
    if (value == nullptr) return;
    const std::string_view halt = value;
    const std::size_t first = halt.find(':');
    // Only the first two colons split the value, so "dial:2:/tmp/a:b" keeps the path "/tmp/a:b".
    const std::size_t second = first == std::string_view::npos ? first : halt.find(':', first + 1);
    if (second == std::string_view::npos || halt.substr(0, first) != point) return;
    int wanted = 0;
    const std::string_view count = halt.substr(first + 1, second - first - 1);
    if (std::from_chars(count.data(), count.data() + count.size(), wanted).ec != std::errc()) return;
    static std::map<std::string, int, std::less<>> passed;
    if (++passed[std::string(point)] != wanted) return;
    const std::filesystem::path marker(halt.substr(second + 1));
    // The temporary stream closes with this statement, so the text is written out before the wait
    // begins.
    std::ofstream(marker) << point << '\n';
    std::error_code ec;
    while (std::filesystem::exists(marker, ec)) ::usleep(10 * 1000);
}

}  // namespace corvadet::platform
