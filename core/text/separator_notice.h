#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why the decimal separator of the user's locale is not used: "the decimal
// separator U+066B of the locale 'ar_EG.UTF-8' cannot be written in an
// export; "." is used (allowed: ...)". character: the separator, nothing
// when it could not be read ("?" then); the locale's name is quoted as
// QuotedName quotes names.
std::string UnwritableSeparatorNotice(std::string_view localeName,
                                      std::optional<char32_t> character);
