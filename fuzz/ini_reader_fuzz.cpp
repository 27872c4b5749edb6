// The INI reader on arbitrary bytes: it must never crash, never return a value
// longer than the cut, and give the same answer however the text is chunked and
// however many keys it looks for at once.

#include "settings/ini_value_finder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

IniValueFinder::Values Find(std::string_view text, std::string_view section,
                            const std::vector<std::string> &keys, std::size_t chunk)
{
    IniValueFinder finder(section, keys);
    for (std::size_t pos = 0; pos < text.size(); pos += chunk) {
        if (!finder.Feed(text.substr(pos, chunk)))
            break;
    }
    return finder.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = data[0] % 16 + 1;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::pair<const char *, std::vector<std::string>> lookups[] = {
        {"input", {"CalcMode"}},
        {"MODE1", {"Way", "Velocity", "REM"}},
        {"a", {"b"}},
    };
    for (const auto &[section, keys] : lookups) {
        const IniValueFinder::Values whole = Find(text, section, keys, text.size() + 1);
        for (const auto &value : whole) {
            if (value && value->size() > IniValueFinder::MaxValueLength)
                std::abort();
        }
        if (Find(text, section, keys, chunk) != whole)
            std::abort();
        // Several keys in one pass find what each key finds alone.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (Find(text, section, {keys[i]}, chunk).at(0) != whole[i])
                std::abort();
        }
    }
    return 0;
}
