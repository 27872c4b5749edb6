/*
 * Number conversions on top of std::to_chars and std::from_chars, which ignore the locale. The
 * writers fill the caller's buffer, add no terminating null and return the end of the text.
 */
#include "text/number_conversions.h"

#if defined(__cpp_lib_to_chars)

namespace charconv_numbers {

char *WriteFixed(char *first, char *last, double value, int decimals)
{
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

char *WriteGeneral(char *first, char *last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::general, 6).ptr;
}

char *WriteShortestFixed(char *first, char *last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::fixed).ptr;
}

char *WriteShortest(char *first, char *last, double value)
{
    return std::to_chars(first, last, value).ptr;
}

bool ReadDecimal(std::string_view span, double &value)
{
    const auto result =
        std::from_chars(span.data(), span.data() + span.size(), value, std::chars_format::general);
    // Text that is no number also returns true and leaves value untouched, so the caller must set
    // value beforehand.
    return result.ec != std::errc::result_out_of_range;
}

} // namespace charconv_numbers

#endif
